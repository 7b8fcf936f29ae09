#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>

// Where a line leaves the program; the sockets implement it, tests record it.
class LineTransport {
public:
    virtual ~LineTransport() = default;
    // The player's or spectator's one connection to the host.
    virtual void SendToHost(const QByteArray& bytes) = 0;
    // Accepted connection `number` of the host.
    virtual void SendToConnection(int number, const QByteArray& bytes) = 0;
};

enum SessionRole : std::int16_t {
    RoleNone = -1,      // no session, or a host with no connection accepted yet
    RoleClient = 0,     // connected to a host, as player or spectator
    RoleHost = 1,       // host with at least one accepted connection
    RoleConnecting = 2, // connecting or reconnecting to a host
    RoleLost = 3,       // the line to the host broke; the next upkeep tick reconnects
};

inline constexpr int LastConnection = 1024;

struct Session {
    SessionRole Role = RoleNone;
    // Highest connection number in use on the host; numbers are never reused within a session.
    int ConnCount = 0;
    LineTransport* Transport = nullptr;

    // PeerClosed(j): 0 live, -1 closed, for connection numbers -1..1024.
    std::int16_t& PeerClosed(int number) { return peerClosed_.at(std::size_t(number + 1)); }
    std::int16_t PeerClosed(int number) const { return peerClosed_.at(std::size_t(number + 1)); }
    void CloseAllPeers() { peerClosed_.fill(-1); }

private:
    std::array<std::int16_t, LastConnection + 2> peerClosed_ = MakeClosed();
    static std::array<std::int16_t, LastConnection + 2> MakeClosed()
    {
        std::array<std::int16_t, LastConnection + 2> closed;
        closed.fill(-1);
        return closed;
    }
};
