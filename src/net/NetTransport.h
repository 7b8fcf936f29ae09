#pragma once
#include "log/Session.h"

#include <QAbstractSocket>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <memory>
#include <unordered_map>

class QTcpSocket;
class SocketEnd;
struct Table;

// The sockets of a session: a host's listeners on the game port and the spectator port (game
// port + 1) with its accepted connections, or a player's or spectator's one line to its host.
// Writes are buffered by the sockets, so a send never runs other events; what arrives is handed
// to the table's receive path.
class NetTransport : public QObject, public LineTransport {
public:
    explicit NetTransport(Table& table);
    ~NetTransport() override;

    // Listens on the port and the port + 1; port 0 takes a free pair (tests). False when either
    // cannot be had.
    bool Listen(int port);
    int GamePort() const { return game_.serverPort(); }
    void StopListening();
    // Takes an accepted socket on as connection `number`.
    void Adopt(int number, QTcpSocket* socket);
    // Closes the connection; what was still to be sent goes out first unless `discard` is set.
    void CloseConnection(int number, bool discard = false);
    bool ConnectionAlive(int number) const;

    void ConnectToHost(const QString& host, int port);
    void CloseClient(bool discard = false);
    // The line to the host failed or was reset (not closed in order by the host).
    bool ClientInError() const;

    // Reads what waits unread on the connections and hands it on.
    void PumpPendingData();

    void SendToHost(const QByteArray& bytes) override;
    void SendToConnection(int number, const QByteArray& bytes) override;

    // The first IPv4 address of this machine that is not a loopback one.
    static QString OwnAddress();

private:
    // Takes the connections the server has accepted, while descriptors are to spare; otherwise
    // leaves them waiting and looks again a little later.
    void Accept(QTcpServer& server, bool spectatorPort);
    void Read(int number, QTcpSocket* socket);
    void Retire(QTcpSocket* socket, bool discard);
    static void Dispose(QTcpSocket* socket);
    // From the moment a line is made, a second handle of it tells a reset from an orderly close.
    void WatchEnd(QTcpSocket* socket);
    // The error ended the line by a failure or a reset, not by the far end closing it in order.
    bool Failed(QTcpSocket* socket, QAbstractSocket::SocketError error) const;
    void ReleaseEnd(QTcpSocket* socket);
    // A connection that takes in less than it is sent is let go before it uses up the memory.
    void DropUnreading(int number, QTcpSocket* socket);
    // A reader that is still reading has much waiting: what the host would relay waits too.
    bool RelayBackedUp() const;
    // Reads again what waited while the relay was backed up, once it no longer is.
    void ResumeReading();

    Table& table_;
    QTcpServer game_;
    QTcpServer spectator_;
    QTcpSocket* client_ = nullptr;
    bool clientError_ = false;
    QHash<int, QTcpSocket*> connections_;
    // Connections that failed rather than closed: the upkeep tick notices them.
    QSet<int> failed_;
    // Sockets whose reading is under way (a dialog opened by one of their lines may be open), and
    // those of them already let go, to be deleted once their reading ends.
    QSet<QTcpSocket*> reading_;
    QSet<QTcpSocket*> retired_;
    std::unordered_map<QTcpSocket*, std::unique_ptr<SocketEnd>> ends_;
    // When each of a host's connections last took in what waited for it, by TickCount.
    QHash<QTcpSocket*, qint64> lastTaken_;
    // When the far end of each last took in anything at all: one that has stopped holds no relay.
    QHash<QTcpSocket*, qint64> lastWritten_;
    bool readingPaused_ = false;
    QTimer relayRecheck_;
    bool shortOfDescriptors_ = false;
    QTimer descriptorRecheck_;
    QTimer descriptorsFree_;
};
