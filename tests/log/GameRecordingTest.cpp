// Recordings: the file format, the recorder, and recordings made by every program of a session
// against what a real spectator of the session received.

#include "app/Replay.h"
#include "field/FieldCommands.h"
#include "net/Connections.h"
#include "net/NetTransport.h"
#include "net/Upkeep.h"
#include "log/GameLog.h"
#include "log/GameRecording.h"
#include "log/RecordingFormat.h"
#include "base/CodePage932.h"
#include "support/NetHarness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> Lines(const Recording& recording)
{
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < recording.Size(); ++i)
        lines.append(recording[i].Line.toByteArray());
    return lines;
}

// The recordings in a program folder's replay/, oldest name first.
QStringList RecordingFiles(const TestFolder& folder)
{
    const QDir replay(folder.FilePath(QStringLiteral("replay")));
    QStringList files;
    for (const QString& name : replay.entryList({QStringLiteral("*.ovr")}, QDir::Files, QDir::Name))
        files << replay.filePath(name);
    return files;
}

// The recording a program is writing, or the last it wrote.
QString RecordingOf(const NetProgram& program)
{
    if (program.table.Net.Recorder && !program.table.Net.Recorder->FilePath().isEmpty())
        return program.table.Net.Recorder->FilePath();
    return RecordingFiles(program.Folder).value(RecordingFiles(program.Folder).size() - 1);
}

QList<QByteArray> RecordedLines(const NetProgram& program) { return Lines(ParseRecording(FileBytes(RecordingOf(program)))); }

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

// The cards on a table's field, own (0) or the other side's (1), in no order: a replay knows
// nothing of the selection, and compactions may order slots differently.
QStringList CardsOnField(const Table& table)
{
    QStringList cards;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (const FieldCard& c = table.Field[slot]; c.InUse)
            cards << QStringLiteral("%1 no %2 side %3 at %4,%5 %6").arg(c.FieldNo).arg(c.CardNo).arg(c.Side > 0 ? 1 : 0).arg(c.X).arg(c.Y).arg(c.Comment);
    cards.sort();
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
    Replay replay(viewer, ParseRecording(FileBytes(RecordingOf(recorder))));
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
    const RecordingHeader header{QStringLiteral("1.2\t3"), QStringLiteral("第５版"), RecordingView::Host, QStringLiteral("花子")};
    EXPECT_EQ(RecordingHeaderLine(header), Wire(QStringLiteral("OVR\t1\t1.2 3\t第５版\thost\t花子\r\n")));
    const QByteArray good = RecordingHeaderLine(header) + RecordedLineBytes(0, Wire(QStringLiteral(" <甲:発言「はい」")))
        + RecordedLineBytes(1500, ">FLD,1024(3),TEXT,消耗\r") + RecordedLineBytes(1500, "");
    const Recording read = ParseRecording(good);
    ASSERT_TRUE(read.Header);
    EXPECT_EQ(read.Header->ProgramVersion, QStringLiteral("1.2 3"));
    EXPECT_EQ(read.Header->CardTextVersion, QStringLiteral("第５版"));
    EXPECT_EQ(read.Header->View, RecordingView::Host);
    EXPECT_EQ(read.Header->Nickname, QStringLiteral("花子"));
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
        {"a header of four fields", "OVR\t1\tx\ty\r\n5\t>LASTF\r\n", 1, 0, 5},
        {"empty", "", 0, 0, 0},
        {"garbled lines", "OVR\t1\tx\ty\r\nabc\r\n\t>LASTF\r\n12a\tx\r\n1234567890123456\tx\r\n\xff\xfe\r\n7\tok\n", 1, 5, 7},
        {"time going back", "9\ta\r\n3\tb\r\n", 2, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Recording recording = ParseRecording(c.bytes);
        EXPECT_EQ(recording.Size(), c.lines);
        EXPECT_EQ(recording.Skipped, c.skipped);
        EXPECT_EQ(recording.Length(), c.length);
    }
    EXPECT_EQ(ParseRecording("OVR\t1\tx\ty\r\n").Header->View, RecordingView::Unknown);
}

