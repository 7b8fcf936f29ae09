#pragma once
#include <QTcpServer>
#include <functional>

// The web port's listener: what a browser may hold of the server before its requests are
// answered. A connection is turned away past MostConnections; one whose unanswered request grows
// past MostRequestBytes, or that has not finished a request WaitMs after it came or after its last
// answer, is let go. A connection that became a page's live stream is no longer watched here.
class WebListener : public QTcpServer {
public:
    static constexpr int MostConnections = 2000;
    static constexpr qint64 MostRequestBytes = 8 * 1024;
    static constexpr int WaitMs = 10000;

    // `say` is told when a bound bites, once until the bound lets a connection through again.
    WebListener(std::function<void(const QString&)> say, QObject* parent);

    int Connections() const { return connections_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class RequestWatch;
    enum Bound { TooMany, TooLarge, TooSlow, BoundCount };
    void Bites(Bound bound, const QString& text);
    void Passes(Bound bound) { said_[bound] = false; }

    std::function<void(const QString&)> say_;
    int connections_ = 0;
    bool said_[BoundCount] = {};
};
