#pragma once
#include <QStringList>

class QObject;
class QTimer;
struct Table;

// The upkeep timer's interval on a host, and on a player or spectator.
inline constexpr int HostUpkeepInterval = 3000;
inline constexpr int ClientUpkeepInterval = 10000;

// The upkeep tick: keeps the connection list, pings the host's connections and drops dead ones,
// and reconnects a player or spectator whose line broke.
void UpkeepTick(Table& table);

// A timer owned by `owner` that runs the upkeep tick every UpkeepInterval, following the interval
// as a session changes it; not started yet.
QTimer* MakeUpkeepTimer(Table& table, QObject* owner);

// The close handling of a host's connection that cannot be kept, then the line that says so.
void DropLostConnection(Table& table, int number);

// The whole field sent to one connection, in the form a player or a spectator gets it.
void SendFieldSnapshot(Table& table, int connection);
// The same on request; ownSide 1 names the host's own cards -1, ownSide 0 the other side's.
void ResendField(Table& table, int connection, int ownSide);

// The entries of the connection list: "*" before the opponent, "+" before the second player.
QStringList ConnectionListEntries(const Table& table);
// The connection of the k-th list entry (0-based), or -1.
int ListedConnection(const Table& table, int entry);

// The connection list's commands on the selected entry.
void CutConnection(Table& table, int entry);
void ResendFieldTo(Table& table, int entry, int ownSide);

// The session commands of the file and field menus.
void SendPing(Table& table);
void RingBell(Table& table);
void AskForPeerTrash(Table& table);
