// Recordings: the file format, the recorder, and recordings made by every program of a session
// against what a real spectator of the session received.

#include "app/Replay.h"
#include "field/FieldCommands.h"
#include "net/Connections.h"
#include "net/NetTransport.h"
#include "net/Upkeep.h"
#include "log/GameLog.h"
#include "log/GameRecording.h"
#include "support/NetHarness.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> Lines(const Recording& recording)
{
    QList<QByteArray> lines;
    for (const RecordedLine& line : recording.Lines)
        lines.append(line.Line);
    return lines;
}

QList<QByteArray> RecordedLines(const NetProgram& program)
{
    return Lines(ParseRecording(FileBytes(program.table.Net.Recorder.FilePath())));
}

// What a wire peer received, line by line without line ends, the host's keep-alives left out.
QList<QByteArray> ReceivedLines(const WirePeer& peer)
{
    QList<QByteArray> lines = peer.Traffic().split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// The lines from the first that holds `marker` on.
QList<QByteArray> From(const QList<QByteArray>& lines, const QString& marker)
{
    const QByteArray wanted = Wire(marker);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(wanted))
            return lines.mid(i);
    return {};
}

// The other player's view of the same lines: the relay prefix "2" moves from one player's lines
// to the other's.
QList<QByteArray> SidesSwapped(QList<QByteArray> lines)
{
    for (QByteArray& line : lines)
        line = line.startsWith('2') ? line.mid(1) : '2' + line;
    return lines;
}

QStringList CardsOnField(const Table& table)
{
    QStringList cards;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (const FieldCard& c = table.Field[slot]; c.InUse)
            cards << QStringLiteral("%1 no %2 side %3 at %4,%5 %6").arg(c.FieldNo).arg(c.CardNo).arg(c.Side).arg(c.X).arg(c.Y).arg(c.Comment);
    return cards;
}

std::unique_ptr<WirePeer> WatchOnWire(int port)
{
    auto spectator = std::make_unique<WirePeer>();
    if (!spectator->Connect(port + 1) || !spectator->WaitReceived(">NOBATTLE\r\n"))
        return nullptr;
    return spectator;
}

// The cards on the field at the end of a program's recording, replayed with the viewer's cards.
QStringList CardsReplayed(const NetProgram& recorder, const Table& viewer)
{
    Replay replay(viewer, ParseRecording(FileBytes(recorder.table.Net.Recorder.FilePath())));
    replay.SeekTo(replay.Lines().Length());
    return CardsOnField(replay.State());
}

// A host that plays, its player, a spectator of ours and a spectator on the wire, all joined;
// what `beforeJoining` does happens while the host waits alone.
struct WatchedGame {
    NetProgram host{QStringLiteral("花子")};
    NetProgram player{QStringLiteral("太郎")};
    NetProgram watcher{QStringLiteral("観客")};
    std::unique_ptr<WirePeer> wire;

    bool Start(const std::function<void()>& beforeJoining = {})
    {
        const int port = host.Host();
        if (port == 0)
            return false;
        if (beforeJoining)
            beforeJoining();
        if (!player.Join(port, ModePlayer) || !watcher.Join(port, ModeSpectator))
            return false;
        wire = WatchOnWire(port);
        return wire != nullptr;
    }
};

} // namespace

