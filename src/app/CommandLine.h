#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// A session asked for on the command line: "/C:host*port[+nick]" joins, "/H:port[+nick]" hosts.
struct ConnectSwitch {
    bool Host = false;
    QString Address; // empty when hosting
    QString Port;
    std::optional<QString> Nickname; // none: the saved nickname is used
};

// The switch, or nothing when the command line does not start with "/C:" or "/H:".
std::optional<ConnectSwitch> ParseConnectSwitch(const QString& commandLine);

// Our own switches ("--name") are taken out of the arguments before the rest is read as the
// command line; true when the switch was there.
inline const QString SealedEditorSwitch = QStringLiteral("--sealed-editor");
bool TakeSwitch(QStringList& arguments, const QString& name);

// A deck or sealed-deck file named on the command line (an existing file ending in ".dec" or
// ".sdc", in any case), as the file manager passes it: taken out of the arguments; empty when
// there is none.
QString TakeDeckFile(QStringList& arguments);
