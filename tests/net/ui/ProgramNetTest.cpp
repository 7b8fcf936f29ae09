#include "support/NetHarness.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The real program, started offscreen on a fresh program folder with the given command line.
class RunningProgram {
public:
    RunningProgram(const TestFolder& folder, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OVW32_HOME"), folder.Path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(QDir::tempPath());
        process_.start(QStringLiteral(OVW32_EXECUTABLE), arguments);
    }
    ~RunningProgram()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool Started() { return process_.waitForStarted(10000); }
    bool Running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};

// Connects once the program listens; it takes a moment to start.
bool ConnectWhenListening(WirePeer& peer, int port)
{
    return WaitUntil([&] { return peer.Connect(port, 200) || (peer.Socket().abort(), false); }, 20000);
}

} // namespace

// The program started with "/H:port+nick" hosts at once; the test joins it over the wire as a
// player and as a spectator.
TEST(ProgramNet, HostsFromTheCommandLineForAPlayerAndASpectator)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), QStringLiteral("網版\r\n0C\r\n主人公\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n"));
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    RunningProgram program(folder, {QStringLiteral("/H:%1+ホスト").arg(port)});
    ASSERT_TRUE(program.Started());

    WirePeer player;
    ASSERT_TRUE(ConnectWhenListening(player, port));
    // The snapshot of an empty field: ">FDCLR", then the five-field status line.
    ASSERT_TRUE(player.WaitReceived("\r\n>DATA, ", 5000));
    ASSERT_TRUE(WaitUntil([&] { return player.Received.count("\r\n") >= 2; }));
    EXPECT_TRUE(player.Received.startsWith(">FDCLR\r\n>DATA, ")) << player.Received.toStdString();
    const QByteArray snapshot = player.Traffic().left(player.Traffic().indexOf("\r\n", 8) + 2);
    const QRegularExpression status(QStringLiteral("^>FDCLR\r\n>DATA, 0,0,0,[0-9]+(\\.[0-9]+)?,[0-9]+(\\.[0-9]+)?\r\n$"));
    EXPECT_TRUE(status.match(QString::fromLatin1(snapshot)).hasMatch()) << snapshot.toStdString();
    // The connection list appears, the window is laid out anew and its status line goes out
    // before the first ping.
    ASSERT_TRUE(player.WaitReceived(">HostPing\r\n", 5000));
    const QRegularExpression laidOut(QStringLiteral("^>FDCLR\r\n>DATA, [^\r]*\r\n>DATA, 0,0,0,[0-9.]+,[0-9.]+,0\r\n>HostPing\r\n"));
    EXPECT_TRUE(laidOut.match(QString::fromLatin1(player.Received)).hasMatch()) << player.Received.toStdString();

    WirePeer spectator;
    ASSERT_TRUE(spectator.Connect(port + 1));
    ASSERT_TRUE(spectator.WaitReceived(">NOBATTLE\r\n", 5000));
    EXPECT_TRUE(spectator.Traffic().startsWith(snapshot + ">NOBATTLE\r\n")) << spectator.Traffic().toStdString();

    player.Send(Wire(QStringLiteral(" <テスト:発言「こんにちは」\r\n>NAME,テスト\r\n")));
    ASSERT_TRUE(spectator.WaitReceived(Wire(QStringLiteral(">NAME,テスト\r\n")), 5000));
    // The player's lines reach the spectator with the prefix "2", and never go back to it (the
    // player may get the host's status lines meanwhile).
    EXPECT_TRUE(spectator.Traffic().endsWith(Wire(QStringLiteral("2 <テスト:発言「こんにちは」\r\n2>NAME,テスト\r\n"))))
        << spectator.Traffic().toStdString();
    EXPECT_FALSE(player.Traffic().contains(Wire(QStringLiteral("こんにちは")))) << player.Traffic().toStdString();
    EXPECT_FALSE(player.Traffic().contains(Wire(QStringLiteral(">NAME,テスト")))) << player.Traffic().toStdString();

    // The host shows the remark in its log, which it also writes to the day's file.
    const QByteArray remark = Wire(QStringLiteral("テスト:発言「こんにちは」\r\n"));
    const auto logged = [&] {
        for (const QString& name : QDir(folder.FilePath(QStringLiteral("log"))).entryList(QDir::Files))
            if (folder.Read(QStringLiteral("log/") + name).contains(remark))
                return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(logged, 5000));
    EXPECT_TRUE(program.Running());
}
