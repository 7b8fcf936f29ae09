#include "NetTransport.h"

#include "Connections.h"
#include "Dispatcher.h"
#include "app/Table.h"
#include "base/Descriptors.h"
#include "base/SocketEnd.h"
#include "base/TickCount.h"
#include "Upkeep.h"
#include "log/GameLog.h"

#include <QNetworkInterface>
#include <QPointer>
#include <QTimer>
#include <QTcpSocket>
#include <utility>

namespace {

// A peer whose line grows past this without ending is no peer of ours.
constexpr qsizetype kReceiveCeiling = 64 * 1024;
// What a socket takes in before it waits for us to read, so a peer cannot flood the memory
// while a dialog keeps its reader busy.
constexpr qint64 kSocketReadBuffer = 256 * 1024;
// A socket closed in order is deleted when its last bytes are out, or after this at the latest.
constexpr int kCloseGraceMs = 5000;
constexpr int kFreePortTries = 20;
// A connection with this much waiting unsent that has taken nothing in for kStallMs is no longer
// reading and is let go; however slowly it reads, it may never hold more than kSendHardCeiling.
constexpr qint64 kSendCeiling = 4 << 20;
constexpr qint64 kSendHardCeiling = 32 << 20;
constexpr qint64 kStallMs = 5000;
// A host stops reading what it relays while a connection that is still taking things in has this
// much waiting: the senders then wait for the slowest reader instead of the host's memory filling
// up. A connection that has taken nothing for kRelayStallMs holds nobody back.
constexpr qint64 kRelayPauseBacklog = 1 << 20;
constexpr qint64 kRelayStallMs = 1000;
constexpr int kRelayRecheckMs = 100;
// Descriptors kept free while connections are taken (each takes two: the line and its second
// handle), for the files the program opens meanwhile; how often a host short of them looks again,
// and how long nothing has to wait before the shortage is over.
constexpr int kSpareDescriptors = 16;
constexpr int kDescriptorRecheckMs = 500;
constexpr int kDescriptorsFreeMs = 3000;

} // namespace

NetTransport::NetTransport(Table& table)
    : table_(table)
{
    connect(&game_, &QTcpServer::newConnection, this, [this] { Accept(game_, false); });
    connect(&spectator_, &QTcpServer::newConnection, this, [this] { Accept(spectator_, true); });
    // Qt accepts one connection ahead and no more until it is taken, so one left waiting holds
    // accepting back while descriptors are short, instead of accepts failing over and over.
    game_.setMaxPendingConnections(1);
    spectator_.setMaxPendingConnections(1);
    descriptorRecheck_.setSingleShot(true);
    descriptorRecheck_.setInterval(kDescriptorRecheckMs);
    connect(&descriptorRecheck_, &QTimer::timeout, this, [this] {
        Accept(game_, false);
        Accept(spectator_, true);
    });
    // Connections taken one by one at the limit are no news: the shortage is over once nothing
    // has had to wait for a while.
    descriptorsFree_.setSingleShot(true);
    descriptorsFree_.setInterval(kDescriptorsFreeMs);
    connect(&descriptorsFree_, &QTimer::timeout, this, [this] {
        shortOfDescriptors_ = false;
        NoteFault(table_, QStringLiteral("開けるファイルの数に空きができたため、新しい接続をまた受け付けます"));
    });
    // A listener that met an error it could not pass over stops accepting: it tries again later.
    for (QTcpServer* server : {&game_, &spectator_})
        connect(server, &QTcpServer::acceptError, this,
                [server] { QTimer::singleShot(kDescriptorRecheckMs, server, [server] { server->resumeAccepting(); }); });
    relayRecheck_.setSingleShot(true);
    relayRecheck_.setInterval(kRelayRecheckMs);
    connect(&relayRecheck_, &QTimer::timeout, this, &NetTransport::ResumeReading);
}

NetTransport::~NetTransport()
{
    for (QTcpSocket* socket : std::as_const(connections_))
        socket->disconnect(this);
    if (client_)
        client_->disconnect(this);
    ends_.clear();
}