// A long file read by its sparse index: every line the same whether read in order, from any
// line on, or by number, and every moment counting the lines stamped up to it, across blocks of
// the index, garbled lines and times that go back.
TEST(RecordingFile, ALongFileReadsTheSameInOrderByNumberAndByMoment)
{
    QByteArray bytes = "OVR\t1\tx\ty\r\n";
    QList<std::pair<qint64, QByteArray>> expected;
    qint64 ms = 0;
    for (int i = 0; i < 1000; ++i) {
        if (i % 7 == 3)
            bytes += "garbled\r\n";
        const qint64 stamp = i % 13 == 5 ? ms - 40 : ms + (i % 3) * 10;
        const QByteArray text = "line " + QByteArray::number(i);
        bytes += RecordedLineBytes(stamp, text);
        ms = std::max(ms, stamp);
        expected.append({ms, text});
    }
    const Recording read = ParseRecording(bytes);
    ASSERT_EQ(read.Size(), expected.size());
    EXPECT_EQ(read.Skipped, 143);
    EXPECT_EQ(read.Length(), ms);
    const auto same = [](const RecordedLine& line, const std::pair<qint64, QByteArray>& want) {
        return line.Ms == want.first && line.Line == want.second;
    };
    Recording::Reader inOrder = read.From(0);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_FALSE(inOrder.AtEnd());
        ASSERT_TRUE(same(inOrder.Next(), expected[i])) << i;
        ASSERT_TRUE(same(read[i], expected[i])) << i;
    }
    EXPECT_TRUE(inOrder.AtEnd());
    for (const qsizetype from : {63, 64, 65, 500, 999}) {
        Recording::Reader reader = read.From(from);
        EXPECT_EQ(reader.Index(), from);
        EXPECT_TRUE(same(reader.Next(), expected[from])) << from;
    }
    EXPECT_TRUE(read.From(1000).AtEnd());
    for (qint64 moment = -1; moment <= ms + 1; moment += 5) {
        const auto upTo = std::count_if(expected.cbegin(), expected.cend(), [moment](const auto& line) { return line.first <= moment; });
        ASSERT_EQ(read.LinesUpTo(moment), upTo) << moment;
    }
}

// A recording being read is a mapped file: written over meanwhile, it is read to its end all the
// same, the lines that are gone read as empty ones.
TEST(RecordingFile, AFileWrittenOverWhileItIsReadIsReadToItsEnd)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("game.ovr"));
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += RecordedLineBytes(i, ">FLD,1024(3),X," + QByteArray::number(i));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QString problem;
    const auto read = ReadRecordingFile(path, problem);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Size(), 200);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(bytes.size(), 'x'));
    file.close();
    Recording::Reader reader = read->From(0);
    int lines = 0;
    for (; !reader.AtEnd(); ++lines)
        EXPECT_TRUE(reader.Next().Line.isEmpty());
    EXPECT_EQ(lines, 200);
    EXPECT_TRUE((*read)[150].Line.isEmpty());
}

TEST(RecordingFile, OwnLinesAreTakenAsTheHostPassesThemToSpectators)
{
    const QByteArray sent = Wire(QStringLiteral(" <甲:発言「はい」\r\n>DATA, 1,2,0,529,405,0\r\n2>FLD,1(1),X,1\r\n>NOBATTLE\r\n>PING\r\n"));
    EXPECT_EQ(AsRelayedToSpectators(sent, true, false),
              Wire(QStringLiteral("2 <甲:発言「はい」\r\n2>DATA, 1,2,0,529,405,0\r\n2>PING\r\n")));
    EXPECT_EQ(AsRelayedToSpectators(sent, false, true), Wire(QStringLiteral(" <甲:発言「はい」\r\n>PING\r\n")));
}

