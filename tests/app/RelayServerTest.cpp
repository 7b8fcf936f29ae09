#include "app/AppVersion.h"
#include "app/RelayServer.h"

#include "app/Table.h"
#include "base/CodePage932.h"
#include "net/Connections.h"
#include "log/GameRecording.h"
#include "field/FieldCommands.h"
#include "log/GameLog.h"
#include "support/BrowserPage.h"
#include "support/NetHarness.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QByteArray kEnd = QByteArrayLiteral("\r\n");

// The relay server as its own process, in an empty program folder, with no display and no
// platform named; `wrapper` runs before it (its last argument is the server's command line).
class RelayProcess {
public:
    explicit RelayProcess(int port, const QStringList& wrapper = {}, const QStringList& more = {})
    {
        process.setProcessEnvironment(HeadlessEnvironment(folder.Path()));
        const QStringList command = QStringList{QStringLiteral(OVW32_EXECUTABLE), QStringLiteral("--relay"), QStringLiteral("%1+中継").arg(port)} + more;
        if (wrapper.isEmpty())
            process.start(command[0], command.mid(1));
        else
            process.start(wrapper[0], wrapper.mid(1) + command);
    }
    ~RelayProcess()
    {
        process.kill();
        process.waitForFinished(3000);
    }
    // Standard output so far.
    QString Output()
    {
        out += QString::fromUtf8(process.readAllStandardOutput());
        return out;
    }
    bool WaitOutput(const QString& line, int times = 1)
    {
        return WaitUntil([&] { return Output().count(line) >= times; }, 5000);
    }
    QString Errors()
    {
        errors += QString::fromUtf8(process.readAllStandardError());
        return errors;
    }
    // The recordings the server has made so far.
    QStringList Recordings() const
    {
        return QDir(folder.FilePath(QStringLiteral("replay"))).entryList({QStringLiteral("*.ovr")}, QDir::Files, QDir::Name);
    }

    TestFolder folder;
    QProcess process;
    QString out;
    QString errors;
};

// A relay server on a free port pair, once it has logged its session's first line (which it does
// just before it listens); nothing when it does not come up.
std::unique_ptr<RelayProcess> StartRelay(int& port, const QStringList& wrapper = {}, const QStringList& more = {})
{
    port = FreePortPair();
    if (port == 0)
        return nullptr;
    auto server = std::make_unique<RelayProcess>(port, wrapper, more);
    if (!server->WaitOutput(QStringLiteral("中継:回線を接続します")))
        return nullptr;
    return server;
}

// The lines a wire peer received of a kind, without their line ends.
QList<QByteArray> LinesStarting(const WirePeer& peer, const QByteArray& head, const QByteArray& part = {})
{
    QList<QByteArray> lines;
    for (const QByteArray& line : peer.Received.split('\n'))
        if (line.startsWith(head) && line.contains(part))
            lines << line.trimmed();
    return lines;
}

// Sends the lines and a ping; true once the answer came, so the host has acted on them.
bool SendAndSettle(WirePeer& peer, const QByteArray& lines)
{
    const QByteArray answer = QByteArrayLiteral(">PINRET\r\n");
    const qsizetype answers = peer.Received.count(answer);
    peer.Send(lines + QByteArrayLiteral(">PING\r\n"));
    return WaitUntil([&] { return peer.Received.count(answer) > answers; }, 5000);
}

// A connection to the port, tried again while the server is not listening yet (it logs its
// session's first line just before it listens).
std::unique_ptr<WirePeer> ConnectTo(int port)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        auto peer = std::make_unique<WirePeer>();
        if (peer->Connect(port, 200))
            return peer;
        RunEvents(50);
    }
    return nullptr;
}

std::unique_ptr<WirePeer> Join(int port, const QString& nickname)
{
    auto peer = ConnectTo(port);
    if (!peer || !peer->WaitReceived(QByteArrayLiteral(">FDCLR\r\n"))
        || !SendAndSettle(*peer, Wire(QStringLiteral(">NAME,") + nickname + QStringLiteral("\r\n"))))
        return nullptr;
    return peer;
}

