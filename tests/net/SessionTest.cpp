// Programs of one session in this process, talking over real sockets on 127.0.0.1: tables of
// ours, and plain sockets where the test plays a program of another make and the bytes matter.

#include "app/AppVersion.h"
#include "base/TickCount.h"
#include "field/FieldCommands.h"
#include "net/Connections.h"
#include "net/Dispatcher.h"
#include "log/GameLog.h"
#include "log/Sending.h"
#include "net/Upkeep.h"
#include "support/NetHarness.h"
#include "zones/DeckCommands.h"
#include "zones/Drops.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// Expected right after the snapshot sent to the first player the host accepts.
const QByteArray kHostPing = QByteArrayLiteral(">HostPing\r\n");
// Tells a connection to watch. It follows the snapshot for spectators and for game-port players
// beyond the seats in relay mode.
const QByteArray kNoBattle = QByteArrayLiteral(">NOBATTLE\r\n");
// A host's snapshot of an empty field with empty piles.
const QByteArray kEmptySnapshot = QByteArrayLiteral(">FDCLR\r\n>DATA, 0,0,0,529,405\r\n");

// Makes an in-use field card. Numbers are cast to int16_t because those FieldCard fields are 16
// bits wide. Damage and the doubled flag default to 0 and false.
FieldCard Card(int cardNo, int fieldNo, int side, int x, int y, const QString& comment = {}, const QString& comment2 = {},
               int damage = 0, bool doubled = false)
{
    FieldCard card;
    card.InUse = true;
    card.CardNo = std::int16_t(cardNo);
    card.FieldNo = std::int16_t(fieldNo);
    card.Side = std::int16_t(side);
    card.X = x;
    card.Y = y;
    card.Comment = comment;
    card.Comment2 = comment2;
    card.Damage = std::int16_t(damage);
    card.SpiritDoubled = doubled;
    return card;
}

void SetPile(Pile& pile, const QList<int>& cards) { TableFixture::SetPile(pile, cards); }
QList<int> PileCards(const Pile& pile) { return TableFixture::Cards(pile); }

// A raw peer's line that tells the test everything before it has been handled by the host.
bool SettleWire(WirePeer& peer, NetProgram& host, const QString& nickname)
{
    // The counter makes every marker text unique, so a wait can never match a marker from an
    // earlier call.
    static int serial = 0;
    const QString text = QStringLiteral("印%1").arg(++serial);
    peer.Send(Wire(QStringLiteral(" <") + nickname + u':' + text + QStringLiteral("\r\n")));
    // Handling one connection's lines in order means that, once the marker is logged, everything
    // the peer sent before it has been handled.
    return host.WaitLogged(Said(nickname, text));
}

// A raw peer that joined the host's game port and named itself.
std::unique_ptr<WirePeer> JoinWire(NetProgram& host, int port, const QString& nickname, bool spectatorPort = false)
{
    auto peer = std::make_unique<WirePeer>();
    // The new connection is expected to take the number after the current count, so this assumes
    // no other connection arrives at the same time.
    const int before = host.table.Net.ConnCount;
    // The spectator port is always the game port plus one.
    if (!peer->Connect(spectatorPort ? port + 1 : port))
        return nullptr;
    if (!WaitUntil([&] { return host.table.Net.ConnCount > before; }))
        return nullptr;
    // The host's connection number for this peer, used to read back the name it stored.
    const int number = host.table.Net.ConnCount;
    peer->Send(Wire(QStringLiteral(">NAME,") + nickname + QStringLiteral("\r\n")));
    // Joining counts as done only once the host holds the name, not when the socket connects.
    if (!WaitUntil([&] { return host.table.Net.Conn(number).PeerName == nickname; }))
        return nullptr;
    return peer;
}

// Everything the host sent or passed on so far has reached the peers, and they forget it: the
// host announces a remark of its own, which goes out behind every earlier line.
bool Quiet(NetProgram& host, std::initializer_list<WirePeer*> peers)
{
    static int serial = 0;
    const QString text = QStringLiteral("静%1").arg(++serial);
    // The host's own remark goes out in code page 932 with its nickname, exactly as it is put on
    // the wire.
    const QByteArray marker = Wire(QStringLiteral(" <") + host.table.View.Nickname + u':' + text + QStringLiteral("\r\n"));
    Announce(host.table, text);
    for (WirePeer* peer : peers) {
        qsizetype end = -1;
        const bool arrived = WaitUntil([&] {
            const qsizetype at = peer->Received.indexOf(marker);
            if (at < 0)
                return false;
            end = at + marker.size();
            // A host that plays follows its remark with its status line.
            if (host.table.Watching)
                return true;
            // A playing host's status line follows the marker; the skip must reach past its CR LF,
            // or the line would show up in the next comparison.
            const qsizetype status = peer->Received.indexOf("\r\n", end);
            if (status < 0)
                return false;
            end = status + 2;
            return true;
        });
        if (!arrived)
            return false;
        // Drops everything up to and including the marker and status, so later checks of Received
        // see only new bytes.
        peer->Received = peer->Received.mid(end);
    }
    return true;
}

// Matches a whole log line: the seconds come as digits with an optional fraction, then CR LF.
const QRegularExpression kPingResult(QStringLiteral("^Ｐｉｎｇが帰ってきました。所要時間は[0-9]+(\\.[0-9]+)?秒です\r\n$"));

// Counts the timed ping results in the program's log, so a second answer to one ping would show as
// 2.
int PingResults(const NetProgram& program)
{
    int count = 0;
    for (const QString& line : program.Log())
        count += kPingResult.match(line).hasMatch() ? 1 : 0;
    return count;
}

// A host and a player joined to it.
struct HostAndPlayerPair {
    NetProgram host{QStringLiteral("花子")};
    NetProgram player{QStringLiteral("太郎")};
    int port = 0;

    bool Start()
    {
        // Host() returns 0 when it could not listen.
        port = host.Host();
        // The connection list shows the player as "*太郎", the asterisk marking the opponent;
        // waiting for it means the host has taken the name.
        return port != 0 && player.Join(port, ModePlayer)
               && WaitUntil([&] { return host.ui.ConnectionList == QStringList{QStringLiteral("*太郎")}; });
    }
};

// A host of ours with a wire player 甲 and a wire spectator, both joined and past the greetings.
struct HostWithWirePeers {
    NetProgram host{QStringLiteral("花子")};
    std::unique_ptr<WirePeer> player;
    std::unique_ptr<WirePeer> spectator;

    bool Start()
    {
        const int port = host.Host();
        if (port == 0)
            return false;
        player = JoinWire(host, port, QStringLiteral("甲"));
        // The spectator joins only if the player did, so a failed start leaves a null pointer
        // instead of a half-built game.
        spectator = player ? JoinWire(host, port, QStringLiteral("観客"), true) : nullptr;
        // Quiet clears the greetings from both peers, so each test reads only its own traffic.
        return spectator && Quiet(host, {player.get(), spectator.get()});
    }
};

// A player of ours on the line to a host of another make that the test plays.
struct PlayerOfWireHost {
    WireHost host;
    NetProgram player{QStringLiteral("太郎")};

    // WaitForPeers(1) makes sure the wire host has accepted the player before the test sends
    // anything.
    bool Start() { return player.Join(host.Port(), ModePlayer) && host.WaitForPeers(1); }
};

} // namespace

// --- Joining -------------------------------------------------------------------------------

TEST(Joining, TheJoiningProgramSendsItsLogLineStatusAndName)
{
    for (const SessionMode mode : {ModePlayer, ModeSpectator}) {
        SCOPED_TRACE(mode == ModePlayer ? "player" : "spectator");
        WireHost host;
        NetProgram joining(QStringLiteral("太郎"));
        // Hand 2, deck 3, temp 1 and 2 victory points make the status line ">DATA,
        // 2,3,2,529,405,1": hand, deck, points, width, height, temp.
        SetPile(joining.table.Zones.HandPile, {Dragon, Sword});
        SetPile(joining.table.Zones.DeckPile, {Flash, Kingdom, Dragon});
        SetPile(joining.table.Zones.TempPile, {Sword});
        joining.table.VictoryPoints = 2;
        ASSERT_TRUE(joining.Join(host.Port(), mode));
        ASSERT_TRUE(host.WaitForPeers(1));
        // The accepted socket's local port shows which port the joiner chose: the game port for a
        // player, the one after it for a spectator.
        EXPECT_EQ(host.Peer(0).Socket().localPort(), host.Port() + (mode == ModeSpectator ? 1 : 0));

        const QByteArray expected =
            Wire(QStringLiteral(" <太郎:***太郎がホストに接続しました（本体バージョン：0.9.96／カードテキストバージョン：テスト版）\r\n"
                                ">DATA, 2,3,2,529,405,1\r\n"
                                ">NAME,太郎\r\n"));
        // Waits for the expected length, then runs events a while longer, so any extra bytes would
        // spoil the comparison.
        WaitUntil([&] { return host.Peer(0).Received.size() >= expected.size(); });
        RunEvents(100);
        EXPECT_EQ(host.Peer(0).Received, expected);
        EXPECT_EQ(joining.table.Net.Role, RoleClient);
        // The joining program logs its "connecting" line and the connected line it sent.
        EXPECT_EQ(joining.Log(), (QStringList{Said(QStringLiteral("太郎"), QStringLiteral("回線を接続します")),
                                              Said(QStringLiteral("太郎"), QStringLiteral("***太郎がホストに接続しました（本体バージョン：0.9.96／カードテキストバージョン：テスト版）"))}));
    }
}

