#include "WebListener.h"

#include <QTcpSocket>
#include <QTimer>

// Watches one connection until it is answered in time or becomes a stream; lives as the socket's
// child, so it goes with the socket whatever the HTTP server does with the socket's signals.
class RequestWatch : public QObject {
public:
    RequestWatch(QTcpSocket* socket, WebListener& listener)
        : QObject(socket)
        , socket_(socket)
        , listener_(listener)
    {
        ++listener_.connections_;
        // Connected before the HTTP server's own handlers: the request's bytes are seen before
        // they are taken.
        connect(socket, &QIODevice::readyRead, this, &RequestWatch::Received);
        // An answer starts the wait for the next request anew.
        connect(socket, &QIODevice::bytesWritten, this, [this] {
            listener_.Passes(WebListener::TooLarge);
            listener_.Passes(WebListener::TooSlow);
            timer_.start();
        });
        timer_.setSingleShot(true);
        timer_.setInterval(WebListener::WaitMs);
        connect(&timer_, &QTimer::timeout, this, &RequestWatch::TimeIsUp);
        timer_.start();
    }
    ~RequestWatch() override { --listener_.connections_; }

private:
    void Received()
    {
        // An unfinished request stays unread in the socket until it is whole.
        if (socket_->bytesAvailable() <= WebListener::MostRequestBytes)
            return;
        listener_.Bites(WebListener::TooLarge,
                        QStringLiteral("%1バイトを超える要求をブラウザから受けたため、切断しました").arg(WebListener::MostRequestBytes));
        socket_->abort();
    }

    void TimeIsUp()
    {
        // A connection handed over as a page's stream has lost every handler it had: it is let be.
        if (!disconnect(socket_, &QIODevice::readyRead, this, &RequestWatch::Received))
            return;
        listener_.Bites(WebListener::TooSlow, QStringLiteral("要求を終えないブラウザの接続を切断しました"));
        socket_->abort();
    }

    QTcpSocket* socket_;
    WebListener& listener_;
    QTimer timer_;
};

WebListener::WebListener(std::function<void(const QString&)> say, QObject* parent)
    : QTcpServer(parent)
    , say_(std::move(say))
{
}

void WebListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (connections_ >= MostConnections) {
        Bites(TooMany, QStringLiteral("ブラウザの接続が%1を超えるため、新しい接続を断っています").arg(MostConnections));
        socket->abort();
        socket->deleteLater();
        return;
    }
    Passes(TooMany);
    new RequestWatch(socket, *this);
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    addPendingConnection(socket);
}

void WebListener::Bites(Bound bound, const QString& text)
{
    if (said_[bound])
        return;
    said_[bound] = true;
    say_(text);
}
