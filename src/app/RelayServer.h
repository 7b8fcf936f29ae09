#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// "ovw32 --relay PORT[+NICKNAME]": a host in relay mode without any window, for a machine that
// both players and every spectator can reach.
inline const QString RelaySwitch = QStringLiteral("--relay");
// "--web WEBPORT" with it: the game is also shown on a web page served on that port.
inline const QString WebSwitch = QStringLiteral("--web");

struct RelayArguments {
    int Port = 0;
    // Empty: the nickname of the settings file.
    QString Nickname;
    // The web page's port; 0: no web page.
    int WebPort = 0;
};

// The text after the switch: a port that leaves room for the spectator port after it, and a
// nickname after "+"; nothing when it is no such text.
std::optional<RelayArguments> ParseRelayArguments(const QString& text);
// The web port of a command line: 0 without the switch, nothing when its value is no port.
std::optional<int> ParseWebPort(const QStringList& arguments);

// Runs the relay server in the program folder until SIGINT or SIGTERM, which end the session as
// "切断" does; the exit code (0, or 2 when the arguments are wrong, 1 when the ports cannot be
// had). Needs a QCoreApplication.
int RunRelayServer(const RelayArguments& arguments, const QString& programFolder);
