// A host's game on the web: the live stream a page reads, and what a browser may and may not do.
#include "web/WebView.h"
#include "web/WebListener.h"

#include "app/Table.h"
#include "base/CodePage932.h"
#include "log/Sending.h"
#include "support/BrowserPage.h"
#include "support/NetHarness.h"
#include "support/RecordingUi.h"
#include "support/TestFiles.h"
#include "log/RecordingFormat.h"
#include "log/GameTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <sys/resource.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QWebSocket>
#include <gtest/gtest.h>

namespace {

// A host that plays, with its web page served on a free port, in a program folder of its own; its
// screen keeps what the log shows.
struct WebHost {
    RecordingUi ui;
    Table table;
    std::unique_ptr<WebView> web;
    explicit WebHost(const QString& folder = QString())
    {
        table.Ui = &ui;
        table.Net.Mode = ModeHost;
        table.ProgramFolder = folder;
        web = std::make_unique<WebView>(table);
    }
};

struct Reply {
    int status = 0;
    QByteArray body;
};

Reply Get(int port, const QString& path)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + path)));
    WaitUntil([&] { return reply->isFinished(); });
    Reply got{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return got;
}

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

    for (const char* path : {"/", "/live.js"}) {
        const Reply reply = Get(host.web->Port(), QString::fromLatin1(path));
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_FALSE(reply.body.isEmpty()) << path;
    }
    EXPECT_EQ(Get(host.web->Port(), QStringLiteral("/live")).status, 400);
}

// Cards and recordings come only from the program folder, by number and by a recording's name:
// nothing a request names reaches any other file.
TEST(WebView, ServesTheCardsPicturesAndRecordingsOfTheProgramFolderOnly)
{
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("replay")));
    folder.WriteBytes(QStringLiteral("replay/261213-201530.ovr"),
              RecordingHeaderLine({QStringLiteral("1.0"), QStringLiteral("第１版")}) + RecordedLineBytes(0, EncodeCp932(QStringLiteral(" <太郎:ダイスロール・・・ 3です")))
                  + RecordedLineBytes(1500, ">FDCLR"));
    folder.WriteBytes(QStringLiteral("replay/notes.ovr"), "0\t>FDCLR\r\n");
    folder.WriteBytes(QStringLiteral("replay/261213-201600.ovr"),
                      RecordedLineBytes(0, EncodeCp932(QStringLiteral(" <一郎:") + DeckLoadedText()))
                          + RecordedLineBytes(0, EncodeCp932(QStringLiteral("2 <<b>:") + DeckLoadedText())));
    folder.WriteBytes(QStringLiteral("secret.txt"), "secret");
    WebHost host(folder.Path());
    host.table.Cards.Cards[12].NameHalf1 = QStringLiteral("赤い竜");
    host.table.Pictures.SetFace(12, QImage(8, 8, QImage::Format_RGB32));
    // As the card text's "Y" line sets them.
    host.table.Colours.PeerRemarkColour = 0x123456;
    host.table.Colours.PeerActionColour = 0x40FF00;
    ASSERT_TRUE(host.web->Listen(0));
    const int port = host.web->Port();

    const Reply cards = Get(port, QStringLiteral("/cards.json"));
    EXPECT_EQ(cards.status, 200);
    EXPECT_TRUE(cards.body.contains(QStringLiteral("\"12\":{").toUtf8()));
    EXPECT_TRUE(cards.body.contains(QStringLiteral("赤い竜").toUtf8()));
    EXPECT_TRUE(Get(port, QStringLiteral("/cards/12")).body.startsWith("\x89PNG"));
    EXPECT_EQ(Get(port, QStringLiteral("/log-colours.json")).body, QByteArray(R"({"Action":4259584,"Remark":1193046})"));
    const Reply list = Get(port, QStringLiteral("/replays"));
    EXPECT_TRUE(list.body.contains("261213-201530.ovr"));
    EXPECT_FALSE(list.body.contains("notes.ovr"));
    EXPECT_TRUE(list.body.contains(QStringLiteral("<td>一郎、&lt;b&gt;</td>").toUtf8())) << "its players";
    EXPECT_LT(list.body.indexOf("261213-201600.ovr"), list.body.indexOf("261213-201530.ovr")) << "newest first";
    const Reply text = Get(port, QStringLiteral("/replays/261213-201530.ovr"));
    EXPECT_EQ(text.body, QStringLiteral("OVR\t1\t1.0\t第１版\n0\t <太郎:ダイスロール・・・ 3です\n1500\t>FDCLR\n").toUtf8());
    EXPECT_EQ(Get(port, QStringLiteral("/replays/261213-201530.ovr/marks")).body, QByteArray(R"([{"Kind":"dice","Line":0,"Ms":0}])"));
    EXPECT_EQ(Get(port, QStringLiteral("/replays/261213-201530.ovr/about")).body,
              QStringLiteral(R"({"Notes":["別のバージョン（1.0）で記録されたリプレイです。表示が記録時と異なることがあります",)"
                             R"("カードテキストのバージョン（第１版）が異なります"],"View":"観戦者の視点：「自分」は接続した対戦者（中継では先手）"})")
                  .toUtf8());

    for (const char* path : {"/cards/13", "/cards/-3", "/cards/abc", "/cards/..%2Fsecret.txt", "/replays/notes.ovr",
                             "/replays/..%2Fsecret.txt", "/replays/261213-201531.ovr", "/replays/261213-201531.ovr/about", "/secret.txt", "/../secret.txt"}) {
        const Reply refused = Get(port, QString::fromLatin1(path));
        EXPECT_EQ(refused.status, 404) << path;
        EXPECT_FALSE(refused.body.contains("secret")) << path;
    }
}

