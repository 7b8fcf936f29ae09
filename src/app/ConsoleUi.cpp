/*
 * Writes each log line to one output, and each message, fault and declined question to the other.
 * Every entry goes through Stamped as a single timestamped UTF-8 line. Both outputs share one
 * bound and one notice for the lines they leave out.
 */
#include "ConsoleUi.h"

#include "log/GameLog.h"

#include <QDateTime>

namespace {

// What an output keeps for a reader that has stopped: some thousands of lines.
constexpr qsizetype kOutputBound = 1 << 20;

QByteArray Stamped(const QString& text)
{
    QString line = text;
    // Trailing CR and LF are dropped first, so the line ends in no stray space. "a\r\nb\n" becomes
    // "a  b".
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    // One line each, whatever a peer put inside.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + line).toUtf8().append('\n');
}

QByteArray DroppedNotice(qint64 dropped)
{
    return Stamped(QStringLiteral("（出力が読まれなかったため、%1行を省きました）").arg(dropped));
}

} // namespace

ConsoleUi::ConsoleUi(int out, int err)
    : out_(out, kOutputBound, DroppedNotice)
    , err_(err, kOutputBound, DroppedNotice)
{
}

void ConsoleUi::ShowMessage(const QString& text) { err_.Write(Stamped(text)); }

bool ConsoleUi::AskOkCancel(const QString& text)
{
    // The answer written is always the decline that is returned.
    err_.Write(Stamped(text + QStringLiteral(" → いいえ")));
    return false;
}

bool ConsoleUi::AskYesNo(const QString& text) { return AskOkCancel(text); }

void ConsoleUi::ShowLogLines(const QList<LogLine>& lines)
{
    for (const LogLine& line : lines)
        out_.Write(Stamped(line.Text));
}

void ConsoleUi::FaultNoted(const QString& text) { err_.Write(Stamped(text)); }

void ConsoleUi::ConnectionListChanged(const QStringList& entries)
{
    if (OnConnectionsChanged)
        OnConnectionsChanged(entries);
}