// A host's recording waits in memory until a player sits down: a session nobody played in
// leaves no file. From then on each line is in the file at once, whatever comes after.
TEST(Recorder, MakesItsFileWhenTheGameBeginsAndWritesEachLineThrough)
{
    TestFolder folder;
    const QString replay = folder.FilePath(QStringLiteral("replay"));
    const QDateTime start(QDate(2026, 12, 13), QTime(9, 5, 7));
    const RecordingHeader header{QStringLiteral("0.9"), QStringLiteral("v"), RecordingView::Relay, QStringLiteral("中継")};
    {
        GameRecorder recorder({replay}, start, header);
        recorder.Add(">FDCLR\r\n>HostPing\r\n>LASTF\r\n");
        EXPECT_TRUE(recorder.FilePath().isEmpty()) << "no file before the game";
        recorder.MarkPlayed();
        EXPECT_EQ(recorder.FilePath(), replay + QStringLiteral("/261213-090507.ovr"));
        recorder.Add(">BATTLE\r\n");
        // Read while the recorder still holds the file open, as after a crash.
        const Recording read = ParseRecording(FileBytes(recorder.FilePath()));
        EXPECT_EQ(Lines(read), (QList<QByteArray>{">FDCLR", ">LASTF", ">BATTLE"}));
        ASSERT_TRUE(read.Header);
        EXPECT_EQ(read.Header->View, RecordingView::Relay);
        recorder.Finish();
        recorder.Add(">LASTF\r\n");
        EXPECT_EQ(ParseRecording(FileBytes(recorder.FilePath())).Size(), 3);
    }
    // Sessions of the same second get numbers after the name, however many there are; one that
    // never had a game leaves nothing and removes nothing of the others.
    for (int n = 2; n <= 150; ++n)
        folder.WriteBytes(QStringLiteral("replay/261213-090507-%1.ovr").arg(n), "x");
    GameRecorder more({replay}, start, header);
    more.MarkPlayed();
    EXPECT_EQ(more.FilePath(), replay + QStringLiteral("/261213-090507-151.ovr"));
    {
        GameRecorder nobody({replay}, start, header);
        nobody.Add(">LASTF\r\n");
    }
    EXPECT_EQ(QDir(replay).entryList(QDir::Files).size(), 151);
}

