/*
 * Turns command-line words into a replay request and carries it out without a display.
 * ParseReplayArguments must accept the words first; RunReplayCommand then reads the program
 * folder's files into a table whose screen is a BlankUi, loads the recording into a Replay that
 * keeps no states, seeks once to the asked moment, and writes the field picture, the log text or
 * both.
 */
#include "ReplayCommand.h"

#include "BlankUi.h"
#include "Replay.h"
#include "StartUp.h"
#include "Table.h"
#include "base/PictureFile.h"
#include "base/TextFiles.h"

#include <cmath>
#include <cstdio>

namespace {

// Accepts "WxH" with both sides from 1 to 8192, e.g. "1024x768"; "800x600x2" splits into three
// parts, leaves both flags false and is refused, as are "0x600" and "axb".
std::optional<QSize> ReadSize(const QString& text)
{
    const QStringList parts = text.split(u'x');
    bool wide = false;
    bool high = false;
    const QSize size = parts.size() == 2 ? QSize(parts[0].toInt(&wide), parts[1].toInt(&high)) : QSize();
    constexpr int largest = 8192;
    if (!wide || !high || size.width() < 1 || size.height() < 1 || size.width() > largest || size.height() > largest)
        return std::nullopt;
    return size;
}

void Complain(const QString& text) { std::fputs(qPrintable(text + u'\n'), stderr); }

} // namespace

std::optional<ReplayArguments> ParseReplayArguments(const QStringList& arguments)
{
    ReplayArguments parsed;
    // Words are read as name/value pairs, so an odd count or an unknown name refuses the whole
    // command; a name given twice keeps its last value.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        const QString& name = arguments[i];
        const QString& value = arguments[i + 1];
        if (name == ReplaySwitch) {
            parsed.File = value;
        } else if (name == u"--at") {
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            // The 1e9 limit keeps seconds * 1000 well inside qint64; "1.5" becomes 1500 ms,
            // rounded to the nearest millisecond.
            if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
                return std::nullopt;
            parsed.AtMs = qint64(std::llround(seconds * 1000));
        } else if (name == u"--field") {
            parsed.FieldPicture = value;
        } else if (name == u"--log") {
            parsed.LogText = value;
        } else if (name == u"--size") {
            const auto size = ReadSize(value);
            if (!size)
                return std::nullopt;
            parsed.FieldSize = *size;
        } else {
            return std::nullopt;
        }
    }
    // A command needs a recording and at least one output.
    if (parsed.File.isEmpty() || (parsed.FieldPicture.isEmpty() && parsed.LogText.isEmpty()))
        return std::nullopt;
    return parsed;
}

int RunReplayCommand(const ReplayArguments& arguments, const QString& programFolder)
{
    QString problem;
    auto recording = ReadRecordingFile(arguments.File, problem);
    if (!recording) {
        // The reader's reason is printed with the file's name, e.g. "reason: game.rec".
        Complain(problem + QStringLiteral(": ") + arguments.File);
        return 1;
    }
    BlankUi screen;
    Table program;
    program.Ui = &screen;
    program.ProgramFolder = programFolder;
    ReadProgramFiles(program);
    program.FieldSize = arguments.FieldSize;
    Replay replay(program, std::move(*recording));
    // A single seek has no later jump to serve, so no states are kept along the way.
    replay.KeepNoStates();
    for (const QString& note : ReplayNotes(replay.Lines(), program.Cards.CardTextVersion))
        Complain(note);
    // The whole log, kept as the text it is written as rather than as lines.
    QByteArray logText;
    // The follower is attached before the seek, so every line shown on the way to the moment is
    // collected.
    if (!arguments.LogText.isEmpty())
        replay.FollowLog([&logText](const QList<LogLine>& lines) { logText += LogText(lines).toUtf8(); });
    replay.SeekTo(arguments.AtMs.value_or(replay.Lines().Length()));
    // Both outputs are tried even when the first fails; either failure makes the exit code 1.
    bool written = true;
    if (!arguments.FieldPicture.isEmpty() && !WritePictureFile(arguments.FieldPicture, replay.DrawField(arguments.FieldSize), "PNG")) {
        Complain(QStringLiteral("書き込めません: ") + arguments.FieldPicture);
        written = false;
    }
    if (!arguments.LogText.isEmpty() && !WriteFileWhole(arguments.LogText, logText)) {
        Complain(QStringLiteral("書き込めません: ") + arguments.LogText);
        written = false;
    }
    return written ? 0 : 1;
}
