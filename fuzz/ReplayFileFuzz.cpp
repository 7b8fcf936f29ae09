// A recording file, which players pass around, opened by the replay: read, marked, and shown at
// its end, at its middle and back at its start, each drawn. A crash or a sanitizer report here is
// what a crafted file could do to the viewer.
#include "FuzzSetup.h"

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzTable fuzz;
    fuzz.table.FieldSize = QSizeF(200, 150);
    Replay replay(fuzz.table, ParseRecording(Bytes(data, size)));
    const qint64 length = replay.Lines().Length();
    for (const qint64 moment : {length, length / 2, qint64(0), length})
        replay.SeekTo(moment);
    for (const ReplayMark& mark : replay.Marks())
        replay.SeekTo(mark.Ms);
    replay.DrawField(QSize(200, 150));
    LogText(replay.Screen().Log);
    return 0;
}
