#include "WebListener.h"

#include "base/Descriptors.h"

#include <QTcpSocket>
#include <QTimer>

// Watches one connection until it is answered in time or becomes a stream; lives as the socket's
// child, so it goes with the socket whatever the HTTP server does with the socket's signals.
class RequestWatch : public QObject {
public:
    RequestWatch(QTcpSocket* socket, std::shared_ptr<WebListener::Bounds> bounds)
        : QObject(socket)
        , socket_(socket)
        , bounds_(std::move(bounds))
    {
        ++bounds_->Connections;
        // Connected before the HTTP server's own handlers: the request's bytes are seen before
        // they are taken.
        connect(socket, &QIODevice::readyRead, this, &RequestWatch::Received);
        // An answer starts the wait for the next request anew.
        connect(socket, &QIODevice::bytesWritten, this, [this] {
            bounds_->Passes(WebListener::Bounds::TooLarge);
            bounds_->Passes(WebListener::Bounds::TooSlow);
            timer_.start();
        });
        timer_.setSingleShot(true);
        timer_.setInterval(WebListener::WaitMs);
        connect(&timer_, &QTimer::timeout, this, &RequestWatch::TimeIsUp);
        timer_.start();
    }
    ~RequestWatch() override { --bounds_->Connections; }

private:
    void Received()
    {
        // An unfinished request stays unread in the socket until it is whole.
        if (socket_->bytesAvailable() <= WebListener::MostRequestBytes)
            return;
        bounds_->Bites(WebListener::Bounds::TooLarge,
                        QStringLiteral("%1バイトを超える要求をブラウザから受けたため、切断しました").arg(WebListener::MostRequestBytes));
        // The HTTP server's handler of these bytes, due after this one, is not to read a closed socket.
        disconnect(socket_, &QIODevice::readyRead, nullptr, nullptr);
        socket_->abort();
    }

    void TimeIsUp()
    {
        // A connection handed over as a page's stream has lost every handler it had: it is let be.
        if (!disconnect(socket_, &QIODevice::readyRead, this, &RequestWatch::Received))
            return;
        bounds_->Bites(WebListener::Bounds::TooSlow, QStringLiteral("要求を終えないブラウザの接続を切断しました"));
        socket_->abort();
    }

    QTcpSocket* socket_;
    std::shared_ptr<WebListener::Bounds> bounds_;
    QTimer timer_;
};

WebListener::WebListener(std::function<void(const QString&)> say, QObject* parent)
    : QTcpServer(parent)
    , bounds_(std::make_shared<Bounds>())
{
    bounds_->Say = std::move(say);
}

void WebListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (bounds_->Connections >= MostConnections) {
        bounds_->Bites(Bounds::TooMany, QStringLiteral("ブラウザの接続が%1を超えるため、新しい接続を断っています").arg(MostConnections));
        socket->abort();
        socket->deleteLater();
        return;
    }
    bounds_->Passes(Bounds::TooMany);
    if (!DescriptorsToSpare(descriptor, GameReserve)) {
        bounds_->Bites(Bounds::ShortOfDescriptors, QStringLiteral("開けるファイルの数が上限に近いため、ブラウザの新しい接続を断っています"));
        socket->abort();
        socket->deleteLater();
        return;
    }
    bounds_->Passes(Bounds::ShortOfDescriptors);
    new RequestWatch(socket, bounds_);
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    addPendingConnection(socket);
}

void WebListener::Bounds::Bites(Bound bound, const QString& text)
{
    if (Said[bound] || !Say)
        return;
    Said[bound] = true;
    Say(text);
}
