#include "app/AppVersion.h"
#include "app/RelayServer.h"

#include "app/Table.h"
#include "base/CodePage932.h"
#include "net/Connections.h"
#include "log/GameRecording.h"
#include "support/NetHarness.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QByteArray kEnd = QByteArrayLiteral("\r\n");

// The relay server as its own process, in an empty program folder, with no display and no
// platform named.
class RelayProcess {
public:
    explicit RelayProcess(int port)
    {
        process.setProcessEnvironment(HeadlessEnvironment(folder.Path()));
        process.start(QStringLiteral(OVW32_EXECUTABLE), {QStringLiteral("--relay"), QStringLiteral("%1+中継").arg(port)});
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

    TestFolder folder;
    QProcess process;
    QString out;
};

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
    if (!second
        || !SendAndSettle(*first, Wire(QStringLiteral(">FLD,1024(1),VIEW,-1\r\n>FLD,1024(1),NO,12\r\n>FLD,1024(1),X,40\r\n"
                                                      ">FLD,1024(1),Y,50\r\n <一郎:[赤い竜]を場に出しました\r\n")))
        || !SendAndSettle(*second, Wire(QStringLiteral(" <二郎:発言「どうぞ」\r\n"))))
        return {};
    auto late = Join(port + 1, QStringLiteral("観客"));
    if (!late || !SendAndSettle(*first, Wire(QStringLiteral(" <一郎:x\r\n")))
        || !late->WaitReceived(Wire(QStringLiteral("2 <一郎:x\r\n"))))
        return {};
    RunEvents(200);
    return {first->Traffic(), second->Traffic(), late->Traffic()};
}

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
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    RelayProcess server(port);
    ASSERT_TRUE(server.WaitOutput(QStringLiteral("中継:回線を接続します"))) << server.Output().toStdString();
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
    EXPECT_TRUE(relayed[2].contains(">FLD,1024(1/-1),NO,12\r\n")) << DecodeCp932(relayed[2]).toStdString();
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
        for (const RecordedLine& line : recording.Lines)
            recorded += line.Line + "\r\n";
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
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    RelayProcess server(port);
    ASSERT_TRUE(server.WaitOutput(QStringLiteral("中継:回線を接続します")));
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
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    RelayProcess server(port);
    ASSERT_TRUE(server.WaitOutput(QStringLiteral("中継:回線を接続します")));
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