// Two players and a late spectator: field lines, log lines both ways, the spectator's history,
// and a line after it. What each connection received, without the host's pings; empty when a
// step did not come through.
QList<QByteArray> PlayAGame(int port)
{
    auto first = Join(port, QStringLiteral("一郎"));
    auto second = first ? Join(port, QStringLiteral("二郎")) : nullptr;
    // The host answers a ping to everyone: the second player waits for the answer to the first's
    // before it counts the answers to its own.
    if (!second
        || !SendAndSettle(*first, Wire(QStringLiteral(">FLD,1024(1),VIEW,-1\r\n>FLD,1024(1),NO,12\r\n>FLD,1024(1),X,40\r\n"
                                                      ">FLD,1024(1),Y,50\r\n <一郎:[赤い竜]を場に出しました\r\n")))
        || !second->WaitReceived(QByteArrayLiteral(">PINRET\r\n"))
        || !SendAndSettle(*second, Wire(QStringLiteral(" <二郎:発言「どうぞ」\r\n"))))
        return {};
    auto late = Join(port + 1, QStringLiteral("観客"));
    if (!late || !SendAndSettle(*first, Wire(QStringLiteral(" <一郎:x\r\n")))
        || !late->WaitReceived(Wire(QStringLiteral("2 <一郎:x\r\n"))))
        return {};
    RunEvents(200);
    return {first->Traffic(), second->Traffic(), late->Traffic()};
}

// Players of ours on the relay server, seated in turn: a spectator on the wire that is there
// from the start sees the first one's joining line marked and the second one's plain.
struct SeatedPair {
    NetProgram first{QStringLiteral("一郎")};
    NetProgram second{QStringLiteral("二郎")};
    std::unique_ptr<WirePeer> early;

    bool Seat(int port)
    {
        early = ConnectTo(port + 1);
        return early && first.Join(port, ModePlayer) && early->WaitReceived(Wire(QStringLiteral("2 <一郎:***")))
            && second.Join(port, ModePlayer) && early->WaitReceived(Wire(QStringLiteral(" <二郎:***")));
    }
    // The first player puts the Ghost down, the second the Monster, each with its points.
    bool PutATokenEach(std::int16_t firstPoints, std::int16_t secondPoints)
    {
        first.table.VictoryPoints = firstPoints;
        second.table.VictoryPoints = secondPoints;
        PutTokenOnField(first.table, GhostCard);
        if (!Settle(first, {&second}))
            return false;
        PutTokenOnField(second.table, MonsterCard);
        return Settle(second, {&first});
    }
};

} // namespace

TEST(RelayServer, ReadsItsArguments)
{
    struct Case {
        const char* text;
        int port; // 0: refused
        const char* nickname;
    };
    const Case cases[] = {
        {"4000", 4000, ""}, {"4000+中継", 4000, "中継"}, {"65534+x", 65534, "x"},
        {"65535", 0, ""},  {"0", 0, ""},                {"", 0, ""}, {"+名前", 0, ""}, {"40a0", 0, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseRelayArguments(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed ? parsed->Port : 0, c.port) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->Nickname, QString::fromUtf8(c.nickname)) << c.text;
        }
    }
}