// In the snapshot, slot 0 (side 0) goes with token 0 and slot 1 (side 1) with -1. Slot 3's
// face-down card goes as NO 9999 with token 0. A doubled card sends X2 -1, any other card 0.
TEST(Joining, TheHostSendsItsSnapshotByteForByte)
{
    // A player's snapshot names every card by the host's field number with a side token: -1 for
    // the other side's cards, 0 for the host's own; a face-down card's identity stays hidden. A
    // spectator gets the other side's cards as the relay passes on that player's lines, with the
    // prefix "2", so numbers the two sides share stay apart.
    const QByteArray snapshot = Wire(QStringLiteral(
        ">FDCLR\r\n"
        ">DATA, 1,2,3,529,405\r\n"
        ">FLD,0(0/0),VIEW,-1\r\n>FLD,0(0/0),NO,12\r\n>FLD,0(0/0),X,150\r\n>FLD,0(0/0),Y,200\r\n"
        ">FLD,0(0/0),TEXT,消耗\r\n>FLD,0(0/0),TEX2,\r\n>FLD,0(0/0),DMG,2\r\n>FLD,0(0/0),X2,0\r\n"
        ">FLD,1(0/-1),VIEW,-1\r\n>FLD,1(0/-1),NO,34\r\n>FLD,1(0/-1),X,300\r\n>FLD,1(0/-1),Y,120\r\n"
        ">FLD,1(0/-1),TEXT,\r\n>FLD,1(0/-1),TEX2,能力使用\r\n>FLD,1(0/-1),DMG,0\r\n>FLD,1(0/-1),X2,-1\r\n"
        ">FLD,3(1/0),VIEW,-1\r\n>FLD,3(1/0),NO,9999\r\n>FLD,3(1/0),X,40\r\n>FLD,3(1/0),Y,50\r\n"
        ">FLD,3(1/0),TEXT,a,b/c\r\n>FLD,3(1/0),TEX2,\r\n>FLD,3(1/0),DMG,0\r\n>FLD,3(1/0),X2,0\r\n"));
    QByteArray watched = snapshot;
    // Every line of slot 1, the only card with token -1, is rewritten for a spectator: prefix "2"
    // and token 0.
    watched.replace(">FLD,1(0/-1)", "2>FLD,1(0/0)");
    const struct {
        const char* name;
        bool spectatorPort;
        QByteArray expected;
    } cases[] = {
        // The first player is told nothing more; the upkeep tick after its acceptance pings it.
        {"game port", false, snapshot + kHostPing},
        // A spectator gets the session's log so far after being told to watch.
        {"spectator port", true,
         watched + kNoBattle + Wire(QStringLiteral(" <――これまでの記録（1行）――\r\n <花子:回線を接続します\r\n <――ここまで――\r\n"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetProgram host(QStringLiteral("花子"));
        host.table.Field[0] = Card(Dragon, 0, 0, 150, 200, QStringLiteral("消耗"), {}, 2);
        host.table.Field[1] = Card(Sword, 0, 1, 300, 120, {}, QStringLiteral("能力使用"), 0, true);
        host.table.Field[3] = Card(FaceDownBase + Kingdom, 1, -1, 40, 50, QStringLiteral("a,b/c"));
        SetPile(host.table.Zones.HandPile, {Dragon});
        SetPile(host.table.Zones.DeckPile, {Sword, Flash});
        SetPile(host.table.Zones.TempPile, {Flash});
        host.table.VictoryPoints = 3;
        const int port = host.Host();
        ASSERT_NE(port, 0);

        WirePeer peer;
        ASSERT_TRUE(peer.Connect(c.spectatorPort ? port + 1 : port));
        // Waiting for the expected size and then a little more shows whether anything beyond the
        // expected bytes arrives.
        WaitUntil([&] { return peer.Received.size() >= c.expected.size(); });
        RunEvents(100);
        EXPECT_EQ(peer.Received, c.expected);
    }
}

TEST(Joining, APlayerHoldsTheSnapshotAsTheHostsCardsAndCounts)
{
    NetProgram host(QStringLiteral("花子"));
    host.table.Field[0] = Card(Dragon, 0, 0, 150, 200, QStringLiteral("消耗"), {}, 2);
    host.table.Field[2] = Card(FaceDownBase + Kingdom, 1, -1, 40, 50, QStringLiteral("a,b/c"), {}, 0, true);
    SetPile(host.table.Zones.HandPile, {Dragon, Sword});
    host.table.VictoryPoints = 1;
    host.table.View.SmallCards = true;
    const int port = host.Host();
    ASSERT_NE(port, 0);

    NetProgram player(QStringLiteral("太郎"));
    // The snapshot begins with a field clear, so this leftover card must be gone afterwards.
    player.table.Field[0] = Card(Flash, 0, 0, 1, 1); // left over from an earlier game
    ASSERT_TRUE(player.Join(port, ModePlayer));
    // Two cards in use and one of them unknown face-down means both card snapshot blocks have been
    // applied.
    ASSERT_TRUE(WaitUntil([&] { return player.CardsInUse() == 2 && player.FindCard(UnknownFaceDown); }));
    RunEvents(50);

    EXPECT_EQ(player.FindCard(Flash), nullptr);
    const FieldCard* dragon = player.FindCard(Dragon);
    ASSERT_NE(dragon, nullptr);
    // From the player's side the host's cards are side 1, the other side.
    EXPECT_EQ(dragon->Side, 1);
    EXPECT_EQ(dragon->FieldNo, 0);
    EXPECT_EQ(dragon->X, 150);
    EXPECT_EQ(dragon->Y, 200);
    // Comments arrive without the line end.
    EXPECT_EQ(dragon->Comment, QStringLiteral("消耗"));
    EXPECT_EQ(dragon->Damage, 2);
    const FieldCard* hidden = player.FindCard(UnknownFaceDown);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->Side, 1);
    EXPECT_EQ(hidden->FieldNo, 1);
    EXPECT_EQ(hidden->Comment, QStringLiteral("a,b/c"));
    EXPECT_TRUE(hidden->SpiritDoubled);

    ASSERT_FALSE(player.ui.PeerCounts.isEmpty());
    // Counts come from the host's status line: hand 2, deck 0, temp 0, 1 victory point.
    EXPECT_EQ(player.ui.PeerCounts.last(), QStringLiteral("相手手札:2/デッキ:0/TMP:0/勝利点:1"));
    // Small cards: the host's field size goes out at full size, 1.5 times the shown one.
    EXPECT_EQ(player.table.PeerFieldWidth, 794);
    EXPECT_EQ(player.table.PeerFieldHeight, 608);
}

// A game-port connection sits down with its first complete line, not when it connects: idle
// ones (port probes, a peer trickling bytes that never end a line) take no seat and are let go
// without a word once the wait for their joining lines is over.
TEST(Joining, AGamePortConnectionSitsDownWithItsJoiningLines)
{
    NetProgram host(QStringLiteral("花子"));
    // A short wait for joining lines, so idle connections are let go soon after the trickle below
    // ends.
    host.table.Net.JoinWaitMs = 300;
    // Relay mode: the host watches, and the first two game-port players take the two seats.
    const int port = host.Host(true);
    ASSERT_NE(port, 0);
    WirePeer idle;
    WirePeer trickling;
    ASSERT_TRUE(idle.Connect(port) && trickling.Connect(port));
    // The two silent connections have numbers 1 and 2 but no seat.
    ASSERT_TRUE(WaitUntil([&] { return host.table.Net.ConnCount == 2; }));
    auto first = JoinWire(host, port, QStringLiteral("一郎"));
    auto second = JoinWire(host, port, QStringLiteral("二郎"));
    ASSERT_TRUE(first && second);
    // Seats go by first complete line, so the first named player is connection 3 and the second is
    // connection 4.
    EXPECT_EQ(host.table.Net.FirstPlayer, 3);
    EXPECT_EQ(host.table.Net.SecondPlayer, 4);
    // Both joiners got seats, so neither is told to watch.
    EXPECT_FALSE(first->Received.contains(">NOBATTLE") || second->Received.contains(">NOBATTLE"));
    // Five bytes over about half a second, longer than JoinWaitMs, and never a line end.
    for (int i = 0; i < 5; ++i) {
        trickling.Send("x");
        RunEvents(100);
    }
    // The tick is where connections past their join wait are let go.
    UpkeepTick(host.table);
    EXPECT_TRUE(idle.WaitDisconnected());
    EXPECT_TRUE(trickling.WaitDisconnected());
    EXPECT_EQ(host.table.Net.PeerClosed(3), 0);
    EXPECT_EQ(host.table.Net.PeerClosed(4), 0);
    // Neither connection named itself, and no disconnect line with an empty name may appear.
    EXPECT_EQ(host.CountLogged(Said(QStringLiteral("花子"), QStringLiteral("クライアント（）が切断しました"))), 0);
    EXPECT_EQ(host.ui.ConnectionList, (QStringList{QStringLiteral("*一郎"), QStringLiteral("+二郎")}));
}

TEST(Joining, ASpectatorIsToldToWatch)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    NetProgram spectator(QStringLiteral("観客"));
    ASSERT_TRUE(spectator.Join(port, ModeSpectator));
    ASSERT_TRUE(WaitUntil([&] { return spectator.table.Watching; }));
    EXPECT_TRUE(spectator.ui.Watching);
    EXPECT_EQ(spectator.CountLogged(Said(QStringLiteral("観客"), QStringLiteral("観戦モードで接続しました"))), 1);
    ASSERT_TRUE(WaitUntil([&] { return host.ui.ConnectionList == QStringList{QStringLiteral("観客")}; }));
    EXPECT_TRUE(host.ui.ConnectionListShown);
    // A spectator takes no seat, so there is still no first player.
    EXPECT_EQ(host.table.Net.FirstPlayer, -1);
    // A host that is not relaying plays; only the spectator watches.
    EXPECT_FALSE(host.table.Watching);
}

// The log lines that came to a peer between the history's frame lines, framing included.
QByteArray HistoryOf(const QByteArray& received)
{
    const qsizetype start = received.indexOf(Wire(QStringLiteral(" <――これまでの記録")));
    const QByteArray end = Wire(QStringLiteral(" <――ここまで――\r\n"));
    // A missing start would give -1; starting the search at 0 instead keeps indexOf's origin
    // valid, and the check below then returns empty.
    const qsizetype stop = received.indexOf(end, std::max<qsizetype>(start, 0));
    return start < 0 || stop < 0 ? QByteArray() : received.mid(start, stop + end.size() - start);
}

TEST(Joining, ALateSpectatorGetsTheLogSoFarAndAPlayerNone)
{
    NetProgram host(QStringLiteral("花子"));
    // Relay mode, so the third game-port joiner is told to watch and gets the history.
    const int port = host.Host(true);
    ASSERT_NE(port, 0);
    auto first = JoinWire(host, port, QStringLiteral("一郎"));
    ASSERT_TRUE(first);
    first->Send(Wire(QStringLiteral(" <一郎:発言「よろしく」\r\n")));
    ASSERT_TRUE(host.WaitLogged(QStringLiteral("一郎:発言「よろしく」\r\n")));
    Announce(host.table, QStringLiteral("ダイスを振りました（3）"));
    // A note of the host's own never went out: a spectator does not get it either. Its answer to
    // a look into its trash went out to everyone: it is in the log so far.
    WriteLogLine(host.table, QStringLiteral("Ｐｉｎｇが帰ってきました\r\n"), true);
    SetPile(host.table.Zones.TrashPile, {Dragon});
    // The host answers a trash request with a listing to everyone, and that listing becomes part
    // of the history.
    first->Send(">DUST\r\n");
    ASSERT_TRUE(first->WaitReceived(Wire(QStringLiteral(" <相手のゴミ箱は以上です\r\n"))));
    auto second = JoinWire(host, port, QStringLiteral("二郎"));
    auto late = JoinWire(host, port, QStringLiteral("三郎"));
    auto watcher = JoinWire(host, port, QStringLiteral("四郎"), true);
    ASSERT_TRUE(second && late && watcher);
    const QByteArray end = Wire(QStringLiteral(" <――ここまで――\r\n"));
    ASSERT_TRUE(late->WaitReceived(end) && watcher->WaitReceived(end));
    RunEvents(50);

    // Six lines: the host's connect line, the remark, the dice roll and the three lines of the
    // trash listing. The ping note is left out because it never went on the wire.
    const QByteArray sofar = Wire(QStringLiteral(" <――これまでの記録（6行）――\r\n"
                                                 " <花子:回線を接続します\r\n"
                                                 " <一郎:発言「よろしく」\r\n"
                                                 " <花子:ダイスを振りました（3）\r\n"
                                                 " <相手のゴミ箱を見ます\r\n"
                                                 " <>赤い竜\r\n"
                                                 " <相手のゴミ箱は以上です\r\n"
                                                 " <――ここまで――\r\n"));
    EXPECT_EQ(HistoryOf(late->Received), sofar) << "told to watch on the game port";
    // The history follows the order to watch directly.
    EXPECT_TRUE(late->Received.contains(kNoBattle + sofar));
    EXPECT_EQ(HistoryOf(watcher->Received), sofar);
    EXPECT_TRUE(watcher->Received.contains(kNoBattle + sofar));
    // Seated players get no history.
    EXPECT_EQ(HistoryOf(first->Received), QByteArray());
    EXPECT_EQ(HistoryOf(second->Received), QByteArray());

    // A spectator of ours shows them as log lines.
    NetProgram spectator(QStringLiteral("観客"));
    ASSERT_TRUE(spectator.Join(port, ModeSpectator));
    ASSERT_TRUE(spectator.WaitLogged(QStringLiteral("――ここまで――\r\n")));
    EXPECT_EQ(spectator.CountLogged(QStringLiteral("一郎:発言「よろしく」\r\n")), 1);

    // A new session starts empty.
    CloseSession(host.table);
    ASSERT_NE(host.Host(), 0);
    // The port is read back from the sockets, since this test kept no port for the second session.
    auto next = JoinWire(host, host.table.Sockets->GamePort(), QStringLiteral("五郎"), true);
    ASSERT_TRUE(next && next->WaitReceived(end));
    EXPECT_EQ(HistoryOf(next->Received),
              Wire(QStringLiteral(" <――これまでの記録（1行）――\r\n <花子:回線を接続します\r\n <――ここまで――\r\n")));
}

// --- Field actions and relay ----------------------------------------------------------------

TEST(FieldActions, ReachTheHostAndTheSpectatorWithTheRightSides)
{
    NetProgram host(QStringLiteral("花子"));
    NetProgram player(QStringLiteral("太郎"));
    NetProgram spectator(QStringLiteral("観客"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(player.Join(port, ModePlayer));
    ASSERT_TRUE(spectator.Join(port, ModeSpectator));
    ASSERT_TRUE(WaitUntil([&] { return spectator.table.Watching && host.ui.ConnectionList.size() == 2; }));
    SetPile(player.table.Zones.HandPile, {Dragon, Sword});

    // The player puts a token down and exhausts it; the exhausted card's comment reads 消耗.
    PutTokenOnField(player.table, GhostCard);
    ExhaustCard(player.table);
    ASSERT_TRUE(Settle(player, {&host, &spectator}));
    for (NetProgram* other : {&host, &spectator}) {
        ASSERT_NE(other->FindCard(GhostCard), nullptr);
        EXPECT_EQ(other->FindCard(GhostCard)->Comment, QStringLiteral("消耗"));
    }
    RecoverCard(player.table);
    ASSERT_TRUE(Settle(player, {&host, &spectator}));
    for (NetProgram* other : {&host, &spectator})
        EXPECT_EQ(other->FindCard(GhostCard)->Comment, QString());
    ExhaustCard(player.table);
    ASSERT_TRUE(Settle(player, {&host, &spectator}));
    PutTokenOnField(host.table, MonsterCard);
    ASSERT_TRUE(Settle(host, {&player, &spectator}));

    // The host holds the player's card as the other side's, the player the host's.
    const FieldCard* ghost = host.FindCard(GhostCard);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Side, 1);
    EXPECT_EQ(ghost->X, 100);
    ASSERT_NE(player.FindCard(MonsterCard), nullptr);
    EXPECT_EQ(player.FindCard(MonsterCard)->Side, 1);
    // A program's own card has side 0, or -1 while it is selected, so either value passes.
    EXPECT_LE(player.FindCard(GhostCard)->Side, 0);
    EXPECT_LE(host.FindCard(MonsterCard)->Side, 0);

    // The spectator gets the player's lines with the prefix "2" and holds those cards as side 0,
    // the host's as side 1.
    const FieldCard* watchedGhost = spectator.FindCard(GhostCard);
    ASSERT_NE(watchedGhost, nullptr);
    EXPECT_EQ(watchedGhost->Side, 0);
    ASSERT_NE(spectator.FindCard(MonsterCard), nullptr);
    EXPECT_EQ(spectator.FindCard(MonsterCard)->Side, 1);
    // Exactly the ghost and the monster: no duplicates from the relayed lines.
    EXPECT_EQ(spectator.CardsInUse(), 2);
    EXPECT_EQ(host.CardsInUse(), 2);

    // Counts: the host shows the player's as the other side's; the spectator shows the prefixed
    // player's as its own caption and the host's as the other.
    ASSERT_FALSE(host.ui.PeerCounts.isEmpty());
    EXPECT_EQ(host.ui.PeerCounts.last(), QStringLiteral("相手手札:2/デッキ:0/TMP:0/勝利点:0"));
    ASSERT_FALSE(spectator.ui.Counts.isEmpty());
    // The player's hand of 2 shows as the spectator's own count, because the player's lines reach
    // it with "2".
    EXPECT_EQ(spectator.ui.Counts.last(), QStringLiteral("自分手札:2/デッキ:0/TMP:0/勝利点:0"));
    EXPECT_EQ(spectator.ui.PeerCounts.last(), QStringLiteral("相手手札:0/デッキ:0/TMP:0/勝利点:0"));
    EXPECT_EQ(spectator.CountLogged(Said(QStringLiteral("太郎"), QStringLiteral("[ゴースト]を場に出しました"))), 1);
}

TEST(Relay, PassesLinesOnButNeverBackToTheSender)
{
    HostWithWirePeers game;
    ASSERT_TRUE(game.Start());
    NetProgram& host = game.host;
    WirePeer* player = game.player.get();
    WirePeer* spectator = game.spectator.get();

    // One write holds a remark and a beep; both must reach the spectator marked with "2".
    player->Send(Wire(QStringLiteral(" <甲:発言「やあ」\r\n>BEEP\r\n")));
    ASSERT_TRUE(spectator->WaitReceived(">BEEP"));
    spectator->Send(Wire(QStringLiteral(" <観客:発言「どうも」\r\n")));
    ASSERT_TRUE(player->WaitReceived(Wire(QStringLiteral("どうも"))));
    // Settle has the host say a remark of its own; the text 合図 waited for below is that remark.
    ASSERT_TRUE(Settle(host, {}));
    ASSERT_TRUE(player->WaitReceived(Wire(QStringLiteral("合図"))));
    ASSERT_TRUE(spectator->WaitReceived(Wire(QStringLiteral("合図"))));
    RunEvents(50);

    // The player carries the mark: its lines reach others with "2"; the spectator's go plain.
    const QByteArray hostLines = player->Traffic().mid(player->Traffic().indexOf(Wire(QStringLiteral(" <花子:"))));
    // The player gets the spectator's remark but none of its own lines back.
    EXPECT_EQ(player->Traffic(), Wire(QStringLiteral(" <観客:発言「どうも」\r\n")) + hostLines);
    EXPECT_EQ(spectator->Traffic(), Wire(QStringLiteral("2 <甲:発言「やあ」\r\n2>BEEP\r\n")) + hostLines);
    EXPECT_TRUE(hostLines.startsWith(Wire(QStringLiteral(" <花子:合図"))));
    // The beep rang once on the host as well as being passed on.
    EXPECT_EQ(host.ui.Beeps, 1);
    EXPECT_EQ(host.CountLogged(QStringLiteral("甲:発言「やあ」\r\n")), 1);
    EXPECT_EQ(host.CountLogged(QStringLiteral("観客:発言「どうも」\r\n")), 1);
}

TEST(Relay, LinesOfOneReadGoOutInOrderAroundALineTheHostAnswers)
{
    HostWithWirePeers game;
    ASSERT_TRUE(game.Start());
    NetProgram& host = game.host;
    WirePeer* player = game.player.get();
    WirePeer* spectator = game.spectator.get();

    // Field and log lines, a ping the host answers, and more lines, in one write.
    player->Send(Wire(QStringLiteral(">FLD,1024(1),VIEW,-1\r\n <甲:一\r\n>PING\r\n>FLD,1024(1),X,5\r\n <甲:二\r\n")));
    ASSERT_TRUE(spectator->WaitReceived(Wire(QStringLiteral("二"))));
    ASSERT_TRUE(player->WaitReceived(">PINRET"));
    RunEvents(50);
    const QByteArray seen = spectator->Traffic();
    const qsizetype before = seen.indexOf(Wire(QStringLiteral("2>FLD,1024(1),VIEW,-1\r\n2 <甲:一\r\n")));
    const qsizetype after = seen.indexOf(Wire(QStringLiteral("2>PING\r\n2>FLD,1024(1),X,5\r\n2 <甲:二\r\n")));
    EXPECT_EQ(before, 0) << seen.toStdString();
    EXPECT_GT(after, before) << seen.toStdString();
    // The host's answer to the ping reaches everyone before the ping itself is passed on.
    EXPECT_EQ(seen.mid(before, after - before), Wire(QStringLiteral("2>FLD,1024(1),VIEW,-1\r\n2 <甲:一\r\n>PINRET\r\n")));
    bool moved = false;
    // The move to X 5 of field number 1 must have been applied by the host as well as relayed;
    // every slot from FirstSlot to InsertSlot is searched.
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        moved = moved || (host.table.Field[slot].InUse && host.table.Field[slot].FieldNo == 1 && host.table.Field[slot].X == 5);
    EXPECT_TRUE(moved);
}

TEST(Relay, InRelayModeTheHostWatchesTwoPlayers)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host(true);
    ASSERT_NE(port, 0);
    auto first = JoinWire(host, port, QStringLiteral("一郎"));
    auto second = JoinWire(host, port, QStringLiteral("二郎"));
    auto third = JoinWire(host, port, QStringLiteral("三郎"));
    auto watcher = JoinWire(host, port, QStringLiteral("四郎"), true);
    ASSERT_TRUE(first && second && third && watcher);

    // 一郎 and 二郎 hold the seats, "*" marking the first and "+" the second; 三郎 and the watcher are
    // plain.
    EXPECT_EQ(host.ui.ConnectionList,
              (QStringList{QStringLiteral("*一郎"), QStringLiteral("+二郎"), QStringLiteral("三郎"), QStringLiteral("四郎")}));
    EXPECT_EQ(host.table.Net.FirstPlayer, 1);
    EXPECT_EQ(host.table.Net.SecondPlayer, 2);
    // A third player on the game port is told to watch after its snapshot.
    EXPECT_TRUE(third->Traffic().startsWith(kEmptySnapshot + kNoBattle)) << third->Traffic().toStdString();
    // The second seated player is never told to watch.
    EXPECT_FALSE(second->Traffic().contains(kNoBattle));

    ASSERT_TRUE(Quiet(host, {first.get(), second.get(), third.get(), watcher.get()}));
    first->Send(Wire(QStringLiteral(" <一郎:x\r\n")));
    ASSERT_TRUE(second->WaitReceived(Wire(QStringLiteral("一郎:x"))));
    second->Send(Wire(QStringLiteral(" <二郎:y\r\n")));
    ASSERT_TRUE(first->WaitReceived(Wire(QStringLiteral("二郎:y"))));
    Announce(host.table, QStringLiteral("z"));
    for (WirePeer* peer : {first.get(), second.get(), third.get(), watcher.get()})
        ASSERT_TRUE(peer->WaitReceived(Wire(QStringLiteral(" <花子:z\r\n"))));
    RunEvents(50);

    // The first player's lines reach the second plain and everyone else with "2"; the second
    // player's reach everyone plain. A watching host sends no status line.
    EXPECT_EQ(first->Traffic(), Wire(QStringLiteral(" <二郎:y\r\n <花子:z\r\n")));
    EXPECT_EQ(second->Traffic(), Wire(QStringLiteral(" <一郎:x\r\n <花子:z\r\n")));
    EXPECT_EQ(third->Traffic(), Wire(QStringLiteral("2 <一郎:x\r\n <二郎:y\r\n <花子:z\r\n")));
    EXPECT_EQ(watcher->Traffic(), Wire(QStringLiteral("2 <一郎:x\r\n <二郎:y\r\n <花子:z\r\n")));
}

TEST(Relay, InRelayModeEveryoneKeepsThePlayersApart)
{
    NetProgram host(QStringLiteral("花子"));
    NetProgram first(QStringLiteral("一郎"));
    NetProgram second(QStringLiteral("二郎"));
    NetProgram spectator(QStringLiteral("観客"));
    const int port = host.Host(true);
    ASSERT_NE(port, 0);
    SetPile(first.table.Zones.HandPile, {Dragon, Sword, Flash});
    SetPile(second.table.Zones.HandPile, {Kingdom});
    ASSERT_TRUE(first.Join(port, ModePlayer));
    // Waiting for seat 1 before the second joins keeps the seat order fixed.
    ASSERT_TRUE(WaitUntil([&] { return host.table.Net.FirstPlayer == 1; }));
    ASSERT_TRUE(second.Join(port, ModePlayer));
    ASSERT_TRUE(WaitUntil([&] { return host.table.Net.SecondPlayer == 2; }));
    ASSERT_TRUE(spectator.Join(port, ModeSpectator));
    ASSERT_TRUE(WaitUntil([&] { return spectator.table.Watching && host.ui.ConnectionList.size() == 3; }));
    EXPECT_EQ(host.ui.ConnectionList, (QStringList{QStringLiteral("*一郎"), QStringLiteral("+二郎"), QStringLiteral("観客")}));

    PutTokenOnField(first.table, GhostCard);
    ASSERT_TRUE(Settle(first, {&host, &second, &spectator}));
    PutTokenOnField(second.table, MonsterCard);
    ASSERT_TRUE(Settle(second, {&host, &first, &spectator}));

    // The relaying host holds the first player's cards as its own side, like the spectator.
    for (NetProgram* watching : {&host, &spectator}) {
        SCOPED_TRACE(watching->table.View.Nickname.toStdString());
        ASSERT_NE(watching->FindCard(GhostCard), nullptr);
        ASSERT_NE(watching->FindCard(MonsterCard), nullptr);
        EXPECT_EQ(watching->FindCard(GhostCard)->Side, 0);
        EXPECT_EQ(watching->FindCard(MonsterCard)->Side, 1);
        // The first player holds 3 cards and the second 1. The spectator shows 3 as its own
        // caption and 1 as the other's; the relaying host shows 1 and 3.
        EXPECT_EQ(watching->ui.Counts.last(), QStringLiteral("自分手札:%1/デッキ:0/TMP:0/勝利点:0").arg(watching == &host ? 1 : 3));
        EXPECT_EQ(watching->ui.PeerCounts.last(), QStringLiteral("相手手札:%1/デッキ:0/TMP:0/勝利点:0").arg(watching == &host ? 3 : 1));
    }
    ASSERT_NE(second.FindCard(GhostCard), nullptr);
    EXPECT_EQ(second.FindCard(GhostCard)->Side, 1);
    ASSERT_NE(first.FindCard(MonsterCard), nullptr);
    EXPECT_EQ(first.FindCard(MonsterCard)->Side, 1);
}

// --- Exchanges between the two players -----------------------------------------------------

TEST(Exchanges, HandingACardOverMakesItTheOtherPlayersSelectedCard)
{
    const struct {
        const char* name;
        int cardNo;
        QString sentNo;
        QString announced;
    } cases[] = {
        {"face up", Dragon, QStringLiteral("12"), QStringLiteral("[赤い竜]のコントロール権を得ました")},
        {"face down", FaceDownBase + Dragon, QStringLiteral("9999"), QStringLiteral("裏のカードのコントロール権を得ました")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetProgram host(QStringLiteral("花子"));
        NetProgram player(QStringLiteral("太郎"));
        // The host's card starts selected (side -1) with damage 1, both comments and doubled set,
        // so every field has to cross over.
        host.table.Field[0] = Card(c.cardNo, 0, -1, 150, 160, QStringLiteral("病弱"), QStringLiteral("能力使用"), 1, true);
        const int port = host.Host();
        ASSERT_NE(port, 0);
        ASSERT_TRUE(player.Join(port, ModePlayer));
        ASSERT_TRUE(WaitUntil([&] { return host.ui.ConnectionList == QStringList{QStringLiteral("*太郎")}; }));
        // The watcher joins after the player is seated and sees the exchange as the relay passes
        // it on.
        auto watcher = JoinWire(host, port, QStringLiteral("観客"), true);
        ASSERT_TRUE(watcher);
        ASSERT_TRUE(WaitUntil([&] { return player.CardsInUse() == 1; }));
        ASSERT_TRUE(Quiet(host, {watcher.get()}));

        // Handing over removes the card from the host and sends it as a MAKE line; the player then
        // creates it as its own.
        HandOverControl(host.table);
        ASSERT_TRUE(watcher->WaitReceived(Wire(QStringLiteral("2 <太郎:") + c.announced)));
        ASSERT_TRUE(watcher->WaitReceived("2>DATA"));
        ASSERT_TRUE(Settle(player, {&host}));
        RunEvents(50);

        // Card number, X 150, Y 160, doubled -1, damage 1, then both comments after ",,,,"
        // separators.
        const QString made = QStringLiteral(">MAKE,%1,150,160,-1,1,,,,病弱,,,,能力使用\r\n").arg(c.cardNo);
        // Expected order: the host's field clear and MAKE go out plain. Then the player's lines
        // arrive with "2": the card's new slot 1024 with all its attributes, the announcement and
        // the status. A face-down card is sent as 9999.
        const QByteArray expected = Wire(QStringLiteral(">FLD,0(0),VIEW,0\r\n") + made
                                         + QStringLiteral("2>LASTF\r\n"
                                                          "2>FLD,1024(0),VIEW,-1\r\n"
                                                          "2>FLD,1024(0),NO,")
                                         + c.sentNo
                                         + QStringLiteral("\r\n"
                                                          "2>FLD,1024(0),X,150\r\n"
                                                          "2>FLD,1024(0),Y,160\r\n"
                                                          "2>FLD,1024(0),DMG,1\r\n"
                                                          "2>FLD,1024(0),TEX2,能力使用\r\n"
                                                          "2>FLD,1024(0),X2,-1\r\n"
                                                          "2>FLD,1024(0),TEXT,病弱\r\n"
                                                          "2 <太郎:")
                                         + c.announced + QStringLiteral("\r\n2>DATA, 0,0,0,529,405,0\r\n"));
        EXPECT_TRUE(watcher->Traffic().startsWith(expected)) << watcher->Traffic().toStdString();

        // The player holds it as its own selected card, and nothing else.
        EXPECT_EQ(player.CardsInUse(), 1);
        const FieldCard* taken = player.FindCard(c.cardNo);
        ASSERT_NE(taken, nullptr);
        // The received card arrives selected on the player's own side.
        EXPECT_EQ(taken->Side, -1);
        EXPECT_EQ(taken->FieldNo, 0);
        EXPECT_EQ(taken->X, 150);
        EXPECT_EQ(taken->Y, 160);
        EXPECT_EQ(taken->Damage, 1);
        EXPECT_EQ(taken->Comment, QStringLiteral("病弱"));
        EXPECT_EQ(taken->Comment2, QStringLiteral("能力使用"));
        EXPECT_TRUE(taken->SpiritDoubled);
        EXPECT_EQ(player.CountLogged(Said(QStringLiteral("太郎"), c.announced)), 1);

        // The host now sees it among the other side's cards.
        EXPECT_EQ(host.CardsInUse(), 1);
        // The host now holds the card under the number that was sent, which is 9999 for the
        // face-down case.
        const FieldCard* given = host.FindCard(c.sentNo.toInt());
        ASSERT_NE(given, nullptr);
        EXPECT_EQ(given->Side, 1);
        EXPECT_EQ(given->Comment, QStringLiteral("病弱"));
    }
}

TEST(Exchanges, TheOtherPlayerReordersTheDeckTop)
{
    for (const bool playerAsks : {true, false}) {
        SCOPED_TRACE(playerAsks ? "the player asks the host" : "the host asks the player");
        HostAndPlayerPair programs;
        ASSERT_TRUE(programs.Start());
        NetProgram& host = programs.host;
        NetProgram& player = programs.player;
        NetProgram& asker = playerAsks ? player : host;
        NetProgram& other = playerAsks ? host : player;
        SetPile(asker.table.Zones.DeckPile, {Dragon, Sword, Kingdom, Flash});
        // What the other program's dialog answers when asked to reorder.
        other.ui.PeerDeckOrder = {Kingdom, Dragon, Sword};
        bool answered = false;
        // Runs while the asker waits for the order and keeps events going until the answer has
        // come.
        asker.ui.DuringDeckOrderWait = [&] {
            answered = WaitUntil([&] { return !asker.table.AwaitingDeckOrder; }, 5000);
        };

        LetOpponentReorder(asker.table, 3);

        EXPECT_TRUE(answered);
        // The other program is shown the top three cards in the asker's deck order.
        EXPECT_EQ(other.ui.PeerDecksShown, (QList<QList<int>>{{Dragon, Sword, Kingdom}}));
        // Only the top three are replaced by the answer; Flash stays fourth.
        EXPECT_EQ(PileCards(asker.table.Zones.DeckPile), (QList<int>{Kingdom, Dragon, Sword, Flash}));
        EXPECT_EQ(asker.ui.DeckOrderWaits, 1);
        EXPECT_EQ(asker.ui.DeckOrderWaitEnds, 1);
        EXPECT_FALSE(asker.ui.WaitingForDeckOrder);
        EXPECT_TRUE(asker.WaitLogged(Said(other.table.View.Nickname, QStringLiteral("カードを戻しました"))));
        // The reorder works on the asker's cards alone, and the other's deck stays empty.
        EXPECT_EQ(PileCards(other.table.Zones.DeckPile), QList<int>{});
    }
}

// The reorder dialog holds the dispatcher of its connection while events go on: what arrives
// meanwhile waits in the buffer and is handled by the same loop once the dialog closes.
TEST(Exchanges, LinesArrivingWhileTheReorderDialogIsOpenWaitTheirTurn)
{
    // Runs the test's hook inside the dialog call, while the dispatcher of the player's connection
    // is held.
    struct DialogUi : RecordingUi {
        std::function<void()> whileOpen;
        QList<int> ReorderPeerDeck(const QList<int>& cards) override
        {
            if (whileOpen)
                whileOpen();
            return RecordingUi::ReorderPeerDeck(cards);
        }
    };
    HostAndPlayerPair programs;
    ASSERT_TRUE(programs.Start());
    NetProgram& host = programs.host;
    NetProgram& player = programs.player;
    DialogUi dialog;
    // The player's table now talks to this dialog, and the host's UI is left as it was.
    player.table.Ui = &dialog;
    SetPile(host.table.Zones.DeckPile, {Dragon, Sword, Kingdom});
    dialog.PeerDeckOrder = {Sword, Dragon};

    const QString later = Said(QStringLiteral("花子"), QStringLiteral("後の発言"));
    bool heldBack = false;
    dialog.whileOpen = [&] {
        // The host speaks again while the dialog is open; the line may arrive, but it is not
        // handled inside the dialog.
        Announce(host.table, QStringLiteral("後の発言"));
        RunEvents(200);
        // The host's later remark must not have been shown while the dialog was open.
        heldBack = !dialog.ShownTexts().contains(later);
    };
    host.ui.DuringDeckOrderWait = [&] { WaitUntil([&] { return !host.table.AwaitingDeckOrder; }, 5000); };

    // The host asks the player to reorder its top two cards.
    LetOpponentReorder(host.table, 2);
    EXPECT_TRUE(heldBack);
    EXPECT_EQ(PileCards(host.table.Zones.DeckPile), (QList<int>{Sword, Dragon, Kingdom}));
    // The socket announces nothing new while the dialog holds its reader; what came meanwhile
    // is read once the dialog closes, without waiting for more from the host.
    ASSERT_TRUE(WaitUntil([&] { return dialog.ShownTexts().contains(later); }));
    const QStringList log = dialog.ShownTexts();
    // The player's "returned the cards" line is logged before the host's remark that arrived
    // during the dialog, and the remark is shown once.
    EXPECT_LT(log.indexOf(Said(QStringLiteral("太郎"), QStringLiteral("カードを戻しました"))), log.indexOf(later));
    EXPECT_EQ(log.count(later), 1);
}

TEST(Exchanges, APingIsAnsweredAndTheFirstAnswerTimed)
{
    for (const bool playerPings : {true, false}) {
        SCOPED_TRACE(playerPings ? "the player pings" : "the host pings");
        HostAndPlayerPair programs;
        ASSERT_TRUE(programs.Start());
        NetProgram& host = programs.host;
        NetProgram& player = programs.player;
        NetProgram& pinger = playerPings ? player : host;
        NetProgram& other = playerPings ? host : player;

        SendPing(pinger.table);
        EXPECT_EQ(pinger.CountLogged(QStringLiteral("Ｐｉｎｇを打ちます\r\n")), 1);
        ASSERT_TRUE(WaitUntil([&] { return PingResults(pinger) == 1; }));
        // The first answer clears the pending flag, and the second answer below finds nothing to
        // time.
        EXPECT_FALSE(pinger.table.Net.PingPending);

        // A second answer to the same ping is ignored.
        SendLine(other.table.Net, QStringLiteral(">PINRET"));
        ASSERT_TRUE(Settle(other, {&pinger}));
        EXPECT_EQ(PingResults(pinger), 1);
        // The note and the result stay on the pinging side.
        for (const QString& line : other.Log())
            EXPECT_FALSE(line.contains(QStringLiteral("Ｐｉｎｇ"))) << line.toStdString();
    }
}

TEST(Exchanges, ThePingIsTimedByAClockThatOnlyRunsForward)
{
    HostAndPlayerPair programs;
    ASSERT_TRUE(programs.Start());
    NetProgram& player = programs.player;
    player.table.Net.PingPending = true;
    // The ping looks as if it started 125 ms ago, so the result must read at least 0.12 seconds.
    player.table.Net.PingStart = TickCount() - 125;
    SendLine(programs.host.table.Net, QStringLiteral(">PINRET"));
    ASSERT_TRUE(WaitUntil([&] { return PingResults(player) == 1; }));
    const QRegularExpression result(QStringLiteral("^Ｐｉｎｇが帰ってきました。所要時間は0\\.1[2-9][0-9]*秒です\r\n$"));
    EXPECT_TRUE(player.Log().filter(result).size() == 1) << player.Log().join(u'|').toStdString();
}

TEST(Exchanges, AskingForTheTrashShowsTheOtherPlayersListing)
{
    for (const bool playerAsks : {true, false}) {
        SCOPED_TRACE(playerAsks ? "the player asks" : "the host asks");
        HostAndPlayerPair programs;
        ASSERT_TRUE(programs.Start());
        NetProgram& host = programs.host;
        NetProgram& player = programs.player;
        NetProgram& asker = playerAsks ? player : host;
        NetProgram& other = playerAsks ? host : player;
        SetPile(other.table.Zones.TrashPile, {Dragon, Kingdom});

        AskForPeerTrash(asker.table);
        ASSERT_TRUE(asker.WaitLogged(QStringLiteral("相手のゴミ箱は以上です\r\n")));

        const QStringList log = asker.Log();
        const qsizetype head = log.indexOf(QStringLiteral("相手のゴミ箱を見ます\r\n"));
        ASSERT_GE(head, 0);
        // The asker logs the head line, one line per trash card and the end line, in that order.
        EXPECT_EQ(log.mid(head, 4), (QStringList{QStringLiteral("相手のゴミ箱を見ます\r\n"), QStringLiteral(">赤い竜\r\n"),
                                                QStringLiteral(">はるかなる草原の王国\r\n"),
                                                QStringLiteral("相手のゴミ箱は以上です\r\n")}));
        // The listing goes to the peers only.
        for (const QString& line : other.Log())
            EXPECT_FALSE(line.contains(QStringLiteral("ゴミ箱"))) << line.toStdString();
    }
}

// --- Leaving and coming back ----------------------------------------------------------------

TEST(Leaving, APlayerThatClosesInOrderIsLoggedOnceByTheHost)
{
    const struct {
        const char* name;
        std::function<void(Table&)> end;
    } endings[] = {{"the host disconnects", CloseSession}, {"the host exits", CloseSocketsAtExit}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        NetProgram host(QStringLiteral("花子"));
        const int port = host.Host();
        ASSERT_NE(port, 0);
        auto player = JoinWire(host, port, QStringLiteral("甲"));
        ASSERT_TRUE(player);
        ASSERT_EQ(host.ui.ConnectionList, QStringList{QStringLiteral("*甲")});

        // An orderly close from the far end, which the host notices at once.
        player->CloseInOrder();
        const QString closed = Said(QStringLiteral("花子"), QStringLiteral("クライアント（甲）が切断しました"));
        ASSERT_TRUE(host.WaitLogged(closed));
        UpkeepTick(host.table);
        RunEvents(100);

        // A close by the far end is logged at once; the tick has nothing left to notice.
        EXPECT_EQ(host.CountLogged(closed), 1);
        for (const QString& line : host.Log())
            EXPECT_FALSE(line.contains(QStringLiteral("何らかの理由"))) << line.toStdString();
        EXPECT_EQ(host.table.Net.FirstPlayer, -1);
        EXPECT_TRUE(host.ui.ConnectionList.isEmpty());
        EXPECT_TRUE(host.ui.ConnectionListShown);
        EXPECT_TRUE(player->WaitDisconnected());

        // Ending the session later does not say it again.
        ending.end(host.table);
        EXPECT_EQ(host.CountLogged(closed), 1);
    }
}

TEST(Leaving, AResetPlayerIsDroppedByTheTickWithTwoLines)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("甲"));
    ASSERT_TRUE(player);

    player->Reset();
    // The reset is seen only as a dead socket at first.
    ASSERT_TRUE(WaitUntil([&] { return !Sockets(host.table).ConnectionAlive(1); }));
    RunEvents(100);
    // A reset line is a failed line: the close handling waits for the tick.
    EXPECT_EQ(host.table.Net.PeerClosed(1), 0);
    UpkeepTick(host.table);

    const QString closed = Said(QStringLiteral("花子"), QStringLiteral("クライアント（甲）が切断しました"));
    const QStringList log = host.Log();
    const qsizetype at = log.indexOf(closed);
    ASSERT_GE(at, 0);
    // A dropped line gives the disconnect line and then the reason, one after the other.
    EXPECT_EQ(log.value(at + 1), Said(QStringLiteral("花子"), QStringLiteral("何らかの理由によりクライアント（甲）との接続を維持出来ません。接続を解除します")));
    EXPECT_EQ(log.count(closed), 1);
    EXPECT_EQ(host.table.Net.FirstPlayer, -1);
    EXPECT_TRUE(host.ui.ConnectionList.isEmpty());
}