TEST(RecordingFile, ReadsWhatTheRecorderWritesAndSkipsWhatIsNotALine)
{
    const RecordingHeader header{QStringLiteral("1.2\t3"), QStringLiteral("第５版")};
    EXPECT_EQ(RecordingHeaderLine(header), Wire(QStringLiteral("OVR\t1\t1.2 3\t第５版\r\n")));
    const QByteArray good = RecordingHeaderLine(header) + RecordedLineBytes(0, Wire(QStringLiteral(" <甲:発言「はい」")))
        + RecordedLineBytes(1500, ">FLD,1024(3),TEXT,消耗\r") + RecordedLineBytes(1500, "");
    const Recording read = ParseRecording(good);
    ASSERT_TRUE(read.Header);
    EXPECT_EQ(read.Header->ProgramVersion, QStringLiteral("1.2 3"));
    EXPECT_EQ(read.Header->CardTextVersion, QStringLiteral("第５版"));
    EXPECT_EQ(Lines(read), (QList<QByteArray>{Wire(QStringLiteral(" <甲:発言「はい」")), ">FLD,1024(3),TEXT,消耗\r", ""}));
    EXPECT_EQ(read.Length(), 1500);
    EXPECT_EQ(read.Skipped, 0);

    struct Case {
        const char* what;
        QByteArray bytes;
        int lines;
        int skipped;
        qint64 length;
    };
    const Case cases[] = {
        {"cut off in its last line", good + "2000\t>FLD,1024(3),X,1", 3, 1, 1500},
        {"no header", "5\t>LASTF\r\n", 1, 0, 5},
        {"empty", "", 0, 0, 0},
        {"garbled lines", "OVR\t1\tx\ty\r\nabc\r\n\t>LASTF\r\n12a\tx\r\n1234567890123456\tx\r\n\xff\xfe\r\n7\tok\n", 1, 5, 7},
        {"time going back", "9\ta\r\n3\tb\r\n", 2, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Recording recording = ParseRecording(c.bytes);
        EXPECT_EQ(recording.Lines.size(), c.lines);
        EXPECT_EQ(recording.Skipped, c.skipped);
        EXPECT_EQ(recording.Length(), c.length);
    }
}

TEST(RecordingFile, OwnLinesAreTakenAsTheHostPassesThemToSpectators)
{
    const QByteArray sent = Wire(QStringLiteral(" <甲:発言「はい」\r\n>DATA, 1,2,0,529,405,0\r\n2>FLD,1(1),X,1\r\n>NOBATTLE\r\n>PING\r\n"));
    EXPECT_EQ(AsRelayedToSpectators(sent, true, false),
              Wire(QStringLiteral("2 <甲:発言「はい」\r\n2>DATA, 1,2,0,529,405,0\r\n2>PING\r\n")));
    EXPECT_EQ(AsRelayedToSpectators(sent, false, true), Wire(QStringLiteral(" <甲:発言「はい」\r\n>PING\r\n")));
}

TEST(Recorder, WritesEachLineThroughAtOnceIntoAFileNamedByTheStart)
{
    TestFolder folder;
    const QString replay = folder.FilePath(QStringLiteral("replay"));
    const QDateTime start(QDate(2026, 12, 13), QTime(9, 5, 7));
    GameRecorder recorder;
    recorder.Start(replay, start, {QStringLiteral("0.9"), QStringLiteral("v")});
    EXPECT_TRUE(recorder.FilePath().isEmpty()) << "no file before the first line";
    recorder.Add(">HostPing\r\n");
    EXPECT_TRUE(recorder.FilePath().isEmpty());
    recorder.Add(">FDCLR\r\n>HostPing\r\n>LASTF\r\n");
    EXPECT_EQ(recorder.FilePath(), replay + QStringLiteral("/261213-090507.ovr"));
    // Read while the recorder still holds the file open, as after a crash.
    const Recording read = ParseRecording(FileBytes(recorder.FilePath()));
    EXPECT_EQ(Lines(read), (QList<QByteArray>{">FDCLR", ">LASTF"}));
    EXPECT_EQ(read.Skipped, 0);
    recorder.Stop();
    recorder.Add(">BATTLE\r\n");
    EXPECT_EQ(ParseRecording(FileBytes(recorder.FilePath())).Lines.size(), 2);

    // A second session in the same second keeps the first one's file; one that never came about
    // leaves none.
    GameRecorder second;
    second.Start(replay, start, {});
    second.Add(">LASTF\r\n");
    EXPECT_EQ(second.FilePath(), replay + QStringLiteral("/261213-090507-2.ovr"));
    second.Discard();
    EXPECT_EQ(QDir(replay).entryList(QDir::Files), QStringList{QStringLiteral("261213-090507.ovr")});
}

// Bytes from the host are recorded as lines the moment each is whole. A player leaves out the
// snapshot a host sends it alone when its line is made again (or the field is sent anew); the
// first, at joining, is where its game starts. A spectator keeps all it gets.
TEST(Recorder, TakesTheHostsLinesAsTheyComeAndAPlayerOnlyTheFirstSnapshot)
{
    const QByteArray snapshot = ">FDCLR\r\n>DATA, 1,2,0,640,480\r\n>FLD,3(7/0),VIEW,-1\r\n>FLD,3(7/0),NO,12\r\n>FLD,3(7/0),X,5\r\n"
                                ">FLD,3(7/0),Y,6\r\n>FLD,3(7/0),TEXT,\r\n>FLD,3(7/0),TEX2,\r\n>FLD,3(7/0),DMG,0\r\n>FLD,3(7/0),X2,0\r\n";
    const QByteArray game = ">FLD,1024(7/-1),X,9\r\n>FDCLR\r\n>DATA, 1,2,0,640,480,0\r\n>HostPing\r\n>FDCLR\r\n <花子:はい\r\n";
    QList<QByteArray> gameLines{">FLD,1024(7/-1),X,9", ">FDCLR", ">DATA, 1,2,0,640,480,0", ">FDCLR", " <花子:はい"};
    QList<QByteArray> snapshotLines = snapshot.split('\n');
    snapshotLines.removeLast();
    for (QByteArray& line : snapshotLines)
        line.chop(1);
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player ? "player" : "spectator");
        TestFolder folder;
        GameRecorder recorder;
        recorder.Start(folder.Path(), QDateTime::currentDateTime(), {});
        // In pieces that cut lines and characters anywhere.
        const QByteArray stream = snapshot + game;
        for (qsizetype at = 0; at < stream.size(); at += 7)
            recorder.AddFromHost(QByteArrayView(stream).sliced(at, std::min<qsizetype>(7, stream.size() - at)), player);
        recorder.NewStreamFromHost();
        recorder.AddFromHost(">FLD,3(7/0),VIEW", player);
        recorder.NewStreamFromHost();
        recorder.AddFromHost(snapshot + game, player);
        // A clear-field line last in a read waits for the next line, but not past a line of
        // this program's own.
        recorder.AddFromHost(">FDCLR\r\n", player);
        recorder.Add("2 <太郎:a\r\n");
        const QList<QByteArray> recorded = Lines(ParseRecording(FileBytes(recorder.FilePath())));
        const QList<QByteArray> expected = snapshotLines + gameLines + (player ? QList<QByteArray>() : snapshotLines) + gameLines
            + QList<QByteArray>{">FDCLR", "2 <太郎:a"};
        EXPECT_EQ(recorded, expected);
    }
}