// Every connection gets from the relay server what it gets from a host in relay mode of the
// table itself (the same rules the window runs, its field of no size as the server's).
TEST(RelayServer, RelaysAGameByteForByteAsARelayingHost)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    RelayProcess& server = *running;
    const QList<QByteArray> relayed = PlayAGame(port);
    ASSERT_EQ(relayed.size(), 3) << server.Output().toStdString();

    NetProgram host(QStringLiteral("中継"));
    host.table.FieldSize = QSizeF(0, 0);
    const int hostPort = host.Host(true);
    ASSERT_NE(hostPort, 0);
    const QList<QByteArray> hosted = PlayAGame(hostPort);
    ASSERT_EQ(hosted.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DecodeCp932(relayed[i]).toStdString(), DecodeCp932(hosted[i]).toStdString()) << "connection " << i;
    // The late spectator saw the game so far: the field and the log.
    EXPECT_TRUE(relayed[2].contains("2>FLD,1024(1/0),NO,12\r\n")) << DecodeCp932(relayed[2]).toStdString();
    EXPECT_TRUE(relayed[2].contains(Wire(QStringLiteral(">NOBATTLE\r\n <――これまでの記録（3行）――\r\n <中継:回線を接続します\r\n"
                                                        " <一郎:[赤い竜]を場に出しました\r\n <二郎:発言「どうぞ」\r\n"
                                                        " <――ここまで――\r\n"))));

    // Every log line went to standard output with the time before it, and to the day's file.
    const QRegularExpression stamped(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d 二郎:発言「どうぞ」$"),
                                     QRegularExpression::MultilineOption);
    EXPECT_TRUE(stamped.match(server.Output()).hasMatch()) << server.Output().toStdString();
    EXPECT_TRUE(server.folder.Exists(QStringLiteral("log")));

    // Its recording holds what the spectator received, line for line, from its first line on
    // (the next session, begun when everyone had left, has a file of its own). It goes on with
    // the players leaving, which the spectator, gone first, did not see.
    const QByteArray after = Wire(QStringLiteral("2 <一郎:x\r\n"));
    Recording recording;
    QByteArray recorded;
    for (const QString& name : QDir(server.folder.FilePath(QStringLiteral("replay"))).entryList({QStringLiteral("*.ovr")})) {
        recording = ParseRecording(server.folder.Read(QStringLiteral("replay/") + name));
        recorded.clear();
        for (qsizetype i = 0; i < recording.Size(); ++i)
            recorded += recording[i].Line.toByteArray() + "\r\n";
        if (recorded.contains(after))
            break;
    }
    ASSERT_TRUE(recorded.contains(after));
    const QByteArray watched = relayed[2].mid(relayed[2].indexOf(after));
    EXPECT_EQ(DecodeCp932(recorded.mid(recorded.indexOf(after), watched.size())).toStdString(), DecodeCp932(watched).toStdString());
    ASSERT_TRUE(recording.Header);
    EXPECT_EQ(recording.Header->ProgramVersion, ProgramVersion());
}

TEST(RelayServer, EndsTheSessionOnSigtermWithTheClosingLines)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    RelayProcess& server = *running;
    auto player = Join(port, QStringLiteral("一郎"));
    auto watcher = Join(port + 1, QStringLiteral("観客"));
    ASSERT_TRUE(player && watcher);
    server.process.terminate();
    ASSERT_TRUE(server.process.waitForFinished(5000));
    EXPECT_EQ(server.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.process.exitCode(), 0);
    for (WirePeer* peer : {player.get(), watcher.get()}) {
        EXPECT_TRUE(peer->WaitReceived(Wire(QStringLiteral(" <中継:回線を切断します\r\n"))));
        EXPECT_TRUE(peer->WaitDisconnected());
    }
    EXPECT_TRUE(server.Output().contains(QStringLiteral("中継:回線を切断します")));
}

TEST(RelayServer, TakesTheNextTwoPlayersAfterAGame)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    RelayProcess& server = *running;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        auto first = Join(port, QStringLiteral("先手"));
        auto second = first ? Join(port, QStringLiteral("後手")) : nullptr;
        ASSERT_TRUE(second);
        first->Send(Wire(QStringLiteral(" <先手:よろしく\r\n")));
        ASSERT_TRUE(second->WaitReceived(Wire(QStringLiteral(" <先手:よろしく\r\n"))));
        EXPECT_FALSE(first->Received.contains(">NOBATTLE") || second->Received.contains(">NOBATTLE"));
        first->CloseInOrder();
        second->CloseInOrder();
        // The last one gone, a fresh session waits.
        ASSERT_TRUE(server.WaitOutput(QStringLiteral("中継:回線を接続します"), game + 2)) << server.Output().toStdString();
    }
}

