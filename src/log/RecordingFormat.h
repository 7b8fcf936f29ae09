#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// A recording file is code page 932 text with CR LF: a header line
// "OVR<TAB>1<TAB>program version<TAB>card text version<TAB>view<TAB>nickname", then one line per
// recorded line, "ms<TAB>line", the milliseconds counted from the start of the recording.

// Whose recording it is, which decides from which side it is shown.
enum class RecordingView {
    Unknown,   // a file that does not say
    Host,      // a host that played: its own lines unmarked, its opponent's with the relay prefix
    Player,    // a player: its own lines marked, as the host passes them on
    Spectator, // a spectator, or a program its host told to watch
    Relay,     // a host that only relayed
};

struct RecordingHeader {
    QString ProgramVersion;
    QString CardTextVersion;
    RecordingView View = RecordingView::Unknown;
    // The nickname of the program that recorded.
    QString Nickname;
    // The file's layout is the one this program writes.
    bool KnownFormat = true;
};

// A line as it crossed the wire (code page 932), without its line end.
struct RecordedLine {
    qint64 Ms = 0;
    QByteArray Line;
};

struct Recording {
    // Nothing when the file does not start with a header line.
    std::optional<RecordingHeader> Header;
    QList<RecordedLine> Lines;
    // Lines of the file that are not recorded lines (garbled, or the last one cut off).
    int Skipped = 0;

    qint64 Length() const { return Lines.isEmpty() ? 0 : Lines.back().Ms; }
};

// Reads a recording file, or says why it cannot ("ファイルが見つかりません").
std::optional<Recording> ReadRecordingFile(const QString& path, QString& problem);

QByteArray RecordingHeaderLine(const RecordingHeader& header);
QByteArray RecordedLineBytes(qint64 ms, QByteArrayView line);

// Reads a recording, keeping what can be read. Times never go back: a line stamped earlier
// than the one before it takes that one's time.
Recording ParseRecording(QByteArrayView bytes);
