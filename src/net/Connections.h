#pragma once
#include <QByteArray>
#include <QString>

class NetTransport;
class QTcpSocket;
struct Table;

// Starts a session: host (listening on the port and the port + 1), player (connecting to the
// port) or spectator (connecting to the port + 1). False, after telling the player, when the
// host cannot listen.
bool OpenSession(Table& table, const QString& host, int port, int mode);

// The table's sockets, made when first needed.
NetTransport& Sockets(Table& table);

// A connection request reached the host on the game port or on the spectator port.
void AcceptConnection(Table& table, QTcpSocket* socket, bool spectatorPort);
// A game-port connection has sent its first complete line, its joining lines: it takes a seat
// (the first player's, a relaying host's second player's), or watches when they are taken.
void TakeSeat(Table& table, int number);
// Game-port connections that have not sent their joining lines in time (port probes, idle
// connections) are let go.
void DropSilentJoiners(Table& table);
// The line to the host is made.
void ClientConnected(Table& table);
// The host closed the line.
void HostClosed(Table& table);
// The close handling of the host's connection `number`.
void ConnectionClosed(Table& table, int number);
// A peer that sent a line longer than a line can be is dropped.
void DropOverlongPeer(Table& table, int number);
// The line of connection `number` failed or was reset; the upkeep tick takes it down.
void LineFailed(Table& table, int number);
// A wait for the other player's deck order cannot outlive the line it waits on.
void EndDeckOrderWait(Table& table);

// What a spectator is sent once it has been taken on after the field: ">NOBATTLE", the players'
// last status lines and the log so far.
QByteArray ToldToWatch(const Table& table);
// All a spectator that joins now is sent: the field as spectators see it, then ToldToWatch.
QByteArray SpectatorWelcome(const Table& table);

// The host passes the lines it took from `sender` on to its other live connections, with the
// prefix "2" where the sender carries the mark (its opponent gets them without). Lines gathered
// between two flushes go to each receiver in one write, one buffer shared by all who get the same
// form; nothing else may be sent to the connections meanwhile. The session's recording takes them
// as a spectator gets them.
class RelayBatch {
public:
    RelayBatch(Table& table, int sender);
    RelayBatch(const RelayBatch&) = delete;
    RelayBatch& operator=(const RelayBatch&) = delete;

    // One whole line, its LF included.
    void Add(QByteArrayView line);
    void Flush();

private:
    Table& table_;
    int sender_;
    // The lines as spectators get them, and whether they carry the mark.
    QByteArray lines_;
    bool marked_ = false;
};

// Ends the session: every socket closed, the session values reset, the game controls back.
void CloseSession(Table& table);

// The program ends: the line to the host closed, every connection of a host closed with its
// close handling.
void CloseSocketsAtExit(Table& table);

// The option "対戦を記録する": switched and saved; switched off, a running recording ends there,
// switched on, the next session is recorded.
void SwitchRecording(Table& table);

// The program only watches (or relays) a game, or plays again.
void SetWatching(Table& table, bool watching);

inline const QString ListenFailedMessage = QStringLiteral("ポート%1で接続を待てません。ほかのプログラムが使っていないか確かめてください");