// Two players put down their first cards, both field number 0; a spectator of ours and one on
// the wire join late and see both players' cards apart, and both players' counts at once.
TEST(RelayServer, ALateSpectatorSeesBothPlayersCardsAndCounts)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    SeatedPair pair;
    ASSERT_TRUE(pair.Seat(port));
    ASSERT_TRUE(pair.PutATokenEach(2, 5));

    NetProgram watcher(QStringLiteral("観客"));
    ASSERT_TRUE(watcher.Join(port, ModeSpectator));
    auto late = ConnectTo(port + 1);
    ASSERT_TRUE(late && late->WaitReceived(">NOBATTLE\r\n"));
    ASSERT_TRUE(WaitUntil([&] { return watcher.CardsInUse() == 2; }));
    ASSERT_TRUE(watcher.FindCard(GhostCard) && watcher.FindCard(MonsterCard));
    EXPECT_EQ(watcher.FindCard(GhostCard)->Side, 0) << "the first player's card, as its relayed lines";
    EXPECT_EQ(watcher.FindCard(MonsterCard)->Side, 1);
    ASSERT_TRUE(WaitUntil([&] { return !watcher.ui.Counts.isEmpty() && !watcher.ui.PeerCounts.isEmpty(); }));
    EXPECT_EQ(watcher.ui.Counts.last(), QStringLiteral("自分手札:0/デッキ:0/TMP:0/勝利点:2"));
    EXPECT_EQ(watcher.ui.PeerCounts.last(), QStringLiteral("相手手札:0/デッキ:0/TMP:0/勝利点:5"));
    // On the wire: the first player's card and counts as its relayed lines, the second's plain.
    EXPECT_EQ(LinesStarting(*late, "2>FLD,", "(0/0),NO,").value(0).split('(').last(), "0/0),NO,-1");
    EXPECT_EQ(LinesStarting(*late, ">FLD,", "(0/0),NO,").value(0).split('(').last(), "0/0),NO,-2");
    EXPECT_EQ(LinesStarting(*late, "2>DATA,").value(0), "2>DATA, 0,0,2,529,405,0");
    EXPECT_EQ(LinesStarting(*late, ">DATA,").value(1), ">DATA, 0,0,5,529,405,0");
}

// When both players have left and a spectator stayed, the next pair starts on an empty field,
// which the spectator is told of, and has a recording of its own.
TEST(RelayServer, TheNextPairStartsAfreshWhileASpectatorStays)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    RelayProcess& server = *running;
    auto stays = ConnectTo(port + 1);
    ASSERT_TRUE(stays && stays->WaitReceived(">NOBATTLE\r\n"));
    {
        SeatedPair pair;
        ASSERT_TRUE(pair.Seat(port));
        PutTokenOnField(pair.first.table, GhostCard);
        ASSERT_TRUE(Settle(pair.first, {&pair.second}));
        CloseSession(pair.first.table);
        CloseSession(pair.second.table);
        ASSERT_TRUE(server.WaitOutput(QStringLiteral("クライアント（二郎）が切断しました")));
    }
    stays->Clear();
    SeatedPair next;
    ASSERT_TRUE(next.Seat(port));
    ASSERT_TRUE(stays->WaitReceived(Wire(QStringLiteral(" <中継:新しい対戦を始めます\r\n")))) << server.Output().toStdString();
    EXPECT_TRUE(stays->Received.contains(">FDCLR\r\n"));
    ASSERT_TRUE(Settle(next.second, {&next.first}));
    EXPECT_EQ(next.first.CardsInUse(), 0) << "no card of the previous pair";
    EXPECT_EQ(next.second.CardsInUse(), 0);
    EXPECT_EQ(server.Recordings().size(), 2) << server.Recordings().join(u' ').toStdString();
}

// Connections come and go on both ports (port probes, health checks) beyond the most a server
// holds at a time, in a session no player has joined; players are still taken after them.
TEST(RelayServer, ConnectionNumbersNeverRunOut)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    RelayProcess& server = *running;
    for (int visit = 0; visit < LastConnection + 100; ++visit) {
        auto probe = ConnectTo(port + (visit % 3 == 0 ? 0 : 1));
        ASSERT_TRUE(probe) << visit;
        ASSERT_TRUE(probe->WaitReceived(">FDCLR")) << visit;
        probe->CloseInOrder();
        ASSERT_TRUE(probe->WaitDisconnected()) << visit;
    }
    SeatedPair pair;
    ASSERT_TRUE(pair.Seat(port)) << server.Output().toStdString();
    EXPECT_FALSE(pair.first.table.Watching || pair.second.table.Watching);
    EXPECT_FALSE(server.Output().contains(QStringLiteral("断っています")));
    // Nothing was played by the probes: no recording but the pair's.
    ASSERT_TRUE(Settle(pair.first, {&pair.second}));
    EXPECT_EQ(server.Recordings().size(), 1);
}