TEST(Leaving, AConnectionLostUnnoticedIsDroppedByTheTickWithTwoLines)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("甲"));
    auto spectator = JoinWire(host, port, QStringLiteral("観客"), true);
    ASSERT_TRUE(player && spectator);

    // The socket vanishes without any close event reaching the session.
    Sockets(host.table).CloseConnection(1);
    // Nothing has told the session yet, so the list still shows the player until the tick.
    EXPECT_EQ(host.ui.ConnectionList, (QStringList{QStringLiteral("*甲"), QStringLiteral("観客")}));
    UpkeepTick(host.table);

    const QStringList log = host.Log();
    const qsizetype closed = log.indexOf(Said(QStringLiteral("花子"), QStringLiteral("クライアント（甲）が切断しました")));
    ASSERT_GE(closed, 0);
    ASSERT_LT(closed + 1, log.size());
    EXPECT_EQ(log[closed + 1], Said(QStringLiteral("花子"), QStringLiteral("何らかの理由によりクライアント（甲）との接続を維持出来ません。接続を解除します")));
    EXPECT_EQ(log.count(log[closed + 1]), 1);
    EXPECT_EQ(host.table.Net.FirstPlayer, -1);
    // The tick marks the connection closed; the spectator's stays open.
    EXPECT_EQ(host.table.Net.PeerClosed(1), -1);
    EXPECT_EQ(host.ui.ConnectionList, QStringList{QStringLiteral("観客")});
    // The others are told too.
    EXPECT_TRUE(spectator->WaitReceived(Wire(QStringLiteral("何らかの理由によりクライアント（甲）"))));
}

