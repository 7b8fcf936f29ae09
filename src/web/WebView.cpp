#include "WebView.h"
#include "WebCards.h"
#include "WebListener.h"

#include "app/Table.h"
#include "base/CodePage932.h"
#include "base/TickCount.h"
#include "log/GameLog.h"
#include "log/WireForms.h"
#include "net/Connections.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QWebSocket>

namespace {

// The stream's address; a WebSocket asked for anywhere else is closed.
const QString kLivePath = QStringLiteral("/live");
// A viewer that takes in nothing is let go as a slow spectator is: with this much waiting unsent
// for kStallMs, or with kSendHardCeiling waiting however slowly it reads.
constexpr qint64 kSendCeiling = 4 << 20;
constexpr qint64 kSendHardCeiling = 32 << 20;
constexpr qint64 kStallMs = 5000;
// A browser sends nothing the page needs: a message of it is never larger than this.
constexpr quint64 kMostIncoming = 1024;
// How often the viewers are looked at, and every how many looks they are pinged (30 s).
constexpr int kWatchMs = 100;
constexpr int kPingEveryTicks = 300;

QHttpServerResponse PageFile(const QString& name, const QByteArray& mimeType)
{
    QFile file(QStringLiteral(":/web/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    return QHttpServerResponse(mimeType, file.readAll());
}

} // namespace

QString WebLines(QByteArrayView lines)
{
    QString text;
    text.reserve(lines.size());
    for (qsizetype start = 0; start < lines.size();) {
        qsizetype end = lines.indexOf('\n', start);
        end = end < 0 ? lines.size() : end + 1;
        text += DecodeCp932(WithoutLineEnd(lines.sliced(start, end - start)));
        text += u'\n';
        start = end;
    }
    return text;
}

QByteArray PeopleJson(const Session& net)
{
    QJsonArray names;
    for (int number = 1; number <= net.ConnCount; ++number) {
        const Connection& connection = net.Conn(number);
        if (net.PeerClosed(number) == 0 && !connection.Joining && !connection.PeerName.isEmpty() && !names.contains(connection.PeerName))
            names.append(connection.PeerName);
    }
    return QJsonDocument(names).toJson(QJsonDocument::Compact);
}

WebView::WebView(Table& table)
    : table_(table)
    , replays_(table.ProgramFolder + QStringLiteral("/replay"))
{
    Route();
    QObject::connect(&http_, &QAbstractHttpServer::newWebSocketConnection, this, [this] { TakeViewers(); });
    watch_.setInterval(kWatchMs);
    QObject::connect(&watch_, &QTimer::timeout, this, [this] { Watch(); });
}

WebView::~WebView()
{
    if (table_.Net.Tap == this)
        table_.Net.Tap = nullptr;
}

bool WebView::Listen(int port)
{
    auto* listener = new WebListener([this](const QString& text) { WriteLogLine(table_, text + QStringLiteral("\r\n"), true); }, &http_);
    if (!listener->listen(QHostAddress::Any, quint16(port))) {
        delete listener;
        return false;
    }
    http_.bind(listener);
    table_.Net.Tap = this;
    return true;
}

int WebView::Port()
{
    const QList<quint16> ports = http_.serverPorts();
    return ports.isEmpty() ? 0 : ports.first();
}

void WebView::Route()
{
    http_.route(QStringLiteral("/"), [] { return PageFile(QStringLiteral("index.html"), "text/html; charset=utf-8"); });
    http_.route(QStringLiteral("/cards.json"), [this] {
        if (cardsJson_.isEmpty())
            cardsJson_ = CardsJson(table_.Cards, table_.Pictures);
        return QHttpServerResponse("application/json", cardsJson_);
    });
    http_.route(QStringLiteral("/cards/<arg>"), [this](int cardNo) {
        const QByteArray png = CardPicturePng(table_.Pictures, cardNo);
        return png.isEmpty() ? QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound) : QHttpServerResponse("image/png", png);
    });
    http_.route(QStringLiteral("/log-colours.json"), [this] {
        const QJsonObject colours{{QStringLiteral("Remark"), qint64(table_.Colours.PeerRemarkColour)},
                                  {QStringLiteral("Action"), qint64(table_.Colours.PeerActionColour)}};
        return QHttpServerResponse("application/json", QJsonDocument(colours).toJson(QJsonDocument::Compact));
    });
    http_.route(QStringLiteral("/people"), [this] { return QHttpServerResponse("application/json", PeopleJson(table_.Net)); });
    http_.route(QStringLiteral("/replays"), [this] { return QHttpServerResponse("text/html; charset=utf-8", replays_.ListPage()); });
    http_.route(QStringLiteral("/replays/<arg>"), [this](const QString& name) {
        if (replays_.TooLarge(name))
            return QHttpServerResponse("text/plain; charset=utf-8", QStringLiteral("ページで再生するには大きすぎるリプレイです").toUtf8(),
                                       QHttpServerResponder::StatusCode::PayloadTooLarge);
        const auto text = replays_.RecordingText(name);
        return text ? QHttpServerResponse("text/plain; charset=utf-8", *text) : QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    });
    http_.route(QStringLiteral("/replays/<arg>/marks"), [this](const QString& name) {
        const auto marks = replays_.MarksJson(name);
        return marks ? QHttpServerResponse("application/json", *marks) : QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    });
    http_.route(QStringLiteral("/replays/<arg>/about"), [this](const QString& name) {
        const auto about = replays_.AboutJson(name, table_.Cards.CardTextVersion);
        return about ? QHttpServerResponse("application/json", *about) : QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    });
    // The stream's request is answered by the WebSocket's handshake, which follows a route that
    // writes nothing; a plain request for it is a wrong one.
    http_.route(kLivePath, [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) != 0)
            responder.write(QHttpServerResponder::StatusCode::BadRequest);
    });
    // Last, after every other address: the page's modules, by their names among the page's own files only.
    http_.route(QStringLiteral("/<arg>"), [](const QString& name) {
        if (!name.endsWith(QStringLiteral(".js")) || !QFile::exists(QStringLiteral(":/web/") + name) || name.contains(u'/'))
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        return PageFile(name, "text/javascript; charset=utf-8");
    });
}

