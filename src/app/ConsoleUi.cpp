#include "ConsoleUi.h"

#include "log/GameLog.h"

#include <QDateTime>

ConsoleUi::ConsoleUi(std::FILE* out, std::FILE* err)
    : out_(out)
    , err_(err)
{
}

void ConsoleUi::Print(std::FILE* to, const QString& text)
{
    QString line = text;
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    // One line each, whatever a peer put inside.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString stamped = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + line;
    const QByteArray bytes = stamped.toUtf8().append('\n');
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fflush(to);
}

void ConsoleUi::ShowMessage(const QString& text) { Print(err_, text); }

bool ConsoleUi::AskOkCancel(const QString& text)
{
    Print(err_, text + QStringLiteral(" → いいえ"));
    return false;
}

bool ConsoleUi::AskYesNo(const QString& text) { return AskOkCancel(text); }

void ConsoleUi::ShowLogLines(const QList<LogLine>& lines)
{
    for (const LogLine& line : lines)
        Print(out_, line.Text);
}

void ConsoleUi::FaultNoted(const QString& text) { Print(err_, text); }

void ConsoleUi::ConnectionListChanged(const QStringList& entries)
{
    if (OnConnectionsChanged)
        OnConnectionsChanged(entries);
}