TEST(Leaving, TheHostEndingItsSessionLeavesThePlayerWithoutReconnecting)
{
    NetProgram host(QStringLiteral("花子"));
    NetProgram player(QStringLiteral("太郎"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(player.Join(port, ModePlayer));
    ASSERT_TRUE(WaitUntil([&] { return !host.ui.ConnectionList.isEmpty(); }));

    CloseSession(host.table);
    ASSERT_TRUE(player.WaitLogged(Said(QStringLiteral("太郎"), QStringLiteral("回線が切断されました"))));
    // Ending the session returns the host to no role and no connections.
    EXPECT_EQ(host.table.Net.Role, RoleNone);
    EXPECT_EQ(host.table.Net.ConnCount, 0);
    EXPECT_FALSE(host.ui.ConnectionListShown);

    // A host that closed the line on purpose is not called again, even once it listens again.
    ASSERT_TRUE(OpenSession(host.table, QString(), port, ModeHost));
    // Two ticks would be enough for a reconnect if one were coming.
    UpkeepTick(player.table);
    UpkeepTick(player.table);
    RunEvents(300);
    // The player keeps its client role and does not go back to connecting.
    EXPECT_EQ(player.table.Net.Role, RoleClient);
    EXPECT_EQ(host.table.Net.ConnCount, 0);
    EXPECT_EQ(player.CountLogged(Said(QStringLiteral("太郎"), QStringLiteral("再接続します"))), 0);
}

TEST(Leaving, APlayerKeepsTryingUntilTheHostListens)
{
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    NetProgram player(QStringLiteral("太郎"));
    // Nothing listens on the port yet, so every attempt fails.
    ASSERT_TRUE(OpenSession(player.table, QStringLiteral("127.0.0.1"), port, ModePlayer));
    EXPECT_EQ(player.table.Net.Role, RoleConnecting);
    const QString retry = Said(QStringLiteral("太郎"), QStringLiteral("ホストの反応がありません。再接続します"));
    // Each failed attempt is followed by a tick that logs one retry line and leaves the role at
    // connecting.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(WaitUntil([&] { return Sockets(player.table).ClientInError(); }));
        UpkeepTick(player.table);
        EXPECT_EQ(player.CountLogged(retry), attempt);
        EXPECT_EQ(player.table.Net.Role, RoleConnecting);
    }
    // The third attempt fails too, before the host starts listening.
    ASSERT_TRUE(WaitUntil([&] { return Sockets(player.table).ClientInError(); }));

    NetProgram host(QStringLiteral("花子"));
    ASSERT_TRUE(OpenSession(host.table, QString(), port, ModeHost));
    // This tick logs the third retry and makes the attempt that finally connects.
    UpkeepTick(player.table);
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleClient; }));
    ASSERT_TRUE(WaitUntil([&] { return host.ui.ConnectionList == QStringList{QStringLiteral("*太郎")}; }));
    EXPECT_EQ(player.CountLogged(retry), 3);
}