// A browser that sends too much, or never finishes its request, is let go; a page that watches
// stays, and the game's lines keep reaching it.
TEST(WebView, RequestsTooLargeOrNeverFinishedAreCutAndThePageWatchesOn)
{
    WebHost host;
    ASSERT_TRUE(host.web->Listen(0));
    const int port = host.web->Port();
    Page page(port);
    ASSERT_TRUE(WaitUntil([&] { return page.received.contains(u'\n'); }));

    QTcpSocket large;
    large.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(large.waitForConnected(3000));
    large.write("GET / HTTP/1.1\r\nX-Filler: " + QByteArray(WebListener::MostRequestBytes, 'a'));
    EXPECT_TRUE(WaitUntil([&] { return large.state() == QAbstractSocket::UnconnectedState; }));

    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(slow.waitForConnected(3000));
    slow.write("GET / HTTP/1.1\r\nHost: x\r\n");
    RunEvents(WebListener::WaitMs / 2);
    EXPECT_EQ(slow.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(WaitUntil([&] { return slow.state() == QAbstractSocket::UnconnectedState; }, WebListener::WaitMs));

    page.received.clear();
    SendLine(host.table.Net, QStringLiteral(" <太郎:発言「まだ見ていますか」"));
    EXPECT_TRUE(WaitUntil([&] { return page.received.endsWith(QStringLiteral("まだ見ていますか」\n")); }));
    EXPECT_FALSE(page.closed);
}

// Hostile visitors on the web port (noise, malformed and oversized requests, paths that try to
// climb out, streams asked for wrongly, connections left unfinished) leave the game's stream to a
// page as it was.
TEST(WebView, HostileRequestsLeaveThePageWatching)
{
    TestFolder folder;
    folder.WriteBytes(QStringLiteral("secret.txt"), "secret");
    WebHost host(folder.Path());
    ASSERT_TRUE(host.web->Listen(0));
    const int port = host.web->Port();
    Page page(port);
    ASSERT_TRUE(WaitUntil([&] { return page.received.contains(u'\n'); }));

    const QList<QByteArray> requests = {
        "\x00\xff\xfe garbage\r\n\r\n",
        "GET\r\n\r\n",
        "GET / HTTP/9.9\r\n\r\n",
        "GET /../secret.txt HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /%2e%2e/secret.txt HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /cards/99999999999999999999 HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /replays/..%2f..%2fsecret.txt HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /live HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
        // A stream asked for rightly, then closed by its page at once, which then never leaves.
        QByteArray("GET /live HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n\x88\x80\0\0\0\0", 150),
        "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n" + QByteArray(20000, 'x'),
        "GET / HTTP/1.1\r\n" + QByteArray(100000, 'h') + "\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\n",
    };
    std::vector<std::unique_ptr<QTcpSocket>> visitors;
    for (int round = 0; round < 20; ++round) {
        for (const QByteArray& request : requests) {
            // Written once connected; the server takes them on between rounds.
            auto visitor = std::make_unique<QTcpSocket>();
            visitor->connectToHost(QHostAddress::LocalHost, quint16(port));
            visitor->write(request);
            visitors.push_back(std::move(visitor));
        }
        RunEvents(20);
    }
    RunEvents(500);
    for (const auto& visitor : visitors)
        EXPECT_FALSE(visitor->readAll().contains("secret"));

    page.received.clear();
    SendLine(host.table.Net, QStringLiteral(">FLD,1024(3),X,120"));
    EXPECT_TRUE(WaitUntil([&] { return page.received == QStringLiteral(">FLD,1024(3),X,120\n"); }));
    EXPECT_EQ(host.web->Viewers(), 1);
}

// Who is connected, for a page that comes late: the open connections that said their names.
TEST(WebView, SaysWhoIsConnected)
{
    Session net;
    net.ConnCount = 4;
    const char16_t* names[] = {u"太郎", u"", u"花子", u"去った"};
    for (int number = 1; number <= 4; ++number) {
        net.PeerClosed(number) = number == 4 ? -1 : 0;
        net.Conn(number).PeerName = QString::fromUtf16(names[number - 1]);
    }
    net.Conn(3).Joining = true;
    EXPECT_EQ(PeopleJson(net), QStringLiteral(R"(["太郎"])").toUtf8());
    net.Conn(3).Joining = false;
    EXPECT_EQ(PeopleJson(net), QStringLiteral(R"(["太郎","花子"])").toUtf8());
}

// A page whose stream fills because it takes nothing in is cut as a slow spectator is, and the
// log says so: whether the game's lines fill it, or the answers to the pings the browser itself
// sends (which the game's lines never come to check between games).
TEST(WebView, APageThatTakesNothingInIsCutWhateverFillsItsStream)
{
    for (const bool byItsOwnPings : {false, true}) {
        WebHost host;
        Table& table = host.table;
        WebView& web = *host.web;
        ASSERT_TRUE(web.Listen(0));
        // A browser that reads nothing: its buffer is one byte, the kernel's fill and stay full.
        QTcpSocket browser;
        browser.setReadBufferSize(1);
        browser.connectToHost(QHostAddress::LocalHost, quint16(web.Port()));
        ASSERT_TRUE(browser.waitForConnected(3000));
        browser.write("GET /live HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        ASSERT_TRUE(WaitUntil([&] { return web.Viewers() == 1; }));
        // A masked ping of 125 bytes, answered by a pong of 127.
        const QByteArray ping = QByteArray("\x89\xfd\0\0\0\0", 6) + QByteArray(125, 'p');
        const QString line = QStringLiteral(">FLD,1024(3),TEXT,") + QString(100, u'消');
        for (int round = 0; round < 2000 && web.Viewers() == 1; ++round) {
            if (byItsOwnPings)
                browser.write(ping.repeated(64));
            else
                for (int i = 0; i < 64; ++i)
                    SendLine(table.Net, line);
            if (browser.bytesToWrite() > (1 << 20))
                browser.waitForBytesWritten(100);
            QCoreApplication::processEvents();
        }
        // A stream cut while a line was sent from here, outside any event loop, is deleted when the
        // program's loop next runs; here that is now.
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return web.Viewers() == 0;
        }, 10000)) << (byItsOwnPings ? "pings" : "lines");
        EXPECT_TRUE(std::any_of(host.ui.Shown.cbegin(), host.ui.Shown.cend(),
                                [](const LogLine& logged) { return logged.Text.contains(QStringLiteral("受け取らない")); }));
    }
}