TEST(Recorder, KeepsNothingWhenSwitchedOffOrNobodyCameAndGivesUpAFolderItCannotMake)
{
    NetProgram host(QStringLiteral("花子"));
    host.table.Options.RecordGames = false;
    ASSERT_NE(host.Host(), 0);
    Announce(host.table, QStringLiteral("記録なし"));
    EXPECT_FALSE(QDir(host.Folder.FilePath(QStringLiteral("replay"))).exists());

    // Hosting alone, then ending the session or the program.
    for (void (*end)(Table&) : {CloseSession, CloseSocketsAtExit}) {
        NetProgram lonely(QStringLiteral("一人"));
        ASSERT_NE(lonely.Host(), 0);
        EXPECT_FALSE(lonely.table.Net.Recorder.FilePath().isEmpty());
        end(lonely.table);
        Announce(lonely.table, QStringLiteral("まだいます"));
        EXPECT_TRUE(QDir(lonely.Folder.FilePath(QStringLiteral("replay"))).entryList(QDir::Files).isEmpty());
    }

    // A folder that cannot be made is said in the log, and the game goes on unrecorded.
    NetProgram blocked(QStringLiteral("三郎"));
    blocked.Folder.Write(QStringLiteral("replay"), QStringLiteral("a file where the folder would be"));
    ASSERT_NE(blocked.Host(), 0);
    EXPECT_FALSE(blocked.table.Net.Recorder.Recording());
    EXPECT_EQ(blocked.CountLogged(QStringLiteral("フォルダ（") + QDir::toNativeSeparators(blocked.Folder.FilePath(QStringLiteral("replay")))
                                  + QStringLiteral("）を作れないため、対戦を記録しません\r\n")),
              1);

    TestFolder folder;
    folder.Write(QStringLiteral("replay"), QStringLiteral("a file where the folder would be"));
    GameRecorder recorder;
    EXPECT_FALSE(recorder.Start(folder.FilePath(QStringLiteral("replay")), QDateTime::currentDateTime(), {}));
    recorder.Add(">LASTF\r\n");
    recorder.Add(">LASTF\r\n");
    EXPECT_TRUE(recorder.FilePath().isEmpty());
}