// Old recordings go, oldest first, until the folder holds what the settings allow; the one
// being written stays, and so do files of other names.
TEST(Recorder, KeepsTheReplayFolderWithinItsBounds)
{
    TestFolder folder;
    const QString replay = folder.FilePath(QStringLiteral("replay"));
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList names{QStringLiteral("250101-000000.ovr"), QStringLiteral("250601-000000.ovr"),
                            QStringLiteral("260101-000000-2.ovr"), QStringLiteral("261201-000000.ovr"),
                            QStringLiteral("notes.ovr")};
    const int ages[] = {400, 200, 100, 10, 500};
    ASSERT_TRUE(QDir().mkpath(replay));
    struct Case {
        qint64 bytes;
        int days;
        QStringList left;
    };
    const Case cases[] = {
        {0, 0, names},
        {0, 365, names.mid(1)},
        {3500, 0, {names[2], names[3], names[4]}},
        {2500, 50, {names[3], names[4]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (const QString& name : names)
            if (!folder.Exists(QStringLiteral("replay/") + name))
                folder.WriteBytes(QStringLiteral("replay/") + name, QByteArray(1000, 'x'));
        for (int i = 0; i < names.size(); ++i) {
            QFile file(folder.FilePath(QStringLiteral("replay/") + names[i]));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(now.addDays(-ages[i]), QFileDevice::FileModificationTime));
        }
        // The oldest is the one being written: it stays.
        PruneRecordings({replay, c.bytes, c.days}, folder.FilePath(QStringLiteral("replay/") + names[0]), now);
        QStringList left = QDir(replay).entryList(QDir::Files, QDir::Name);
        QStringList expected = c.left;
        if (!expected.contains(names[0]))
            expected << names[0];
        expected.sort();
        EXPECT_EQ(left, expected);
    }
}

// A player's or spectator's stream from its host: every line as it comes, its own lines as
// the host passes them on once the host has shown how it takes them, a field sent anew on
// joining again, and the log so far only once.
TEST(Recorder, TakesTheHostsLinesAsTheyComeAndOwnLinesAsTheHostTakesThem)
{
    const QByteArray snapshot = ">FDCLR\r\n>DATA, 1,2,0,640,480\r\n>FLD,3(7/0),VIEW,-1\r\n>FLD,3(7/0),NO,12\r\n";
    const QByteArray joining = Wire(QStringLiteral(" <太郎:***太郎がホストに接続しました\r\n>DATA, 0,0,0,529,405,0\r\n>NAME,太郎\r\n"));
    const QByteArray history = Wire(QStringLiteral(" <――これまでの記録（1行）――\r\n <花子:はい\r\n <――ここまで――\r\n"));
    struct Case {
        const char* what;
        RecordingView view;
        QByteArray host;
        QList<QString> expected;
    };
    const QString snapshotLines = QStringLiteral(">FDCLR|>DATA, 1,2,0,640,480|>FLD,3(7/0),VIEW,-1|>FLD,3(7/0),NO,12");
    const Case cases[] = {
        {"a player", RecordingView::Player, snapshot + ">HostPing\r\n" + Wire(QStringLiteral(" <花子:はい\r\n")),
         {snapshotLines, QStringLiteral("2 <太郎:***太郎がホストに接続しました|2>DATA, 0,0,0,529,405,0|2>NAME,太郎| <花子:はい")}},
        {"a player told to watch", RecordingView::Player, snapshot + ">NOBATTLE\r\n" + history,
         {snapshotLines, QStringLiteral(">NOBATTLE| <太郎:***太郎がホストに接続しました|>NAME,太郎"),
          QStringLiteral(" <――これまでの記録（1行）――| <花子:はい| <――ここまで――")}},
        {"a spectator", RecordingView::Spectator, snapshot + ">NOBATTLE\r\n" + history,
         {snapshotLines, QStringLiteral(">NOBATTLE| <太郎:***太郎がホストに接続しました|>NAME,太郎"),
          QStringLiteral(" <――これまでの記録（1行）――| <花子:はい| <――ここまで――")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        GameRecorder recorder({folder.Path()}, QDateTime::currentDateTime(), {QStringLiteral("0.9"), {}, c.view, QStringLiteral("太郎")});
        for (int stream = 0; stream < 2; ++stream) {
            recorder.NewStreamFromHost();
            // The joining lines go out before anything of the host has come.
            recorder.AddOwn(joining);
            // In pieces that cut lines and characters anywhere.
            for (qsizetype at = 0; at < c.host.size(); at += 7)
                recorder.AddFromHost(QByteArrayView(c.host).sliced(at, std::min<qsizetype>(7, c.host.size() - at)));
        }
        const Recording recorded = ParseRecording(FileBytes(recorder.FilePath()));
        QStringList lines;
        for (const QByteArray& line : Lines(recorded))
            lines << DecodeCp932(line);
        // The second time round the same comes again, but the log so far.
        const QStringList once = c.expected.join(u'|').split(u'|');
        QStringList expected = once + QStringList(c.expected.mid(0, 2)).join(u'|').split(u'|');
        EXPECT_EQ(lines, expected);
        ASSERT_TRUE(recorded.Header);
        EXPECT_EQ(recorded.Header->View, c.view == RecordingView::Player && c.host.contains(">NOBATTLE") ? RecordingView::Spectator : c.view);
    }
}

// A spectator that joins again gets the log so far anew: only the lines said while it was away
// go into its recording, framed as the host frames them; a peer's words that look like a frame
// are words.
TEST(Recorder, KeepsOfALaterLogSoFarOnlyWhatCameWhileAway)
{
    const auto wire = [](std::initializer_list<const char16_t*> lines) {
        QByteArray bytes;
        for (const char16_t* line : lines)
            bytes += Wire(QString::fromUtf16(line)) + "\r\n";
        return bytes;
    };
    TestFolder folder;
    GameRecorder recorder({folder.Path()}, QDateTime::currentDateTime(), {{}, {}, RecordingView::Spectator, QStringLiteral("観客")});
    recorder.NewStreamFromHost();
    recorder.AddFromHost(wire({u">FDCLR", u">DATA, 0,0,0,0,0", u">NOBATTLE", u" <――これまでの記録（2行）――", u" <花子:a", u" <花子:b",
                               u" <――ここまで――", u" <花子:c", u" <――これまでの記録（9行）――", u" <花子:d"}));
    recorder.NewStreamFromHost();
    recorder.AddFromHost(wire({u">FDCLR", u">DATA, 0,0,0,0,0", u">NOBATTLE", u"2>DATA, 1,2,3,4,5,6", u" <――これまでの記録（5行）――",
                               u" <花子:b", u" <花子:c", u" <――これまでの記録（9行）――", u" <花子:d", u" <花子:e", u" <――ここまで――",
                               u" <花子:f"}));
    QStringList lines;
    for (const QByteArray& line : Lines(ParseRecording(FileBytes(recorder.FilePath()))))
        lines << DecodeCp932(line);
    EXPECT_EQ(lines, QString::fromUtf16(u">FDCLR|>DATA, 0,0,0,0,0|>NOBATTLE| <――これまでの記録（2行）――| <花子:a| <花子:b| <――ここまで――"
                                        u"| <花子:c| <――これまでの記録（9行）――| <花子:d"
                                        u"|>FDCLR|>DATA, 0,0,0,0,0|>NOBATTLE|2>DATA, 1,2,3,4,5,6"
                                        u"| <――これまでの記録（1行）――| <花子:e| <――ここまで――| <花子:f")
                         .split(u'|'));
}

// A recording that cannot be written is said once, and the game goes on unrecorded.
TEST(Recorder, SaysOnceWhenItsFileCannotBeMadeOrWritten)
{
    TestFolder folder;
    QStringList faults;
    const auto note = [&faults](const QString& text) { faults << text; };
    // A file where the folder should be: the file cannot be made.
    folder.WriteBytes(QStringLiteral("replay"), "x");
    {
        GameRecorder recorder({folder.FilePath(QStringLiteral("replay"))}, QDateTime::currentDateTime(), {}, note);
        recorder.MarkPlayed();
        recorder.Add(">LASTF\r\n");
        recorder.Add(">LASTF\r\n");
    }
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("対戦の記録を"))) << faults[0].toStdString();

    // A file that stops taking bytes half-way: the process may write no more than its limit.
    faults.clear();
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    GameRecorder recorder({folder.FilePath(QStringLiteral("full"))}, QDateTime::currentDateTime(), {}, note);
    recorder.MarkPlayed();
    recorder.Add(">LASTF\r\n");
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QByteArray line = QByteArray(1000, 'x') + "\r\n";
    for (int i = 0; i < 10; ++i)
        recorder.Add(line);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].contains(QStringLiteral("書き込めない"))) << faults[0].toStdString();
}