// Idle connections on the game port (port probes, a client that never speaks) take no seat:
// the players who join after them play, and are not told to watch.
TEST(RelayServer, IdleGamePortConnectionsTakeNoSeat)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    auto idle1 = ConnectTo(port);
    auto idle2 = ConnectTo(port);
    ASSERT_TRUE(idle1 && idle2 && idle1->WaitReceived(">FDCLR") && idle2->WaitReceived(">FDCLR"));
    idle2->Send("half a li");
    SeatedPair pair;
    ASSERT_TRUE(pair.Seat(port));
    ASSERT_TRUE(Settle(pair.first, {&pair.second}));
    EXPECT_FALSE(pair.first.table.Watching || pair.second.table.Watching);
    // A third player is told to watch.
    NetProgram third(QStringLiteral("三郎"));
    ASSERT_TRUE(third.Join(port, ModePlayer));
    EXPECT_TRUE(WaitUntil([&] { return third.table.Watching; }));
}

// Whatever sessions and games come and go, the server keeps one upkeep timer, ticking as any
// host's does: every 3 s.
TEST(RelayServer, KeepsOneUpkeepTimerTickingAsAHostDoes)
{
    int port = 0;
    const auto running = StartRelay(port);
    ASSERT_TRUE(running);
    RelayProcess& server = *running;
    for (int game = 0; game < 3; ++game) {
        SeatedPair pair;
        ASSERT_TRUE(pair.Seat(port));
        pair.early->CloseInOrder();
        CloseSession(pair.first.table);
        CloseSession(pair.second.table);
        ASSERT_TRUE(server.WaitOutput(QStringLiteral("中継:回線を接続します"), game + 2)) << server.Output().toStdString();
    }
    // A line of the last game that broke rather than closed is let go at the next tick, whose
    // close handling pings once more: measured after it.
    RunEvents(3500);
    auto spectator = ConnectTo(port + 1);
    ASSERT_TRUE(spectator && spectator->WaitReceived(">NOBATTLE\r\n"));
    // When each keep-alive arrives: one timer gives them 3 s apart, never two at a time.
    spectator->Clear();
    QElapsedTimer clock;
    clock.start();
    QList<qint64> arrivals;
    while (arrivals.size() < 4 && clock.elapsed() < 20000) {
        const qsizetype seen = spectator->Received.count(">HostPing\r\n");
        WaitUntil([&] { return spectator->Received.count(">HostPing\r\n") > seen; }, 200);
        for (qsizetype n = seen; n < spectator->Received.count(">HostPing\r\n"); ++n)
            arrivals << clock.elapsed();
    }
    ASSERT_EQ(arrivals.size(), 4);
    for (qsizetype i = 1; i < arrivals.size(); ++i) {
        EXPECT_GT(arrivals[i] - arrivals[i - 1], 2000) << i;
        EXPECT_LT(arrivals[i] - arrivals[i - 1], 4500) << i;
    }
}

// A recording that stops fitting on its disk is said once, on standard error and in the log,
// and the game goes on.
TEST(RelayServer, AFullDiskEndsTheRecordingWithAWordAndTheGameGoesOn)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    QProcess probe;
    if (unshare.isEmpty() || (probe.start(unshare, {QStringLiteral("-Urm"), QStringLiteral("true")}), !probe.waitForFinished(5000))
        || probe.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace of our own here";
    // replay/ is a tmpfs of 16 KiB, seen only by the server.
    const QString mount = QStringLiteral("mkdir -p \"$OVW32_HOME/replay\" && mount -t tmpfs -o size=16k tmpfs \"$OVW32_HOME/replay\" && exec \"$@\"");
    int port = 0;
    const auto running = StartRelay(port, {unshare, QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), mount, QStringLiteral("sh")});
    ASSERT_TRUE(running);
    RelayProcess& server = *running;
    SeatedPair pair;
    ASSERT_TRUE(pair.Seat(port));
    const QString remark = QStringLiteral("発言「%1」").arg(QString(200, u'長'));
    for (int i = 0; i < 80; ++i)
        Announce(pair.first.table, remark);
    ASSERT_TRUE(Settle(pair.first, {&pair.second}));
    ASSERT_TRUE(WaitUntil([&] { return server.Errors().contains(QStringLiteral("書き込めない")); }, 5000)) << server.Errors().toStdString();
    EXPECT_EQ(server.Errors().count(QStringLiteral("書き込めない")), 1);
    EXPECT_TRUE(server.Output().contains(QStringLiteral("書き込めない")));
    Announce(pair.second.table, QStringLiteral("まだ続きます"));
    EXPECT_TRUE(pair.first.WaitLogged(Said(QStringLiteral("二郎"), QStringLiteral("まだ続きます"))));
}