TEST(Leaving, APlayerWhoseLineBrokeReconnectsWhenTheHostIsBack)
{
    NetProgram host(QStringLiteral("花子"));
    NetProgram player(QStringLiteral("太郎"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(player.Join(port, ModePlayer));
    ASSERT_TRUE(WaitUntil([&] { return !host.ui.ConnectionList.isEmpty(); }));

    // A line that never ends breaks the player's line to the host.
    SendRaw(host.table.Net, QString((1 << 20) + 1, u'x'));
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleLost; }, 5000));
    CloseSession(host.table);

    // Only lines from here on are checked.
    const int before = int(player.Log().size());
    // The first tick after the break announces the reconnect and starts connecting.
    UpkeepTick(player.table);
    EXPECT_EQ(player.table.Net.Role, RoleConnecting);
    ASSERT_TRUE(WaitUntil([&] { return Sockets(player.table).ClientInError(); }));
    UpkeepTick(player.table);
    EXPECT_EQ(player.table.Net.Role, RoleConnecting);
    ASSERT_TRUE(WaitUntil([&] { return Sockets(player.table).ClientInError(); }));

    // The host listens again on the same port, after two failed retries.
    ASSERT_TRUE(OpenSession(host.table, QString(), port, ModeHost));
    UpkeepTick(player.table);
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleClient; }));
    ASSERT_TRUE(WaitUntil([&] { return host.ui.ConnectionList == QStringList{QStringLiteral("*太郎")}; }));

    const QStringList after = player.Log().mid(before);
    ASSERT_GE(after.size(), 4);
    EXPECT_EQ(after.mid(0, 3), (QStringList{Said(QStringLiteral("太郎"), QStringLiteral("再接続します")),
                                            Said(QStringLiteral("太郎"), QStringLiteral("ホストの反応がありません。再接続します")),
                                            Said(QStringLiteral("太郎"), QStringLiteral("ホストの反応がありません。再接続します"))}));
    EXPECT_TRUE(after[3].startsWith(QStringLiteral("太郎:***太郎がホストに接続しました"))) << after[3].toStdString();
    // The host's new session numbers connections from 1 again.
    EXPECT_EQ(host.table.Net.FirstPlayer, 1);
}

TEST(Leaving, APlayerWhoseLineIsResetReconnects)
{
    // A reset is a broken line, not the host closing it: role 3, then 2, then 0 again.
    PlayerOfWireHost line;
    ASSERT_TRUE(line.Start());
    WireHost& host = line.host;
    NetProgram& player = line.player;

    // A reset, not an orderly close, so the closed line below must not appear.
    host.Peer(0).Reset();
    ASSERT_TRUE(WaitUntil([&] { return Sockets(player.table).ClientInError(); }));
    EXPECT_EQ(player.CountLogged(Said(QStringLiteral("太郎"), QStringLiteral("回線が切断されました"))), 0);
    UpkeepTick(player.table);
    // The first tick marks the line lost and says a reconnect follows.
    EXPECT_EQ(player.table.Net.Role, RoleLost);
    EXPECT_EQ(player.CountLogged(Said(QStringLiteral("太郎"), QStringLiteral("何らかの理由によりホストとの接続が切られました。数秒後、再接続を試みます"))), 1);
    // The second tick starts connecting again.
    UpkeepTick(player.table);
    EXPECT_EQ(player.table.Net.Role, RoleConnecting);
    ASSERT_TRUE(host.WaitForPeers(2));
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleClient; }));
    // The new connection introduces itself with its name again.
    EXPECT_TRUE(host.Peer(1).WaitReceived(Wire(QStringLiteral(">NAME,太郎\r\n"))));
}

