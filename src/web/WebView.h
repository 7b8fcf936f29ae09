#pragma once
#include "WebReplays.h"
#include "log/Session.h"

#include <QHttpServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QWebSocket;
struct Table;

// A host's game on a web page: the page at "/", and the live stream at "/live", a WebSocket that
// carries what the host's spectators receive, as UTF-8 text messages of whole lines each ended by
// a line feed. A page only watches: what a browser sends on the stream is never read into the
// game.
class WebView : public QObject, public SpectatorTap {
public:
    // Viewers beyond this many at a time are turned away.
    static constexpr int MostViewers = 1000;

    explicit WebView(Table& table);
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Serves on the port (0: any free one) of every address; false when it cannot be had.
    bool Listen(int port);
    int Port();
    int Viewers() const { return int(viewers_.size()); }

    void PassOn(QByteArrayView lines) override;

private:
    // A page's stream, and when it last took something in.
    struct Viewer {
        QPointer<QWebSocket> Socket;
        qint64 LastTaken = 0;
    };

    void TakeViewers();
    void Send(Viewer& viewer, const QString& message);
    // A viewer that takes too little in is cut, and said so; true when it was.
    bool CutWhenOverdue(Viewer& viewer);
    // Every viewer looked at as a line sent to it would be (a browser may make its stream grow
    // without a line of the game: the answers to its pings), and pinged now and then so that
    // the proxies between keep it.
    void Watch();
    void Route();

    Table& table_;
    QHttpServer http_;
    WebReplays replays_;
    // The card database's document, made at its first request.
    QByteArray cardsJson_;
    std::vector<std::unique_ptr<Viewer>> viewers_;
    // The turning away of viewers past the bound is said once until there is room again.
    bool refusing_ = false;
    // Ticks while there are viewers.
    QTimer watch_;
    int ticks_ = 0;
};

// Who is connected to the host, by their nicknames in the order of their connections, as a JSON
// array: for a page that comes after the log so far stopped holding their arrival.
QByteArray PeopleJson(const Session& net);

// Lines as the game's wire carries them (code page 932, CR LF) as the web stream carries them:
// UTF-8 text, each line ended by a line feed alone.
QString WebLines(QByteArrayView lines);
