// A host's game on the web: the live stream a page reads, and what a browser may and may not do.
#include "web/WebView.h"

#include "app/Table.h"
#include "base/CodePage932.h"
#include "log/Sending.h"
#include "support/NetHarness.h"
#include "support/QuietUi.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>
#include <gtest/gtest.h>

namespace {

// A host that plays, with its web page served on a free port.
struct WebHost {
    QuietUi ui;
    Table table;
    std::unique_ptr<WebView> web;
    WebHost()
    {
        table.Ui = &ui;
        table.Net.Mode = ModeHost;
        web = std::make_unique<WebView>(table);
    }
};

// A page's stream: every message it got, joined.
struct Page {
    QWebSocket socket;
    QString received;
    bool closed = false;
    Page(int port, const QString& path = QStringLiteral("/live"))
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& message) { received += message; });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
    }
};

} // namespace

TEST(WebView, APageGetsWhatASpectatorGetsAsUtf8LinesEndedByALineFeed)
{
    WebHost host;
    ASSERT_TRUE(host.web->Listen(0));
    const int port = host.web->Port();
    Page early(port);
    ASSERT_TRUE(WaitUntil([&] { return early.received.contains(u'\n'); }));
    // A page that comes is welcomed as a spectator who joins: the field, told to watch.
    EXPECT_TRUE(early.received.startsWith(QStringLiteral(">FDCLR\n"))) << early.received.toStdString();
    EXPECT_TRUE(early.received.contains(QStringLiteral("\n>NOBATTLE\n")));
    EXPECT_FALSE(early.received.contains(u'\r'));
    early.received.clear();

    SendLine(host.table.Net, QStringLiteral(" <花子:発言「よろしくお願いします」"));
    SendLine(host.table.Net, QStringLiteral(">FLD,1024(3),TEXT,消耗"));
    const QString expected = QStringLiteral(" <花子:発言「よろしくお願いします」\n>FLD,1024(3),TEXT,消耗\n");
    ASSERT_TRUE(WaitUntil([&] { return early.received.size() >= expected.size(); }));
    EXPECT_EQ(early.received, expected);

    // What a page sends never reaches the game; the stream goes on.
    early.socket.sendTextMessage(QStringLiteral(">FDCLR\n <荒らし:こんにちは\n"));
    RunEvents(200);
    SendLine(host.table.Net, QStringLiteral(">BATTLE"));
    ASSERT_TRUE(WaitUntil([&] { return early.received.endsWith(QStringLiteral(">BATTLE\n")); }));
    EXPECT_FALSE(early.received.contains(QStringLiteral("荒らし")));
    EXPECT_EQ(host.web->Viewers(), 1);
}

TEST(WebView, AStreamAskedForElsewhereIsClosedAndThePageIsServed)
{
    WebHost host;
    ASSERT_TRUE(host.web->Listen(0));
    Page elsewhere(host.web->Port(), QStringLiteral("/other"));
    EXPECT_TRUE(WaitUntil([&] { return elsewhere.closed; }));
    EXPECT_EQ(host.web->Viewers(), 0);

    QNetworkAccessManager network;
    for (const char* path : {"/", "/live.js"}) {
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(host.web->Port()).arg(QLatin1String(path)))));
        ASSERT_TRUE(WaitUntil([&] { return reply->isFinished(); })) << path;
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << path;
        EXPECT_FALSE(reply->readAll().isEmpty()) << path;
        reply->deleteLater();
    }
}