TEST(Leaving, AHostThatClosesInOrderIsNotCalledAgain)
{
    PlayerOfWireHost line;
    ASSERT_TRUE(line.Start());
    WireHost& host = line.host;
    NetProgram& player = line.player;
    // The wire host closes in order, so the player must not call it again.
    host.Peer(0).CloseInOrder();
    ASSERT_TRUE(player.WaitLogged(Said(QStringLiteral("太郎"), QStringLiteral("回線が切断されました"))));
    UpkeepTick(player.table);
    UpkeepTick(player.table);
    RunEvents(200);
    EXPECT_EQ(player.table.Net.Role, RoleClient);
    // Still one peer: no new connection came in.
    EXPECT_EQ(host.PeerCount(), 1);
}

TEST(Leaving, WhatTheOldLineLeftUnfinishedIsForgotten)
{
    PlayerOfWireHost line;
    ASSERT_TRUE(line.Start());
    WireHost& host = line.host;
    NetProgram& player = line.player;
    // A card and then a remark with no line end; the unfinished remark sits in the player's
    // receive buffer.
    host.Peer(0).Send(Wire(QStringLiteral(">FLD,0(3/-1),VIEW,-1\r\n>FLD,0(3/-1),NO,12\r\n <甲:途中")));
    ASSERT_TRUE(WaitUntil([&] { return player.FindCard(Dragon) != nullptr; }));
    host.Peer(0).Reset();
    ASSERT_TRUE(WaitUntil([&] { return Sockets(player.table).ClientInError(); }));
    UpkeepTick(player.table);
    UpkeepTick(player.table);
    ASSERT_TRUE(host.WaitForPeers(2));
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleClient; }));

    // The new host's first line is a line of its own.
    host.Peer(1).Send(Wire(QStringLiteral(">FDCLR\r\n <乙:新しい行\r\n")));
    ASSERT_TRUE(player.WaitLogged(QStringLiteral("乙:新しい行\r\n")));
    EXPECT_EQ(player.CardsInUse(), 0);
    for (const QString& line : player.Log())
        EXPECT_FALSE(line.contains(QStringLiteral("途中"))) << line.toStdString();
}