// Pages in real browsers (Chromium, and Firefox when it is there), one of each opened before the
// game and one opened late, show the cards where a spectator of ours has them, both counts, the log
// so far and who is connected.
TEST(RelayServer, PagesInABrowserShowWhatASpectatorOfOursShows)
{
    if (BrowserPage::Chromium().isEmpty())
        GTEST_SKIP() << "no chromium to open the page in";
    std::vector<Browser> browsers{Browser::Chromium};
    if (!BrowserPage::Program(Browser::Firefox).isEmpty())
        browsers.push_back(Browser::Firefox);
    const int webPort = FreePortPair();
    int port = 0;
    const auto running = StartRelay(port, {}, {QStringLiteral("--web"), QString::number(webPort)});
    ASSERT_TRUE(running);
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(webPort);
    // Each browser's page opened before the game, then its late one.
    std::vector<std::pair<std::string, std::unique_ptr<BrowserPage>>> pages;
    for (const Browser browser : browsers) {
        auto early = std::make_unique<BrowserPage>(address, 1000, 700, browser);
        ASSERT_TRUE(early->Open()) << early->Trouble().toStdString();
        ASSERT_TRUE(early->WaitFor(QStringLiteral("document.getElementById('state').textContent === '観戦中'"))) << BrowserPage::Name(browser);
        pages.emplace_back(std::string(BrowserPage::Name(browser)) + " early", std::move(early));
    }

    SeatedPair pair;
    ASSERT_TRUE(pair.Seat(port));
    ASSERT_TRUE(pair.PutATokenEach(3, 4));
    NetProgram watcher(QStringLiteral("観客"));
    ASSERT_TRUE(watcher.Join(port, ModeSpectator));
    ASSERT_TRUE(WaitUntil([&] { return watcher.CardsInUse() == 2 && !watcher.ui.Counts.isEmpty() && !watcher.ui.PeerCounts.isEmpty(); }));
    for (const Browser browser : browsers) {
        auto late = std::make_unique<BrowserPage>(address, 1000, 700, browser);
        ASSERT_TRUE(late->Open()) << late->Trouble().toStdString();
        pages.emplace_back(std::string(BrowserPage::Name(browser)) + " late", std::move(late));
    }

    const QString cards = PageCardsOf(watcher.table.Field);
    // What the page shows, read from the page itself.
    const QString shown = QStringLiteral(
        "JSON.stringify({cards: document.getElementById('field').dataset.cards,"
        " own: document.getElementById('own-counts').textContent,"
        " peer: document.getElementById('peer-counts').textContent,"
        " log: document.getElementById('log').textContent, people: document.getElementById('people').textContent})");
    const QString expected = QStringLiteral(
        "(() => { const s = %1; return s.cards === %2 && s.own === %3 && s.peer === %4 && s.log.includes('一郎')"
        " && s.people === '一郎、二郎、観客'; })()")
        .arg(QStringLiteral("JSON.parse(%1)").arg(shown), JsString(cards), JsString(watcher.ui.Counts.last()), JsString(watcher.ui.PeerCounts.last()));
    for (const auto& [what, page] : pages)
        EXPECT_TRUE(page->WaitFor(expected)) << what << ": " << page->Evaluate(shown).toString().toStdString() << "\nexpected "
                                             << cards.toStdString();
}