void WebView::TakeViewers()
{
    while (http_.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> taken = http_.nextPendingWebSocketConnection();
        // A stream may have ended before it is taken (a browser that sent a wrong frame right
        // after its request): it says nothing more, and is let go here.
        if (!taken || taken->requestUrl().path() != kLivePath || taken->state() != QAbstractSocket::ConnectedState) {
            if (taken)
                taken->abort();
            continue;
        }
        if (int(viewers_.size()) >= MostViewers) {
            taken->abort();
            if (!refusing_)
                WriteLogLine(table_, QStringLiteral("ブラウザの観戦者が%1人を超えるため、新しい観戦者を断っています\r\n").arg(MostViewers), true);
            refusing_ = true;
            continue;
        }
        refusing_ = false;
        QWebSocket* socket = taken.release();
        socket->setParent(this);
        // What a browser sends is never read into the game, and may not be large.
        socket->setMaxAllowedIncomingFrameSize(kMostIncoming);
        socket->setMaxAllowedIncomingMessageSize(kMostIncoming);
        // A stream that leaves its open state is done with: a page that closes, or a browser that
        // broke the protocol, is not waited for.
        QObject::connect(socket, &QWebSocket::stateChanged, socket, [socket](QAbstractSocket::SocketState state) {
            if (state != QAbstractSocket::ConnectedState) {
                socket->abort();
                socket->deleteLater();
            }
        });
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        // A viewer is let go with its stream, however it ended.
        QObject::connect(socket, &QObject::destroyed, this, [this, socket] {
            std::erase_if(viewers_, [socket](const std::unique_ptr<Viewer>& viewer) { return viewer->Socket.isNull() || viewer->Socket == socket; });
            if (viewers_.empty())
                watch_.stop();
        });
        auto& viewer = *viewers_.emplace_back(std::make_unique<Viewer>(Viewer{socket, TickCount()}));
        QObject::connect(socket, &QWebSocket::bytesWritten, socket, [&viewer] { viewer.LastTaken = TickCount(); });
        if (!watch_.isActive())
            watch_.start();
        // A viewer who comes late sees what a spectator who joins now sees.
        Send(viewer, WebLines(SpectatorWelcome(table_)));
    }
}

void WebView::PassOn(QByteArrayView lines)
{
    if (viewers_.empty())
        return;
    const QString message = WebLines(lines);
    for (const std::unique_ptr<Viewer>& viewer : viewers_)
        if (viewer->Socket && viewer->Socket->state() == QAbstractSocket::ConnectedState)
            Send(*viewer, message);
}

void WebView::Send(Viewer& viewer, const QString& message)
{
    QWebSocket& socket = *viewer.Socket;
    // While little waits, nothing is overdue: the wait for the browser to take some starts now.
    if (socket.bytesToWrite() <= kSendCeiling)
        viewer.LastTaken = TickCount();
    socket.sendTextMessage(message);
    CutWhenOverdue(viewer);
}

bool WebView::CutWhenOverdue(Viewer& viewer)
{
    QWebSocket& socket = *viewer.Socket;
    const qint64 waiting = socket.bytesToWrite();
    if (waiting <= kSendCeiling)
        viewer.LastTaken = TickCount();
    if (waiting <= kSendHardCeiling && TickCount() - viewer.LastTaken <= kStallMs)
        return false;
    WriteLogLine(table_, QStringLiteral("ブラウザの観戦者が受け取らないため、切断しました\r\n"), true);
    socket.abort();
    socket.deleteLater();
    return true;
}

void WebView::Watch()
{
    const bool ping = ++ticks_ % kPingEveryTicks == 0;
    for (const std::unique_ptr<Viewer>& viewer : viewers_)
        if (viewer->Socket && viewer->Socket->state() == QAbstractSocket::ConnectedState && !CutWhenOverdue(*viewer) && ping)
            viewer->Socket->ping();
}