TEST(Leaving, TheDeckOrderWaitEndsWhenTheLineFails)
{
    const struct {
        const char* name;
        std::function<void(NetProgram&, WirePeer&)> fail;
    } cases[] = {
        {"reset by the host", [](NetProgram&, WirePeer& host) { host.Reset(); }},
        // A failure the socket reports as an error of its own; the tick then takes the line down.
        {"a failed line",
         [](NetProgram& player, WirePeer&) {
             // The client's socket is the one QTcpSocket among the sockets object's children.
             QTcpSocket* line = Sockets(player.table).findChild<QTcpSocket*>();
             ASSERT_NE(line, nullptr);
             // The error is raised by hand first and the socket aborted after it, as a failure the
             // socket reports itself.
             emit line->errorOccurred(QAbstractSocket::NetworkError);
             line->abort();
             UpkeepTick(player.table);
             EXPECT_EQ(player.table.Net.Role, RoleLost);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerOfWireHost line;
        ASSERT_TRUE(line.Start());
        WireHost& host = line.host;
        NetProgram& player = line.player;
        SetPile(player.table.Zones.DeckPile, {Dragon, Sword, Kingdom});
        bool ended = false;
        player.ui.DuringDeckOrderWait = [&] {
            // The failure happens only after the request has reached the host.
            ASSERT_TRUE(host.Peer(0).WaitReceived(">DECK,"));
            c.fail(player, host.Peer(0));
            ended = WaitUntil([&] { return !player.table.AwaitingDeckOrder; });
        };
        LetOpponentReorder(player.table, 2);
        EXPECT_TRUE(ended);
        EXPECT_EQ(player.ui.DeckOrderWaitEnds, 1);
        EXPECT_EQ(player.CountLogged(QStringLiteral("相手との接続が切れたため、デッキの順番を待つのをやめました\r\n")), 1);
        // A wait that ends without an answer leaves the deck as it was.
        EXPECT_EQ(PileCards(player.table.Zones.DeckPile), (QList<int>{Dragon, Sword, Kingdom}));
    }
}

namespace {

// A connection to the host's spectator port that never reads what it is sent.
struct Sleeper {
    // A plain POSIX socket, never read from, so its data piles up in the host's write buffer.
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ~Sleeper() { ::close(socket); }
    bool Connect(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
};

} // namespace

TEST(Leaving, AConnectionThatNeverReadsIsDropped)
{
    // Everything relayed to a connection that never reads would stay in the host's memory. It is
    // let go once far behind and taking nothing in for a while, or at once when very far behind.
    const QString line = QString(60000, u'x') + QStringLiteral("\r\n");
    const QString lost = Said(QStringLiteral("花子"), QStringLiteral("何らかの理由によりクライアント（）との接続を維持出来ません。接続を解除します"));
    for (const bool waits : {false, true}) {
        SCOPED_TRACE(waits ? "behind and taking nothing for a while" : "very far behind");
        NetProgram host(QStringLiteral("花子"));
        const int port = host.Host();
        ASSERT_NE(port, 0);
        auto reading = JoinWire(host, port, QStringLiteral("観客"), true);
        ASSERT_TRUE(reading);
        Sleeper sleeper;
        ASSERT_TRUE(sleeper.Connect(port + 1));
        ASSERT_TRUE(WaitUntil([&] { return host.table.Net.ConnCount == 2; }));

        const int lines = waits ? 200 : 2000;
        // The loop stops as soon as the host has let the sleeper go.
        for (int sent = 0; sent < lines && host.table.Net.PeerClosed(2) == 0; ++sent) {
            SendRaw(host.table.Net, line);
            RunEvents(1);
        }
        if (waits) {
            // 12 MB is not enough to let it go while it may still be reading.
            EXPECT_EQ(host.table.Net.PeerClosed(2), 0);
            // More than five seconds with nothing taken in, then one more line, so the host checks
            // again.
            RunEvents(5500);
            SendRaw(host.table.Net, line);
            RunEvents(50);
        }
        EXPECT_EQ(host.table.Net.PeerClosed(2), -1);
        // The sleeper never named itself, so its name in the lines is empty.
        EXPECT_EQ(host.CountLogged(Said(QStringLiteral("花子"), QStringLiteral("クライアント（）が切断しました"))), 1);
        EXPECT_EQ(host.CountLogged(lost), 1);
        EXPECT_EQ(host.table.Net.PeerClosed(1), 0);
        // The spectator that reads is unaffected.
        EXPECT_TRUE(reading->Connected());
    }
}

TEST(Relay, WaitsForAReaderThatFallsBehindInsteadOfHoldingItAll)
{
    // A spectator that reads slowly holds back what the host passes on, so the host's memory
    // does not fill with its backlog: the player's lines wait in the player's own socket.
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("太郎"));
    ASSERT_TRUE(player);
    Sleeper spectator;
    // A 16 KiB receive buffer, so the sleeper's side fills quickly.
    const int small = 16 * 1024;
    ::setsockopt(spectator.socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    ASSERT_TRUE(spectator.Connect(port + 1));
    ASSERT_TRUE(WaitUntil([&] { return host.table.Net.ConnCount == 2; }));

    // 4000 lines of about 2 KB, roughly 8 MB, more than any one buffer allowed below.
    const int lines = 4000;
    for (int i = 0; i < lines; ++i)
        player->Send(Wire(QStringLiteral(" <太郎:%1 %2\r\n").arg(i).arg(QString(2000, u'x'))));
    qint64 mostWaiting = 0;
    qint64 heldByPlayer = 0;
    // About 600 ms of samples, taking the largest backlog seen on any host socket and on the
    // player's socket.
    for (int i = 0; i < 60; ++i) {
        RunEvents(10);
        for (QTcpSocket* socket : host.table.Sockets->findChildren<QTcpSocket*>())
            mostWaiting = std::max(mostWaiting, socket->bytesToWrite());
        heldByPlayer = std::max(heldByPlayer, player->Socket().bytesToWrite());
    }
    // No host socket ever holds 2 MiB (2 << 20) waiting to go out.
    EXPECT_LT(mostWaiting, 2 << 20);
    // The player's own socket holds more than 2 MiB instead, since the host stopped reading from
    // it.
    EXPECT_GT(heldByPlayer, 2 << 20);

    // Once it reads, everything arrives whole and in order.
    QByteArray received;
    const QByteArray last = Wire(QStringLiteral(":%1 ").arg(lines - 1));
    EXPECT_TRUE(WaitUntil([&] {
        // Drains without blocking until the last line's marker has come.
        char chunk[65536];
        for (ssize_t got; (got = ::recv(spectator.socket, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;)
            received.append(chunk, got);
        return received.contains(last);
    }, 20000));
    qsizetype at = 0;
    // Each line must come after the one before it; a miss sets at to -1 and stops the loop.
    for (int i = 0; i < lines && at >= 0; ++i)
        at = received.indexOf(Wire(QStringLiteral("太郎:%1 ").arg(i)), at);
    EXPECT_GE(at, 0);
    EXPECT_EQ(host.table.Net.PeerClosed(2), 0);
}

TEST(Leaving, AJoinerThatReadsALongSnapshotStays)
{
    // Comments may be long: a snapshot of several megabytes reaches a connection that reads it.
    NetProgram host(QStringLiteral("花子"));
    for (int i = 0; i < 80; ++i) {
        FieldCard& card = host.table.Field[i];
        // 80 comments of 30000 two-byte characters make about 4.8 MB, past the 4 MiB (4 << 20)
        // checked below.
        card = Card(Dragon, i, 1, 10 + i, 20, QString(30000, u'長'));
    }
    const int port = host.Host();
    ASSERT_NE(port, 0);
    WirePeer spectator;
    ASSERT_TRUE(spectator.Connect(port + 1));
    // The snapshot ends with the order to watch, so its arrival means the whole snapshot came.
    ASSERT_TRUE(spectator.WaitReceived(">NOBATTLE\r\n", 20000));
    EXPECT_GT(spectator.Received.size(), 4 << 20);
    EXPECT_EQ(host.table.Net.PeerClosed(1), 0);
    EXPECT_TRUE(spectator.Connected());
}

TEST(Leaving, TheListDropsTheChosenLiveConnection)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto a = JoinWire(host, port, QStringLiteral("甲"));
    auto b = JoinWire(host, port, QStringLiteral("乙"));
    auto c = JoinWire(host, port, QStringLiteral("丙"));
    ASSERT_TRUE(a && b && c);
    // Without relay mode the latest player on the game port is the opponent.
    EXPECT_EQ(host.ui.ConnectionList, (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("*丙")}));
    // The first connection closes, and the later entries in the list shift up.
    a->CloseInOrder();
    ASSERT_TRUE(WaitUntil([&] { return host.ui.ConnectionList.size() == 2; }));

    // The second entry is connection 3 now that connection 1 is closed.
    CutConnection(host.table, 1);
    // Connection 3 is cut, and connection 2 stays.
    EXPECT_TRUE(c->WaitDisconnected());
    EXPECT_TRUE(b->Connected());
    EXPECT_EQ(host.ui.ConnectionList, QStringList{QStringLiteral("乙")});
    const QStringList log = host.Log();
    const qsizetype cut = log.indexOf(Said(QStringLiteral("花子"), QStringLiteral("ホスト権限により（丙）との接続を切断します")));
    ASSERT_GE(cut, 0);
    EXPECT_EQ(log.value(cut + 1), Said(QStringLiteral("花子"), QStringLiteral("クライアント（丙）が切断しました")));
}

TEST(Leaving, AResentFieldNamesTheCardsAsAsked)
{
    NetProgram host(QStringLiteral("花子"));
    host.table.Field[0] = Card(Dragon, 0, 0, 150, 200);
    host.table.Field[1] = Card(Sword, 0, 1, 300, 120);
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto a = JoinWire(host, port, QStringLiteral("甲"));
    auto b = JoinWire(host, port, QStringLiteral("乙"), true);
    ASSERT_TRUE(a && b);
    // %1 is the token for slot 0, the host's own card, and %2 the token for slot 1, its other
    // side's card.
    const QString lines = QStringLiteral(
        ">FLD,0(0/%1),VIEW,-1\r\n>FLD,0(0/%1),NO,12\r\n>FLD,0(0/%1),X,150\r\n>FLD,0(0/%1),Y,200\r\n"
        ">FLD,0(0/%1),TEXT,\r\n>FLD,0(0/%1),TEX2,\r\n>FLD,0(0/%1),DMG,0\r\n>FLD,0(0/%1),X2,0\r\n"
        ">FLD,1(0/%2),VIEW,-1\r\n>FLD,1(0/%2),NO,34\r\n>FLD,1(0/%2),X,300\r\n>FLD,1(0/%2),Y,120\r\n"
        ">FLD,1(0/%2),TEXT,\r\n>FLD,1(0/%2),TEX2,\r\n>FLD,1(0/%2),DMG,0\r\n>FLD,1(0/%2),X2,0\r\n");
    for (const int ownSide : {1, 0}) {
        SCOPED_TRACE(ownSide);
        // Clearing the traffic first makes each resend start the spectator's bytes.
        ASSERT_TRUE(Quiet(host, {a.get(), b.get()}));
        // The second entry: the spectator.
        ResendFieldTo(host.table, 1, ownSide);
        // With ownSide 1 the host's side-1 card goes as the receiver's own (0) and the host's own
        // as -1; with 0 it is the other way round.
        const QByteArray snapshot = kEmptySnapshot + Wire(ownSide == 1 ? lines.arg(-1).arg(0) : lines.arg(0).arg(-1));
        ASSERT_TRUE(b->WaitReceived(snapshot));
        // The resend is announced, then the status, then the clear and the cards.
        EXPECT_TRUE(b->Traffic().startsWith(Wire(QStringLiteral(" <花子:フィールドを再送します\r\n>DATA, 0,0,0,529,405,0\r\n")) + snapshot));
        RunEvents(50);
        // Only the chosen connection gets the resend.
        EXPECT_FALSE(a->Received.contains(">FDCLR"));
    }
}

// --- What a host takes from its connections ------------------------------------------------

TEST(SafeForms, ASpectatorMayOnlyTalkPingRingAndAskForTheTrash)
{
    for (const bool relayMode : {false, true}) {
        SCOPED_TRACE(relayMode ? "third player in relay mode" : "spectator port");
        NetProgram host(QStringLiteral("花子"));
        host.table.Field[0] = Card(Dragon, 0, 0, 150, 200, QStringLiteral("消耗"));
        SetPile(host.table.Zones.TrashPile, {Dragon});
        SetPile(host.table.Zones.DeckPile, {Sword, Flash});
        const int port = host.Host(relayMode);
        ASSERT_NE(port, 0);
        auto player = JoinWire(host, port, QStringLiteral("甲"));
        ASSERT_TRUE(player);
        std::unique_ptr<WirePeer> second;
        if (relayMode) {
            second = JoinWire(host, port, QStringLiteral("乙"));
            ASSERT_TRUE(second);
        }
        // In relay mode the third game-port player becomes the one that watches; otherwise it
        // joins on the spectator port.
        auto spectator = JoinWire(host, port, QStringLiteral("観客"), !relayMode);
        ASSERT_TRUE(spectator);
        ASSERT_TRUE(host.table.Net.Conn(host.table.Net.ConnCount).Spectator);
        ASSERT_TRUE(Quiet(host, {player.get(), spectator.get()}));
        const QStringList peerCounts = host.ui.PeerCounts;
        const int shownBefore = int(host.Log().size());

        // Field, status, clear, select, battle, MAKE, deck and prefixed lines all sit among the
        // allowed ones.
        spectator->Send(Wire(QStringLiteral(">FLD,1024(0),VIEW,-1\r\n>FLD,1024(0),NO,34\r\n"
                                            " <観客:発言「やあ」\r\n"
                                            ">DATA, 9,9,9,9,9,9\r\n>FDCLR\r\n>LASTF\r\n"
                                            ">BEEP\r\n"
                                            ">SEL,0(0)\r\n>BATTLE\r\n>FLD,0(0/1),TEXT,\r\n"
                                            ">NAME,観客\r\n"
                                            ">MAKE,34,1,1,0,0,,,,,,,,\r\n>DECK,12,-1\r\n>DCWR,600,-1\r\n"
                                            ">PINRET\r\n"
                                            ">NOBATTLE\r\n2 <観客:偽\r\n2>FLD,1024(0),VIEW,-1\r\n1>FLD,1024(0),VIEW,-1\r\n2>FDCLR\r\n"
                                            ">PING\r\n"
                                            ">DATA,\r\n>BATTLE\r\n"
                                            ">DUST\r\n")));
        ASSERT_TRUE(player->WaitReceived(">DUST\r\n"));
        RunEvents(100);

        // Only the allowed lines were relayed, in their order, with the host's answers.
        EXPECT_EQ(player->Traffic(), Wire(QStringLiteral(" <観客:発言「やあ」\r\n>BEEP\r\n>NAME,観客\r\n>PINRET\r\n"
                                                         ">PINRET\r\n>PING\r\n"
                                                         " <相手のゴミ箱を見ます\r\n <>赤い竜\r\n <相手のゴミ箱は以上です\r\n>DUST\r\n")));
        // And nothing else was acted on.
        EXPECT_EQ(host.CardsInUse(), 1);
        EXPECT_EQ(host.table.Field[0].Comment, QStringLiteral("消耗"));
        EXPECT_EQ(host.table.Field[0].CardNo, Dragon);
        EXPECT_EQ(host.ui.PeerCounts, peerCounts);
        // Watching depends only on relay mode; the spectator's NOBATTLE changed nothing.
        EXPECT_EQ(host.table.Watching, relayMode);
        EXPECT_TRUE(host.ui.PeerDecksShown.isEmpty());
        EXPECT_EQ(PileCards(host.table.Zones.DeckPile), (QList<int>{Sword, Flash}));
        EXPECT_EQ(host.ui.Beeps, 1);
        EXPECT_EQ(host.Log().mid(shownBefore), QStringList{QStringLiteral("観客:発言「やあ」\r\n")});
    }
}

TEST(SafeForms, AHostIgnoresPrefixedLinesAndNoBattleFromAPlayer)
{
    NetProgram host(QStringLiteral("花子"));
    host.table.Field[0] = Card(Dragon, 0, 0, 150, 200);
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("甲"));
    auto spectator = JoinWire(host, port, QStringLiteral("観客"), true);
    ASSERT_TRUE(player && spectator);
    ASSERT_TRUE(Quiet(host, {player.get(), spectator.get()}));
    const QStringList counts = host.ui.Counts;

    // A NOBATTLE and lines with "1" or "2" prefixes from a player, followed by one plain remark.
    player->Send(Wire(QStringLiteral(">NOBATTLE\r\n"
                                     "2>FLD,1024(0),VIEW,-1\r\n2>FLD,1024(0),NO,34\r\n1>FLD,1024(0),VIEW,-1\r\n"
                                     "2>FDCLR\r\n1>LASTF\r\n2>LASTF\r\n2>SEL,0(0)\r\n2>DATA, 9,9,9,9,9,9\r\n"
                                     "2 <甲:偽\r\n1 <甲:偽\r\n"
                                     " <甲:本物\r\n")));
    ASSERT_TRUE(host.WaitLogged(QStringLiteral("甲:本物\r\n")));
    ASSERT_TRUE(spectator->WaitReceived(Wire(QStringLiteral("本物"))));
    RunEvents(50);

    EXPECT_FALSE(host.table.Watching);
    EXPECT_FALSE(host.ui.Watching);
    EXPECT_EQ(host.CardsInUse(), 1);
    EXPECT_EQ(host.table.Field[0].CardNo, Dragon);
    EXPECT_EQ(host.ui.Counts, counts);
    for (const QString& line : host.Log())
        EXPECT_FALSE(line.contains(QStringLiteral("偽"))) << line.toStdString();
    // Only the real remark is passed on, and only once, with "2".
    EXPECT_EQ(spectator->Traffic(), Wire(QStringLiteral("2 <甲:本物\r\n")));
}

TEST(SafeForms, AnUnaskedDeckOrderChangesNothing)
{
    HostAndPlayerPair programs;
    ASSERT_TRUE(programs.Start());
    NetProgram& host = programs.host;
    NetProgram& player = programs.player;
    SetPile(player.table.Zones.DeckPile, {Dragon, Sword, Kingdom});
    // An order the player never asked for, with a number (600) beyond its deck.
    SendLine(host.table.Net, QStringLiteral(">DCWR,600,34,-1"));
    ASSERT_TRUE(Settle(host, {&player}));
    EXPECT_EQ(PileCards(player.table.Zones.DeckPile), (QList<int>{Dragon, Sword, Kingdom}));
    EXPECT_EQ(player.ui.DeckOrderWaitEnds, 0);
}

TEST(SafeForms, TheDeckOrderWaitEndsWhenTheLineToTheOpponentEnds)
{
    const QString gaveUp = QStringLiteral("相手との接続が切れたため、デッキの順番を待つのをやめました\r\n");
    const struct {
        const char* name;
        bool playerAsks;
        // Which program ends its session while the asker waits.
        bool askerCloses;
    } cases[] = {
        {"the host ends the session", true, false},
        {"the player leaves", false, false},
        {"the waiting player ends its session", true, true},
        {"the waiting host ends its session", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostAndPlayerPair programs;
        ASSERT_TRUE(programs.Start());
        NetProgram& host = programs.host;
        NetProgram& player = programs.player;
        NetProgram& asker = c.playerAsks ? player : host;
        NetProgram& other = c.playerAsks ? host : player;
        SetPile(asker.table.Zones.DeckPile, {Dragon, Sword, Kingdom});
        bool ended = false;
        asker.ui.DuringDeckOrderWait = [&] {
            // Before the other program has read the request.
            CloseSession((c.askerCloses ? asker : other).table);
            ended = WaitUntil([&] { return !asker.table.AwaitingDeckOrder; });
        };

        LetOpponentReorder(asker.table, 2);

        EXPECT_TRUE(ended);
        EXPECT_EQ(asker.ui.DeckOrderWaitEnds, 1);
        EXPECT_EQ(asker.CountLogged(gaveUp), 1);
        EXPECT_EQ(PileCards(asker.table.Zones.DeckPile), (QList<int>{Dragon, Sword, Kingdom}));
    }
}

TEST(SafeForms, NumbersBeyondSixteenBitsSkipTheLine)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("甲"));
    ASSERT_TRUE(player);
    // A valid status first, so any later change to the counts would show.
    player->Send(">DATA, 2,3,0,529,405,0\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !host.ui.PeerCounts.isEmpty(); }));
    const QStringList counts = host.ui.PeerCounts;

    // 70000 does not fit in 16 bits; each line carrying it is skipped, not taken as 0.
    player->Send(">FLD,1024(70000),VIEW,-1\r\n>FLD,1024(70000),NO,34\r\n>DATA, 70000,1,0,529,405,0\r\n");
    ASSERT_TRUE(SettleWire(*player, host, QStringLiteral("甲")));

    // Neither line is taken as if its number were 0.
    EXPECT_EQ(host.CardsInUse(), 0);
    EXPECT_EQ(host.ui.PeerCounts, counts);
}

TEST(SafeForms, AHandedOverNumberThatNamesNoCardNeverEntersAPile)
{
    PlayerOfWireHost line;
    ASSERT_TRUE(line.Start());
    WireHost& host = line.host;
    NetProgram& player = line.player;
    SetPile(player.table.Zones.DeckPile, {Flash});
    // Numbers that name no card still make a field card through MAKE.
    for (const int cardNo : {15000, 10000, 9999, 4999}) {
        SCOPED_TRACE(cardNo);
        host.Peer(0).Send(Wire(QStringLiteral(">MAKE,%1,100,100,0,0,,,,,,,,\r\n").arg(cardNo)));
        ASSERT_TRUE(WaitUntil([&] { return player.FindCard(cardNo) != nullptr; }));
        const int fieldNo = player.FindCard(cardNo)->FieldNo;

        // Dropped on the hand or the temporary pile, or sent to the deck, it stays on the field.
        player.table.Drag.DragSource = DragFromField;
        player.table.Drag.DragIndex = std::int16_t(fieldNo);
        DropOnHand(player.table);
        DropOnTemp(player.table);
        DropOnDeck(player.table, false);
        ReturnSelectedToDeck(player.table, false);
        EXPECT_NE(player.FindCard(cardNo), nullptr);
        EXPECT_EQ(PileCards(player.table.Zones.HandPile), QList<int>{});
        EXPECT_EQ(PileCards(player.table.Zones.TempPile), QList<int>{});
        EXPECT_EQ(PileCards(player.table.Zones.DeckPile), QList<int>{Flash});

        // The trash takes it out of the game, as it does a token.
        SendSelectedToTrash(player.table);
        EXPECT_EQ(player.FindCard(cardNo), nullptr);
        EXPECT_EQ(PileCards(player.table.Zones.TrashPile), QList<int>{});
    }
}

TEST(SafeForms, OnlyARelayingHostWatches)
{
    NetProgram other(QStringLiteral("甲"));
    const int port = other.Host();
    ASSERT_NE(port, 0);

    // A relay host whose port is taken plays again.
    NetProgram relay(QStringLiteral("花子"));
    relay.table.Net.RelayMode = true;
    // The port is taken, so the session fails, and the relay host plays instead of watching.
    EXPECT_FALSE(OpenSession(relay.table, QString(), port, ModeHost));
    EXPECT_FALSE(relay.table.Watching);
    EXPECT_FALSE(relay.ui.Watching);

    // A relay host still listening for players that joins another host as a player plays there:
    // its status goes out, and a card handed to it is taken.
    ASSERT_NE(relay.Host(true), 0);
    EXPECT_TRUE(relay.ui.Watching);
    ASSERT_TRUE(relay.Join(port, ModePlayer));
    // Joining another host as a player ends the watching.
    EXPECT_FALSE(relay.table.Watching);
    EXPECT_FALSE(relay.ui.Watching);
    ASSERT_TRUE(WaitUntil([&] { return other.table.Net.FirstPlayer != -1; }));
    // The card handed to it is taken onto its field.
    SendLine(other.table.Net, QStringLiteral(">MAKE,%1,100,100,0,0,,,,,,,,").arg(Dragon));
    EXPECT_TRUE(WaitUntil([&] { return relay.FindCard(Dragon) != nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return !other.ui.PeerCounts.isEmpty(); }));
}

TEST(SafeForms, ACardNameWithALineFeedSendsNoCommandInTheTrashListing)
{
    // A quoted name in card.txt may hold a line break.
    HostAndPlayerPair programs;
    ASSERT_TRUE(programs.Start());
    // Sword's name now holds a line feed followed by ">FDCLR".
    programs.player.table.Cards.Cards[Sword].NameHalf1 = QStringLiteral("剣\n>FDCLR");
    SetPile(programs.player.table.Zones.TrashPile, {Sword});
    PutTokenOnField(programs.host.table, GhostCard);
    ASSERT_TRUE(WaitUntil([&] { return programs.player.FindCard(GhostCard) != nullptr; }));

    AskForPeerTrash(programs.host.table);
    ASSERT_TRUE(programs.host.WaitLogged(QStringLiteral("相手のゴミ箱は以上です\r\n")));
    // The listing line ends at the line feed, so ">FDCLR" is never sent as a line of its own.
    EXPECT_EQ(programs.host.CountLogged(QStringLiteral(">剣\r\n")), 1);
    // The ghost is still there, so no field clear was run.
    EXPECT_NE(programs.host.FindCard(GhostCard), nullptr);
}

TEST(SafeForms, ConnectionsBeyondTheLastNumberAreRefused)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    // Every number in use, as after thousands of spectators that are all still there.
    host.table.Net.ConnCount = LastConnection;
    for (int number = 1; number <= LastConnection; ++number)
        host.table.Net.PeerClosed(number) = 0;
    const QString refused = QStringLiteral("接続が%1を超えるため、新しい接続を断っています\r\n").arg(LastConnection);
    for (int attempt = 0; attempt < 2; ++attempt) {
        WirePeer late;
        late.Connect(port + 1, 500);
        // The connection is accepted and then closed without a byte.
        ASSERT_TRUE(WaitUntil([&] { return late.EverConnected && !late.Connected(); }));
        EXPECT_TRUE(late.Received.isEmpty());
    }
    // Two refusals, but the message is logged only once.
    EXPECT_EQ(host.CountLogged(refused), 1) << "said once";
    EXPECT_EQ(host.table.Net.ConnCount, LastConnection);
    EXPECT_EQ(host.table.Net.Role, RoleNone);
    // A number that comes free is taken again.
    host.table.Net.PeerClosed(LastConnection - 7) = -1;
    WirePeer next;
    ASSERT_TRUE(next.Connect(port + 1));
    EXPECT_TRUE(next.WaitReceived(">NOBATTLE\r\n"));
    EXPECT_EQ(host.table.Net.PeerClosed(LastConnection - 7), 0);
}

// --- Lines on the wire ---------------------------------------------------------------------

TEST(Delivery, ALineSplitInsideACharacterIsDispatchedOnceAndWhole)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("甲"));
    auto spectator = JoinWire(host, port, QStringLiteral("観客"), true);
    ASSERT_TRUE(player && spectator);
    ASSERT_TRUE(Quiet(host, {player.get(), spectator.get()}));
    const int shownBefore = int(host.Log().size());

    const QByteArray line = Wire(QStringLiteral(" <甲:発言「あいう」\r\n"));
    // The cut falls after the first byte of あ, so the first write ends inside a character.
    const qsizetype cut = Wire(QStringLiteral(" <甲:発言「")).size() + 1; // after the lead byte of あ
    ASSERT_EQ(quint8(line[cut - 1]), 0x82);
    player->Send(line.left(cut));
    RunEvents(200);
    // Nothing is shown or relayed while the line is unfinished.
    EXPECT_EQ(host.Log().size(), shownBefore);
    EXPECT_TRUE(spectator->Traffic().isEmpty());

    player->Send(line.mid(cut));
    ASSERT_TRUE(host.WaitLogged(QStringLiteral("甲:発言「あいう」\r\n")));
    ASSERT_TRUE(spectator->WaitReceived("\r\n"));
    RunEvents(50);
    EXPECT_EQ(host.Log().mid(shownBefore), QStringList{QStringLiteral("甲:発言「あいう」\r\n")});
    // The spectator gets the line whole, with "2" in front.
    EXPECT_EQ(spectator->Traffic(), "2" + line);
}

