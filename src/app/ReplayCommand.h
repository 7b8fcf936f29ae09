#pragma once
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// "ovw32 --replay FILE [--at SECONDS] [--field OUT.png] [--log OUT.txt] [--size WxH]": the field
// of a recorded game at a moment as a picture and its log up to then as UTF-8 text, without a
// display; for judges and organisers.
inline const QString ReplaySwitch = QStringLiteral("--replay");

struct ReplayArguments {
    QString File;
    // Nothing: the end of the recording.
    std::optional<qint64> AtMs;
    QString FieldPicture;
    QString LogText;
    QSize FieldSize{800, 600};
};

// The arguments after the program's name; nothing when they are not such a command (at least
// one of the two outputs is asked for).
std::optional<ReplayArguments> ParseReplayArguments(const QStringList& arguments);

// Reads the program folder and the recording and writes the outputs; the exit code: 0, or 1 when
// the recording cannot be read or an output cannot be written. Needs a QGuiApplication.
int RunReplayCommand(const ReplayArguments& arguments, const QString& programFolder);

inline const char* ReplayUsage = "usage: ovw32 --replay FILE [--at SECONDS] [--field OUT.png] [--log OUT.txt] [--size WxH]\n";
