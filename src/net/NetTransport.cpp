#include "NetTransport.h"

#include "Connections.h"
#include "Dispatcher.h"
#include "app/Table.h"

#include <QNetworkInterface>
#include <QPointer>
#include <QTcpSocket>

namespace {

// A peer whose line grows past this without ending is no peer of ours.
constexpr qsizetype kReceiveCeiling = 64 * 1024;
constexpr int kFreePortTries = 20;

} // namespace

NetTransport::NetTransport(Table& table)
    : table_(table)
{
    connect(&game_, &QTcpServer::newConnection, this, [this] { Accept(game_, false); });
    connect(&spectator_, &QTcpServer::newConnection, this, [this] { Accept(spectator_, true); });
}

NetTransport::~NetTransport()
{
    for (QTcpSocket* socket : std::as_const(connections_))
        socket->disconnect(this);
    if (client_)
        client_->disconnect(this);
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
    while (QTcpSocket* socket = server.nextPendingConnection())
        AcceptConnection(table_, socket, spectatorPort);
}

void NetTransport::Adopt(int number, QTcpSocket* socket)
{
    socket->setParent(this);
    connections_.insert(number, socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, number, socket] { Read(number, socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, number] {
        if (table_.Net.PeerClosed(number) == 0)
            ConnectionClosed(table_, number);
    });
}

void NetTransport::CloseConnection(int number)
{
    QTcpSocket* socket = connections_.value(number);
    if (!socket)
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    connections_.remove(number);
}

bool NetTransport::ConnectionAlive(int number) const
{
    const QTcpSocket* socket = connections_.value(number);
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

void NetTransport::ConnectToHost(const QString& host, int port)
{
    CloseClient();
    client_ = new QTcpSocket(this);
    clientError_ = false;
    QTcpSocket* socket = client_;
    connect(socket, &QTcpSocket::connected, this, [this] { ClientConnected(table_); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(HostConnection, socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            clientError_ = true;
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        if (!clientError_)
            HostClosed(table_);
    });
    socket->connectToHost(host, quint16(port));
}

void NetTransport::CloseClient()
{
    if (!client_)
        return;
    client_->disconnect(this);
    client_->abort();
    client_->deleteLater();
    client_ = nullptr;
}

bool NetTransport::ClientInError() const
{
    return client_ && clientError_ && client_->state() != QAbstractSocket::ConnectedState;
}

void NetTransport::Read(int number, QTcpSocket* socket)
{
    // The socket announces no new data while this runs, and a dialog opened by a line can keep it
    // running for long: what came meanwhile is read before leaving.
    const QPointer<QTcpSocket> guard(socket);
    while (guard && guard->bytesAvailable() > 0) {
        Connection& connection = table_.Net.Conn(number);
        connection.RecvBuffer.append(guard->readAll());
        if (connection.RecvBuffer.size() > kReceiveCeiling && !connection.RecvBuffer.contains('\n')) {
            connection.RecvBuffer.clear();
            DropOverlongPeer(table_, number);
            return;
        }
        if (connection.DispatchBusy)
            return;
        DispatchLines(table_, number);
    }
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
    if (QTcpSocket* socket = connections_.value(number); socket && socket->state() == QAbstractSocket::ConnectedState)
        socket->write(bytes);
}

QString NetTransport::OwnAddress()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}