// Browsers never take the descriptors the game's ports need: near the process's limit a new
// connection is turned away and the log says so; once they are gone a page watches again.
TEST(WebView, BrowsersLeaveTheGameItsDescriptors)
{
    WebHost host;
    WebView& web = *host.web;
    ASSERT_TRUE(web.Listen(0));
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit before = limit;
    const auto open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    // Room for the reserve and some forty browsers (each holds a descriptor at both ends here).
    limit.rlim_cur = rlim_t(open + WebListener::GameReserve + 80);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<std::unique_ptr<QTcpSocket>> browsers;
    for (int i = 0; i < 60; ++i) {
        browsers.push_back(std::make_unique<QTcpSocket>());
        browsers.back()->connectToHost(QHostAddress::LocalHost, quint16(web.Port()));
        RunEvents(5);
    }
    RunEvents(300);
    setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_TRUE(std::any_of(host.ui.Shown.cbegin(), host.ui.Shown.cend(),
                            [](const LogLine& logged) { return logged.Text.contains(QStringLiteral("開けるファイルの数が上限に近い")); }));
    browsers.clear();
    Page page(web.Port());
    EXPECT_TRUE(WaitUntil([&] { return web.Viewers() == 1; }));
}

// A recording is served as it now stands on disk, made anew when its file changed; one too large
// for a page is listed without a link and refused with a word, and the server answers at once.
TEST(WebView, ServesRecordingsAsTheyStandAndNoneTooLargeForAPage)
{
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("replay")));
    const auto recording = [](const QString& said) { return RecordedLineBytes(0, EncodeCp932(QStringLiteral(" <太郎:") + said)); };
    folder.WriteBytes(QStringLiteral("replay/261214-090000.ovr"), recording(QStringLiteral("一")));
    QFile large(folder.FilePath(QStringLiteral("replay/261214-100000.ovr")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(WebReplays::MostServedFileBytes + 1));
    large.close();
    WebHost host(folder.Path());
    ASSERT_TRUE(host.web->Listen(0));
    const int port = host.web->Port();

    EXPECT_TRUE(Get(port, QStringLiteral("/replays/261214-090000.ovr")).body.endsWith(QStringLiteral("太郎:一\n").toUtf8()));
    folder.WriteBytes(QStringLiteral("replay/261214-090000.ovr"), recording(QStringLiteral("二、三")));
    EXPECT_TRUE(Get(port, QStringLiteral("/replays/261214-090000.ovr")).body.endsWith(QStringLiteral("太郎:二、三\n").toUtf8()));

    const Reply refused = Get(port, QStringLiteral("/replays/261214-100000.ovr"));
    EXPECT_EQ(refused.status, 413);
    EXPECT_TRUE(QString::fromUtf8(refused.body).contains(QStringLiteral("大きすぎる")));
    const QByteArray list = Get(port, QStringLiteral("/replays")).body;
    EXPECT_TRUE(list.contains("261214-100000.ovr") && !list.contains("?replay=261214-100000.ovr"));
    EXPECT_TRUE(list.contains("?replay=261214-090000.ovr"));
}