// A recording belongs to the session that made it: ending that session after a game keeps it,
// and nothing a later session does (nobody joining, recording switched off, a port it cannot
// have) or the program ending removes it.
TEST(SessionRecording, AGamesRecordingOutlivesEverythingAfterIt)
{
    NetProgram host(QStringLiteral("花子"));
    NetProgram player(QStringLiteral("太郎"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(player.Join(port, ModePlayer));
    ASSERT_TRUE(Settle(player, {&host}));
    PutTokenOnField(host.table, MonsterCard);
    ASSERT_TRUE(Settle(host, {&player}));
    CloseSession(host.table);
    const QStringList played = RecordingFiles(host.Folder);
    ASSERT_EQ(played.size(), 1);
    const QByteArray bytes = FileBytes(played[0]);
    EXPECT_TRUE(bytes.contains(Wire(QStringLiteral("モンスター"))) || bytes.contains(">FLD,1024(0),NO,-2"));

    // Hosting alone, with recording on and off, and a port already in use.
    ASSERT_NE(host.Host(), 0);
    CloseSession(host.table);
    host.table.Options.RecordGames = false;
    ASSERT_NE(host.Host(), 0);
    CloseSession(host.table);
    host.table.Options.RecordGames = true;
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    EXPECT_FALSE(OpenSession(host.table, QString(), taken.serverPort(), ModeHost));
    CloseSocketsAtExit(host.table);
    EXPECT_EQ(RecordingFiles(host.Folder), played);
    EXPECT_EQ(FileBytes(played[0]), bytes);

    // The player's own recording, ended by the program ending, stays too.
    CloseSocketsAtExit(player.table);
    EXPECT_EQ(RecordingFiles(player.Folder).size(), 1);

    // A folder that cannot be made is said in the log, and the game goes on unrecorded.
    NetProgram blocked(QStringLiteral("三郎"));
    blocked.Folder.Write(QStringLiteral("replay"), QStringLiteral("a file where the folder would be"));
    ASSERT_NE(blocked.Host(), 0);
    EXPECT_FALSE(blocked.table.Net.Recorder);
    EXPECT_EQ(blocked.CountLogged(QStringLiteral("フォルダ（") + QDir::toNativeSeparators(blocked.Folder.FilePath(QStringLiteral("replay")))
                                  + QStringLiteral("）を作れないため、対戦を記録しません\r\n")),
              1);
}

// A host that plays, its player and a spectator of ours each record what a spectator on the wire
// receives, from the moment it joined.
TEST(SessionRecording, EveryProgramRecordsWhatASpectatorReceives)
{
    WatchedGame game;
    ASSERT_TRUE(game.Start([&game] { PutTokenOnField(game.host.table, MonsterCard); }));
    NetProgram& host = game.host;
    NetProgram& player = game.player;
    NetProgram& watcher = game.watcher;
    WirePeer* wire = game.wire.get();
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
    // The host's recording starts with the field as it stood when the session opened. Each
    // recording played to its end leaves the field its program showed: the host's and the
    // player's seen from their own side, the spectator's as spectators see it.
    EXPECT_EQ(RecordedLines(host).value(0), ">FDCLR");
    EXPECT_EQ(CardsOnField(watcher.table).size(), 2);
    for (const NetProgram* program : {&host, &player, &watcher}) {
        SCOPED_TRACE(program->table.View.Nickname.toStdString());
        EXPECT_EQ(CardsReplayed(*program, watcher.table), CardsOnField(program->table));
    }
}

// A player whose line broke misses what the host does meanwhile; joining again it gets the
// host's field anew, which its recording keeps: played to its end it shows the field the
// player's table showed, and from then on it goes on as the spectators' stream.
TEST(SessionRecording, APlayerWhoJoinsAgainRecordsTheFieldItGetsAnew)
{
    WatchedGame game;
    ASSERT_TRUE(game.Start());
    NetProgram& host = game.host;
    NetProgram& player = game.player;
    NetProgram& watcher = game.watcher;
    WirePeer* wire = game.wire.get();
    // One after the other: what both do at once may reach the host in either order.
    PutTokenOnField(player.table, GhostCard);
    ASSERT_TRUE(Settle(player, {&host, &watcher}));
    PutTokenOnField(host.table, MonsterCard);
    ASSERT_TRUE(Settle(host, {&player, &watcher}));

    // The player's line breaks (as when its host's line never ends); the next tick joins again.
    const int first = host.table.Net.FirstPlayer;
    DropOverlongPeer(player.table, HostConnection);
    ASSERT_EQ(player.table.Net.Role, RoleLost);
    PutTokenOnField(host.table, GhostCard);
    ASSERT_TRUE(Settle(host, {&watcher}));
    UpkeepTick(player.table);
    ASSERT_TRUE(WaitUntil([&] { return player.table.Net.Role == RoleClient && host.table.Net.FirstPlayer > first; }));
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
    // The ghost the host put down while the player was away is there.
    const QStringList replayed = CardsReplayed(player, watcher.table);
    EXPECT_TRUE(replayed.contains(QStringLiteral("1 no -1 side 1 at 100,100 ")));
    EXPECT_EQ(replayed, CardsOnField(player.table));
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
    // From its very first line: its joining lines too went out as a spectator's, unmarked, and its
    // recording says it watched.
    for (const QByteArray& line : RecordedLines(third))
        EXPECT_FALSE(line.startsWith(Wire(QStringLiteral("2 <三郎"))) || line.startsWith(Wire(QStringLiteral("2>NAME,三郎"))))
            << DecodeCp932(line).toStdString();
    EXPECT_TRUE(RecordedLines(third).contains(Wire(QStringLiteral(">NAME,三郎"))));
    EXPECT_EQ(ParseRecording(FileBytes(RecordingOf(third))).Header->View, RecordingView::Spectator);
}
