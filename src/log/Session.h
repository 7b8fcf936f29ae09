#pragma once
#include "GameRecording.h"
#include "LogHistory.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <vector>
#include <cstdint>
#include <memory>

// Where a line leaves the program; the sockets implement it, tests record it.
class LineTransport {
public:
    virtual ~LineTransport() = default;
    // The player's or spectator's one connection to the host.
    virtual void SendToHost(const QByteArray& bytes) = 0;
    // Accepted connection `number` of the host.
    virtual void SendToConnection(int number, const QByteArray& bytes) = 0;
};

// Watchers of a host's game beyond its connections (a web page): they get every line the host's
// spectators get, in the form the spectators get it.
class SpectatorTap {
public:
    virtual ~SpectatorTap() = default;
    virtual void PassOn(QByteArrayView lines) = 0;
};

enum SessionRole : std::int16_t {
    RoleNone = -1,      // no session, or a host with no connection accepted yet
    RoleClient = 0,     // connected to a host, as player or spectator
    RoleHost = 1,       // host with at least one accepted connection
    RoleConnecting = 2, // connecting or reconnecting to a host
    RoleLost = 3,       // the line to the host broke; the next upkeep tick reconnects
};

// How a session is opened.
enum SessionMode : std::int16_t { ModeHost = -1, ModePlayer = 0, ModeSpectator = 1 };

// A host takes up to this many connections at a time (players and spectators); numbers of closed
// ones are used again.
inline constexpr int LastConnection = 4096;
// Connection 0 is a player's or spectator's line to its host; 1.. are a host's connections.
inline constexpr int HostConnection = 0;

// What one connection has sent and said of itself.
struct Connection {
    // Bytes received and not yet taken as complete lines.
    QByteArray RecvBuffer;
    QString PeerName;
    // Lines of this connection are passed on with the prefix "2".
    std::int16_t PrefixMark = 0;
    bool DispatchBusy = false;
    // Counts the times the buffer started over (a new line to the host, a line too long thrown
    // away), so a dispatch that ran events knows the bytes it was taking are gone.
    std::uint32_t Stream = 0;
    // Accepted on the spectator port or told to watch: it may only talk, not play.
    bool Spectator = false;
    // A game-port connection that has not sent its joining lines yet: it holds no seat, and is let
    // go without a word (a port probe).
    bool Joining = false;
    // When the host accepted it, by TickCount.
    qint64 AcceptedAt = 0;
    // The last status line the player sent, without its line end, for spectators who join later.
    QString LastStatus;
};

// The connection's buffer starts over: what it held is thrown away.
inline void StartOver(Connection& connection)
{
    connection.RecvBuffer.clear();
    ++connection.Stream;
}

struct Session {
    SessionRole Role = RoleNone;
    // Highest connection number used on the host; a number is used again only once all are.
    int ConnCount = 0;
    LineTransport* Transport = nullptr;
    int FirstPlayer = -1;
    int SecondPlayer = -1;
    // The host only relays and watches while two connected players play each other.
    bool RelayMode = false;
    // Where a player or spectator connects (and reconnects) to.
    QString Host;
    int Port = 0;
    SessionMode Mode = ModeHost;
    // The host told this program to watch (">NOBATTLE"): it passes on only what a spectator may
    // send, unmarked, whatever the program connected as.
    bool Spectating = false;
    // The last host address a session was started with, offered by the connect dialog.
    QString RememberedHost;
    // The upkeep timer's interval in milliseconds.
    int UpkeepInterval = 5000;
    // How long a game-port connection may take to send its joining lines before it is let go.
    int JoinWaitMs = 30000;
    // Both players of a relayed game have left: the next one to sit down starts a new game.
    bool AwaitingNewPair = false;
    // Every connection number is taken; said once until one is free again.
    bool Refusing = false;
    // The other player's deck top received for reordering.
    QList<int> PeerDeckTop;
    // When the last ping went out, in milliseconds of TickCount.
    qint64 PingStart = 0;
    bool PingPending = false;
    // A host's log of the session, sent to spectators who join.
    LogHistory History;
    // The session as its spectators see it, written to a file while it lasts; none while the
    // session does not record.
    std::unique_ptr<GameRecorder> Recorder;
    // Watchers beyond the connections; none when nobody serves them.
    SpectatorTap* Tap = nullptr;

    // PeerClosed(j): 0 live, -1 closed, for connection numbers -1..LastConnection.
    std::int16_t& PeerClosed(int number) { return peerClosed_.at(std::size_t(number + 1)); }
    std::int16_t PeerClosed(int number) const { return peerClosed_.at(std::size_t(number + 1)); }
    void CloseAllPeers() { std::fill(peerClosed_.begin(), peerClosed_.end(), std::int16_t(-1)); }

    Connection& Conn(int number) { return connections_.at(std::size_t(number + 1)); }
    const Connection& Conn(int number) const { return connections_.at(std::size_t(number + 1)); }

private:
    // Made once, on the heap: a table of thousands of connections is no stack object.
    std::vector<std::int16_t> peerClosed_ = std::vector<std::int16_t>(LastConnection + 2, -1);
    std::vector<Connection> connections_ = std::vector<Connection>(LastConnection + 2);
};