// A host that plays, its player and a spectator of ours each record what a spectator on the wire
// receives, from the moment it joined.
TEST(SessionRecording, EveryProgramRecordsWhatASpectatorReceives)
{
    WatchedGame game;
    ASSERT_TRUE(game.Start([&game] { PutTokenOnField(game.host.table, MonsterCard); }));
    auto& [host, player, watcher, wire] = game;
    ASSERT_TRUE(Settle(host, {&player, &watcher}));

    // What a player sends before a line of the host reaches it is on the spectator's wire before
    // that line, so the players wait for the start.
    const QString start = QStringLiteral("始めます");
    Announce(host.table, start);
    ASSERT_TRUE(player.WaitLogged(Said(host.table.View.Nickname, start)));
    PutTokenOnField(player.table, GhostCard);
    ExhaustCard(player.table);
    ASSERT_TRUE(Settle(player, {&host, &watcher}));
    ExhaustCard(host.table);
    RollDice(host.table);
    ASSERT_TRUE(Settle(host, {&player, &watcher}));
    TossCoin(player.table);
    Announce(player.table, QStringLiteral("発言「アタック」"));
    ASSERT_TRUE(Settle(player, {&host, &watcher}));
    Announce(watcher.table, QStringLiteral("発言「はい」"));
    ASSERT_TRUE(Settle(watcher, {&host, &player}));
    const QString end = QStringLiteral("終わります");
    Announce(host.table, end);
    ASSERT_TRUE(wire->WaitReceived(Wire(end)));
    ASSERT_TRUE(player.WaitLogged(Said(host.table.View.Nickname, end)));
    ASSERT_TRUE(watcher.WaitLogged(Said(host.table.View.Nickname, end)));

    const QList<QByteArray> received = From(ReceivedLines(*wire), start);
    ASSERT_GT(received.size(), 20);
    for (const NetProgram* program : {&host, &player, &watcher}) {
        SCOPED_TRACE(program->table.View.Nickname.toStdString());
        EXPECT_EQ(From(RecordedLines(*program), start), received);
    }
    // The host's recording starts with the field as it stood when the session opened, and played
    // to its end it leaves the field the spectator holds.
    EXPECT_EQ(RecordedLines(host).value(0), ">FDCLR");
    EXPECT_EQ(CardsReplayed(host, watcher.table), CardsOnField(watcher.table));
    EXPECT_EQ(CardsOnField(watcher.table).size(), 2);
}

// A player whose line broke joins again and gets the host's field once more, which the host's
// spectators never see: its recording goes on as theirs.
TEST(SessionRecording, APlayerWhoJoinsAgainRecordsOnAsTheSpectatorsSawIt)
{
    WatchedGame game;
    ASSERT_TRUE(game.Start());
    auto& [host, player, watcher, wire] = game;
    // One after the other: what both do at once may reach the host in either order.
    PutTokenOnField(player.table, GhostCard);
    ASSERT_TRUE(Settle(player, {&host, &watcher}));
    PutTokenOnField(host.table, MonsterCard);
    ASSERT_TRUE(Settle(host, {&player, &watcher}));

    // The player's line breaks (as when its host's line never ends); the next tick joins again.
    const int first = host.table.Net.FirstPlayer;
    DropOverlongPeer(player.table, HostConnection);
    ASSERT_EQ(player.table.Net.Role, RoleLost);
    UpkeepTick(player.table);
    ASSERT_TRUE(WaitUntil([&, &player = player, &host = host] {
        return player.table.Net.Role == RoleClient && host.table.Net.FirstPlayer > first;
    }));
    ASSERT_TRUE(Settle(host, {&player, &watcher}));

    const QString again = QStringLiteral("続けます");
    Announce(host.table, again);
    ASSERT_TRUE(player.WaitLogged(Said(host.table.View.Nickname, again)));
    PutTokenOnField(player.table, GhostCard);
    ExhaustCard(player.table);
    ASSERT_TRUE(Settle(player, {&host, &watcher}));
    ExhaustCard(host.table);
    ASSERT_TRUE(Settle(host, {&player, &watcher}));
    ASSERT_TRUE(wire->WaitReceived(Wire(Said(host.table.View.Nickname, QStringLiteral("合図")).chopped(2))));
    ASSERT_TRUE(Settle(player, {&host, &watcher}));
    RunEvents(100);

    EXPECT_EQ(From(RecordedLines(player), again), From(ReceivedLines(*wire), again));
    EXPECT_EQ(CardsReplayed(player, watcher.table), CardsOnField(watcher.table));
}