bool NetTransport::Listen(int port)
{
    StopListening();
    if (port != 0)
        return game_.listen(QHostAddress::Any, quint16(port)) && spectator_.listen(QHostAddress::Any, quint16(port + 1));
    for (int attempt = 0; attempt < kFreePortTries; ++attempt) {
        if (game_.listen(QHostAddress::LocalHost, 0) && spectator_.listen(QHostAddress::LocalHost, game_.serverPort() + 1))
            return true;
        StopListening();
    }
    return false;
}

void NetTransport::StopListening()
{
    game_.close();
    spectator_.close();
}

void NetTransport::Accept(QTcpServer& server, bool spectatorPort)
{
    while (server.hasPendingConnections()) {
        if (!DescriptorsToSpare(server.socketDescriptor(), kSpareDescriptors)) {
            if (!std::exchange(shortOfDescriptors_, true))
                NoteFault(table_, QStringLiteral("開けるファイルの数が上限に近いため、新しい接続を待たせています"));
            descriptorsFree_.stop();
            descriptorRecheck_.start();
            return;
        }
        const QPointer<QTcpSocket> socket = server.nextPendingConnection();
        AcceptConnection(table_, socket, spectatorPort);
        // What a new connection is told goes out now, not after whatever the event loop does next
        // (the first drawing of the window, at start-up).
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            socket->flush();
    }
    if (shortOfDescriptors_ && !descriptorsFree_.isActive())
        descriptorsFree_.start();
}

void NetTransport::Adopt(int number, QTcpSocket* socket)
{
    socket->setParent(this);
    socket->setReadBufferSize(kSocketReadBuffer);
    connections_.insert(number, socket);
    failed_.remove(number);
    WatchEnd(socket);
    lastTaken_.insert(socket, TickCount());
    lastWritten_.insert(socket, TickCount());
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        lastTaken_.insert(socket, TickCount());
        lastWritten_.insert(socket, TickCount());
        if (readingPaused_ && !relayRecheck_.isActive())
            relayRecheck_.start(0);
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, number, socket] { Read(number, socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, number, socket](QAbstractSocket::SocketError error) {
        if (!Failed(socket, error))
            return;
        failed_.insert(number);
        LineFailed(table_, number);
    });
    // A close by the far end is handled at once; a failed line is left to the upkeep tick.
    connect(socket, &QTcpSocket::disconnected, this, [this, number] {
        if (table_.Net.PeerClosed(number) == 0 && !failed_.contains(number))
            ConnectionClosed(table_, number);
    });
}

void NetTransport::CloseConnection(int number, bool discard)
{
    QTcpSocket* socket = connections_.take(number);
    if (socket)
        Retire(socket, discard);
}

void NetTransport::Retire(QTcpSocket* socket, bool discard)
{
    socket->disconnect(this);
    ReleaseEnd(socket);
    if (discard) {
        socket->abort();
    } else {
        socket->flush();
        socket->disconnectFromHost();
    }
    // A socket whose reading is under way is deleted only when the reading has ended.
    if (reading_.contains(socket))
        retired_.insert(socket);
    else
        Dispose(socket);
}

void NetTransport::WatchEnd(QTcpSocket* socket)
{
    ends_[socket] = std::make_unique<SocketEnd>(socket->socketDescriptor());
    connect(socket, &QTcpSocket::stateChanged, this, [this, socket](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            ReleaseEnd(socket);
    });
}

bool NetTransport::Failed(QTcpSocket* socket, QAbstractSocket::SocketError error) const
{
    if (error != QAbstractSocket::RemoteHostClosedError)
        return true;
    const auto end = ends_.find(socket);
    return end != ends_.end() && end->second->WasReset();
}

void NetTransport::ReleaseEnd(QTcpSocket* socket)
{
    ends_.erase(socket);
    lastTaken_.remove(socket);
    lastWritten_.remove(socket);
}

void NetTransport::Dispose(QTcpSocket* socket)
{
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kCloseGraceMs, socket, &QObject::deleteLater);
}

bool NetTransport::ConnectionAlive(int number) const
{
    const QTcpSocket* socket = connections_.value(number);
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

void NetTransport::ConnectToHost(const QString& host, int port)
{
    CloseClient();
    // A new line is a new stream: nothing the old one left unfinished belongs to it.
    StartOver(table_.Net.Conn(HostConnection));
    if (table_.Net.Recorder)
        table_.Net.Recorder->NewStreamFromHost();
    client_ = new QTcpSocket(this);
    client_->setReadBufferSize(kSocketReadBuffer);
    clientError_ = false;
    QTcpSocket* socket = client_;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        WatchEnd(socket);
        ClientConnected(table_);
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(HostConnection, socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        if (!Failed(socket, error))
            return;
        clientError_ = true;
        LineFailed(table_, HostConnection);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        if (!clientError_)
            HostClosed(table_);
    });
    socket->connectToHost(host, quint16(port));
}

