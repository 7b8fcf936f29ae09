/*
 * Reads the connect switch of a command line, and takes the program's own switches and a deck file
 * out of the argument list.
 */
#include "CommandLine.h"

#include <QFileInfo>

std::optional<ConnectSwitch> ParseConnectSwitch(const QString& commandLine)
{
    const QString head = commandLine.left(3);
    if (head != u"/C:" && head != u"/H:")
        return std::nullopt;
    ConnectSwitch result;
    result.Host = head == u"/H:";
    QString rest = commandLine.mid(3);
    // The nickname splits off at the first '+', so "/C:host*2000+a+b" gives Address "host", Port
    // "2000" and Nickname "a+b". Without '*', a joining port is empty.
    const qsizetype plus = rest.indexOf(u'+');
    if (plus >= 0) {
        result.Nickname = rest.mid(plus + 1);
        rest = rest.left(plus);
    }
    if (result.Host) {
        result.Port = rest;
    } else {
        const qsizetype star = rest.indexOf(u'*');
        result.Address = star < 0 ? rest : rest.left(star);
        result.Port = star < 0 ? QString() : rest.mid(star + 1);
    }
    return result;
}

bool TakeSwitch(QStringList& arguments, const QString& name) { return arguments.removeAll(name) > 0; }

QString TakeDeckFile(QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool deckName = argument.endsWith(QStringLiteral(".dec"), Qt::CaseInsensitive)
                              || argument.endsWith(QStringLiteral(".sdc"), Qt::CaseInsensitive);
        // Only the first existing match is taken, and its path is made absolute from the working
        // directory.
        if (deckName && QFileInfo(argument).isFile())
            return QFileInfo(arguments.takeAt(i)).absoluteFilePath();
    }
    return {};
}