// A page in a real browser whose stream ended (the server went away) asks for it again, and
// watches the game anew once the server is back.
TEST(WebView, APageWhoseStreamEndedWatchesAgainWhenTheServerIsBack)
{
    if (BrowserPage::Chromium().isEmpty())
        GTEST_SKIP() << "no chromium to open the page in";
    WebHost host;
    ASSERT_TRUE(host.web->Listen(0));
    const int port = host.web->Port();
    BrowserPage page(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    ASSERT_TRUE(page.Open()) << page.Trouble().toStdString();
    const QString state = QStringLiteral("document.getElementById('state').textContent");
    ASSERT_TRUE(page.WaitFor(state + QStringLiteral(" === '観戦中'")));
    host.web.reset();
    ASSERT_TRUE(page.WaitFor(state + QStringLiteral(".startsWith('切断されました')")));
    host.web = std::make_unique<WebView>(host.table);
    ASSERT_TRUE(host.web->Listen(port));
    ASSERT_TRUE(page.WaitFor(state + QStringLiteral(" === '観戦中'")));
    SendLine(host.table.Net, QStringLiteral(" <太郎:発言「おかえりなさい」"));
    EXPECT_TRUE(page.WaitFor(QStringLiteral("document.getElementById('log').textContent.includes('おかえりなさい')")));
}