void NetTransport::CloseClient(bool discard)
{
    if (!client_)
        return;
    QTcpSocket* socket = client_;
    client_ = nullptr;
    Retire(socket, discard);
}

bool NetTransport::ClientInError() const
{
    return client_ && clientError_ && client_->state() != QAbstractSocket::ConnectedState;
}

void NetTransport::Read(int number, QTcpSocket* socket)
{
    // The socket announces no new data while this runs, and a dialog opened by a line can keep it
    // running for long: what came meanwhile is read before leaving.
    reading_.insert(socket);
    while (!retired_.contains(socket) && socket->bytesAvailable() > 0) {
        if (number != HostConnection && RelayBackedUp()) {
            readingPaused_ = true;
            relayRecheck_.start();
            break;
        }
        Connection& connection = table_.Net.Conn(number);
        const QByteArray bytes = socket->readAll();
        if (number == HostConnection && table_.Net.Recorder)
            table_.Net.Recorder->AddFromHost(bytes);
        connection.RecvBuffer.append(bytes);
        if (connection.RecvBuffer.size() > kReceiveCeiling && !connection.RecvBuffer.contains('\n')) {
            StartOver(connection);
            DropOverlongPeer(table_, number);
            break;
        }
        if (connection.DispatchBusy)
            break;
        DispatchLines(table_, number);
    }
    reading_.remove(socket);
    if (retired_.remove(socket))
        Dispose(socket);
}

bool NetTransport::RelayBackedUp() const
{
    const qint64 now = TickCount();
    for (auto connection = connections_.cbegin(); connection != connections_.cend(); ++connection) {
        QTcpSocket* socket = connection.value();
        if (socket->bytesToWrite() > kRelayPauseBacklog && now - lastWritten_.value(socket) < kRelayStallMs)
            return true;
    }
    return false;
}

void NetTransport::ResumeReading()
{
    if (!readingPaused_)
        return;
    if (RelayBackedUp()) {
        relayRecheck_.start(kRelayRecheckMs);
        return;
    }
    readingPaused_ = false;
    PumpPendingData();
}

void NetTransport::PumpPendingData()
{
    if (table_.Net.Role == RoleClient && client_ && client_->bytesAvailable() > 0)
        Read(HostConnection, client_);
    if (table_.Net.Role != RoleHost)
        return;
    for (int number = 1; number <= table_.Net.ConnCount; ++number) {
        QTcpSocket* socket = connections_.value(number);
        if (socket && table_.Net.PeerClosed(number) == 0 && socket->bytesAvailable() > 0)
            Read(number, socket);
    }
}

void NetTransport::SendToHost(const QByteArray& bytes)
{
    if (client_ && client_->state() == QAbstractSocket::ConnectedState)
        client_->write(bytes);
}

void NetTransport::SendToConnection(int number, const QByteArray& bytes)
{
    QTcpSocket* socket = connections_.value(number);
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // While little waits, nothing is overdue: the wait for the far end to take some starts now.
    if (socket->bytesToWrite() <= kSendCeiling)
        lastTaken_.insert(socket, TickCount());
    socket->write(bytes);
    const qint64 waiting = socket->bytesToWrite();
    const bool stalled = waiting > kSendCeiling && TickCount() - lastTaken_.value(socket) > kStallMs;
    if (stalled || waiting > kSendHardCeiling)
        DropUnreading(number, socket);
}

void NetTransport::DropUnreading(int number, QTcpSocket* socket)
{
    failed_.insert(number);
    socket->abort();
    // The close handling writes to the other connections, so it runs once this send is over.
    QTimer::singleShot(0, this, [this, number, gone = QPointer<QTcpSocket>(socket)] {
        if (gone && connections_.value(number) == gone)
            DropLostConnection(table_, number);
    });
}

QString NetTransport::OwnAddress()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}