// In a relaying host's session the first player's lines reach spectators with the prefix "2". The
// second player cannot tell its place from the wire: it records its own lines with the prefix,
// so its recording is the game seen from its side.
TEST(SessionRecording, InARelayedGameTheSecondPlayerRecordsTheGameFromItsSide)
{
    NetProgram host(QStringLiteral("中継"));
    NetProgram first(QStringLiteral("一郎"));
    NetProgram second(QStringLiteral("二郎"));
    const int port = host.Host(true);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(first.Join(port, ModePlayer));
    ASSERT_TRUE(WaitUntil([&] { return host.table.Net.FirstPlayer == 1; }));
    ASSERT_TRUE(second.Join(port, ModePlayer));
    ASSERT_TRUE(WaitUntil([&] { return host.table.Net.SecondPlayer == 2; }));
    // A third player on the game port is told to watch, and sends as a spectator does.
    NetProgram third(QStringLiteral("三郎"));
    ASSERT_TRUE(third.Join(port, ModePlayer));
    ASSERT_TRUE(WaitUntil([&] { return third.table.Watching; }));
    auto wire = WatchOnWire(port);
    ASSERT_TRUE(wire);
    ASSERT_TRUE(Settle(first, {&host, &second, &third}));

    const QString start = QStringLiteral("よろしく");
    Announce(first.table, start);
    ASSERT_TRUE(second.WaitLogged(Said(first.table.View.Nickname, start)));
    PutTokenOnField(first.table, GhostCard);
    ASSERT_TRUE(Settle(first, {&host, &second}));
    PutTokenOnField(second.table, MonsterCard);
    RollDice(second.table);
    ASSERT_TRUE(Settle(second, {&host, &first}));
    ExhaustCard(first.table);
    ASSERT_TRUE(Settle(first, {&host, &second, &third}));
    Announce(third.table, QStringLiteral("発言「いいね」"));
    ASSERT_TRUE(Settle(third, {&host, &first, &second}));
    const QString end = QStringLiteral("ありがとう");
    Announce(first.table, end);
    ASSERT_TRUE(wire->WaitReceived(Wire(end)));
    for (NetProgram* program : {&host, &second, &third})
        ASSERT_TRUE(program->WaitLogged(Said(first.table.View.Nickname, end)));

    const QList<QByteArray> received = From(ReceivedLines(*wire), start);
    ASSERT_GT(received.size(), 10);
    EXPECT_TRUE(received.front().startsWith('2'));
    EXPECT_EQ(From(RecordedLines(host), start), received);
    EXPECT_EQ(From(RecordedLines(first), start), received);
    EXPECT_EQ(From(RecordedLines(third), start), received);
    // The third program talked: the lines that are its own are unmarked, as spectators got them.
    EXPECT_TRUE(received.contains(Wire(QStringLiteral(" <三郎:発言「いいね」"))));
    const QByteArray thirds = Wire(QStringLiteral(" <三郎:"));
    QList<QByteArray> swapped = SidesSwapped(received);
    for (QByteArray& line : swapped)
        if (line.contains(thirds))
            line = line.mid(1);
    EXPECT_EQ(From(RecordedLines(second), start), swapped);
}
