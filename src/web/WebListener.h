#pragma once
#include <QTcpServer>
#include <functional>
#include <memory>

// The web port's listener: what a browser may hold of the server before its requests are
// answered. A connection is turned away past MostConnections; one whose unanswered request grows
// past MostRequestBytes, or that has not finished a request WaitMs after it came or after its last
// answer, is let go. A connection that would leave fewer than GameReserve descriptors to the
// process is turned away too: the game's ports come first. A connection that became a page's live
// stream is no longer watched here.
class WebListener : public QTcpServer {
public:
    static constexpr int MostConnections = 2000;
    static constexpr qint64 MostRequestBytes = 8 * 1024;
    static constexpr int WaitMs = 10000;
    static constexpr int GameReserve = 64;

    // `say` is told when a bound bites, once until the bound lets a connection through again.
    WebListener(std::function<void(const QString&)> say, QObject* parent);
    // Whoever was told of the bounds may be gone with it: nothing more is said.
    ~WebListener() override { bounds_->Say = nullptr; }

    int Connections() const { return bounds_->Connections; }

    // What the listener and the watches of its connections share: a connection may outlive the
    // listener (a page's stream), and its watch with it.
    struct Bounds {
        enum Bound { TooMany, ShortOfDescriptors, TooLarge, TooSlow, BoundCount };
        std::function<void(const QString&)> Say;
        int Connections = 0;
        bool Said[BoundCount] = {};

        void Bites(Bound bound, const QString& text);
        void Passes(Bound bound) { Said[bound] = false; }
    };

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::shared_ptr<Bounds> bounds_;
};