TEST(Delivery, TwoLinesInOneChunkAreBothDispatchedInOrder)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("甲"));
    ASSERT_TRUE(player);
    const int shownBefore = int(host.Log().size());

    // The second line's text starts with ">": a log line still, not a command.
    player->Send(Wire(QStringLiteral(" <甲:一\r\n <甲:>BEEP\r\n>BEEP\r\n")));
    ASSERT_TRUE(WaitUntil([&] { return host.ui.Beeps == 1; }));
    EXPECT_EQ(host.Log().mid(shownBefore), (QStringList{QStringLiteral("甲:一\r\n"), QStringLiteral("甲:>BEEP\r\n")}));
}

TEST(Delivery, BytesOutsideTheCodePageHarmNeitherTheLineNorTheNext)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    auto player = JoinWire(host, port, QStringLiteral("甲"));
    ASSERT_TRUE(player);
    const int shownBefore = int(host.Log().size());

    // Two raw bytes that form no code page 932 character, followed by valid text and a second
    // line.
    player->Send(Wire(QStringLiteral(" <甲:")) + QByteArray("\x81\x20") + Wire(QStringLiteral("あ\r\n <甲:次\r\n")));
    ASSERT_TRUE(host.WaitLogged(QStringLiteral("甲:次\r\n")));
    const QStringList shown = host.Log().mid(shownBefore);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("甲:"))) << shown[0].toStdString();
    // Bytes that are no code page 932 text show as the replacement character.
    EXPECT_TRUE(shown[0].contains(QChar::ReplacementCharacter)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("あ\r\n"))) << shown[0].toStdString();
}

TEST(Delivery, APeerWhoseLineNeverEndsIsDropped)
{
    const struct {
        const char* name;
        qsizetype bytes;
        bool dropped;
    } cases[] = {
        {"60 KiB line", 60 * 1024, false},
        {"64 KiB and a byte", 64 * 1024 + 1, true},
        {"1 MiB and a byte", (1 << 20) + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetProgram host(QStringLiteral("花子"));
        const int port = host.Host();
        ASSERT_NE(port, 0);
        auto player = JoinWire(host, port, QStringLiteral("甲"));
        auto spectator = JoinWire(host, port, QStringLiteral("観客"), true);
        ASSERT_TRUE(player && spectator);

        player->Send(" <" + QByteArray(c.bytes, 'x'));
        const QString closed = Said(QStringLiteral("花子"), QStringLiteral("クライアント（甲）が切断しました"));
        if (c.dropped) {
            if (!host.WaitLogged(closed)) {
                ADD_FAILURE() << "the host kept the connection";
                continue;
            }
            EXPECT_TRUE(player->WaitDisconnected());
            EXPECT_TRUE(spectator->Connected());
            // Only the offending connection goes; the host keeps hosting.
            EXPECT_EQ(host.table.Net.Role, RoleHost);
        } else {
            // The line goes through once its end arrives.
            player->Send("\r\n");
            ASSERT_TRUE(spectator->WaitReceived(QByteArray(c.bytes, 'x') + "\r\n"));
            EXPECT_EQ(host.CountLogged(closed), 0);
            EXPECT_TRUE(player->Connected());
        }
    }
}

TEST(Delivery, APlayerDropsAHostWhoseLineNeverEndsWithALogLine)
{
    PlayerOfWireHost line;
    ASSERT_TRUE(line.Start());
    WireHost& host = line.host;
    NetProgram& player = line.player;
    const int shownBefore = int(player.Log().size());

    // More than a MiB with no line end.
    host.Peer(0).Send(QByteArray((1 << 20) + 1, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleLost; }, 5000));
    EXPECT_TRUE(host.Peer(0).WaitDisconnected());
    // The player is told why the line was cut.
    EXPECT_GT(player.Log().size(), shownBefore);

    // The next tick connects again.
    UpkeepTick(player.table);
    // The next tick's reconnect shows up as a second peer on the wire host.
    ASSERT_TRUE(host.WaitForPeers(2));
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleClient; }));
    EXPECT_TRUE(host.Peer(1).WaitReceived(Wire(QStringLiteral(">NAME,太郎\r\n"))));
}

TEST(Delivery, OnlyLinesThatChangeTheFieldAskForOneRepaintAFrame)
{
    TableFixture f;
    const auto receive = [&f](const char* bytes) {
        // The bytes go straight into the host connection's buffer and are dispatched without a
        // socket.
        f.table.Net.Conn(HostConnection).RecvBuffer = bytes;
        DispatchLines(f.table, HostConnection);
    };
    // A ping and a log line change nothing on the field, so no repaint is asked for; the buffer is
    // used up.
    receive(">HostPing\r\n >p:log\r\n");
    EXPECT_FALSE(f.table.PendingRepaint.Pending());
    EXPECT_TRUE(f.table.Net.Conn(HostConnection).RecvBuffer.isEmpty());

    receive(">FLD,1024(1),VIEW,-1\r\n>FLD,1024(1),X,5\r\n>FLD,1024(1),Y,6\r\n>HostPing\r\n");
    EXPECT_TRUE(f.table.PendingRepaint.Pending());
    // The repaint is only scheduled while lines are handled, not drawn.
    EXPECT_EQ(f.ui.FieldRepaints, 0) << "not drawn while the lines come in";
    ASSERT_TRUE(WaitUntil([&] { return f.ui.FieldRepaints > 0; }, 1000));
    RunEvents(50);
    // Three field lines still give exactly one repaint.
    EXPECT_EQ(f.ui.FieldRepaints, 1);
    EXPECT_FALSE(f.table.PendingRepaint.Pending());
}
