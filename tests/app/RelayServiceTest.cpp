// The relay server as a service runs it for weeks: its standard output read by nobody, its
// descriptors running short, its disk filling up. It goes on relaying through each.
#include "base/CodePage932.h"
#include "support/NetHarness.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// What the server is started with beside its port.
struct Setting {
    // Standard output goes into a pipe that the test reads only when it chooses.
    bool unreadOutput = false;
    // The most descriptors the server may hold; 0 leaves the limit as it is.
    rlim_t descriptors = 0;
    // A command line that runs the rest (the program and its arguments) in its own way.
    QStringList wrapper;
};

// The relay server as its own process in an empty program folder, without a display.
class Service {
public:
    Service(int port, const Setting& setting)
    {
        QDir(folder.Path()).mkdir(QStringLiteral("log"));
        process.setProcessEnvironment(HeadlessEnvironment(folder.Path()));
        int pipeEnds[2] = {-1, -1};
        if (setting.unreadOutput && ::pipe2(pipeEnds, O_CLOEXEC) == 0)
            output_ = pipeEnds[0];
        const int writeEnd = pipeEnds[1];
        const rlim_t descriptors = setting.descriptors;
        process.setChildProcessModifier([writeEnd, descriptors] {
            if (writeEnd >= 0)
                ::dup2(writeEnd, 1);
            if (descriptors > 0) {
                const rlimit limit{descriptors, descriptors};
                ::setrlimit(RLIMIT_NOFILE, &limit);
            }
        });
        QStringList command = setting.wrapper;
        command << QStringLiteral(OVW32_EXECUTABLE) << QStringLiteral("--relay") << QStringLiteral("%1+中継").arg(port);
        process.start(command.takeFirst(), command);
        if (writeEnd >= 0)
            ::close(writeEnd);
    }
    ~Service()
    {
        process.kill();
        process.waitForFinished(3000);
        if (output_ >= 0)
            ::close(output_);
    }

    // Standard output (or, when nobody reads it, what the pipe holds now) and standard error so far.
    QString Output()
    {
        if (output_ < 0) {
            out_ += process.readAllStandardOutput();
        } else {
            char chunk[65536];
            ssize_t got = 0;
            ::fcntl(output_, F_SETFL, O_NONBLOCK);
            while ((got = ::read(output_, chunk, sizeof chunk)) > 0)
                out_.append(chunk, got);
        }
        return QString::fromUtf8(out_);
    }
    QString Errors()
    {
        err_ += process.readAllStandardError();
        return QString::fromUtf8(err_);
    }
    // Processor time the server has taken so far, in clock ticks.
    long Ticks() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        // The fields after the command's name, which ends with the last ')'.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return fields.value(11).toLong() + fields.value(12).toLong();
    }
    bool EndOnSigterm()
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    TestFolder folder;
    QProcess process;

private:
    int output_ = -1;
    QByteArray out_;
    QByteArray err_;
};

// A player or spectator that has joined: it got the snapshot and sent its name.
std::unique_ptr<WirePeer> Join(int port, const QString& nickname)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        auto peer = std::make_unique<WirePeer>();
        if (peer->Connect(port, 200) && peer->WaitReceived(QByteArrayLiteral(">FDCLR\r\n"), 5000)) {
            peer->Send(Wire(QStringLiteral(">NAME,") + nickname + QStringLiteral("\r\n")));
            return peer;
        }
        RunEvents(50);
    }
    return nullptr;
}

// Log lines of the first player, numbered from `from`, long enough that a few thousand fill any
// pipe and the bound of what the server keeps for its output.
QByteArray Remarks(int from, int count)
{
    QByteArray lines;
    for (int n = from; n < from + count; ++n)
        lines += Wire(QStringLiteral(" <一郎:%1 ").arg(n)) + QByteArray(400, 'x') + "\r\n";
    return lines;
}

bool Relayed(WirePeer& to, int last, int ms = 30000)
{
    return to.WaitReceived(Wire(QStringLiteral(" <一郎:%1 ").arg(last)), ms);
}

} // namespace

TEST(RelayService, StandardOutputThatNobodyReadsNeverHoldsTheGameBack)
{
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    Setting unread;
    unread.unreadOutput = true;
    Service server(port, unread);
    auto first = Join(port, QStringLiteral("一郎"));
    auto second = first ? Join(port, QStringLiteral("二郎")) : nullptr;
    ASSERT_TRUE(second);

    // Far more than the pipe and the server together hold for a reader that takes nothing.
    constexpr int kLines = 4000;
    first->Send(Remarks(0, kLines));
    ASSERT_TRUE(Relayed(*second, kLines - 1)) << second->Received.size() << " bytes relayed";

    // Read at last, the output gives the lines from the first on, in order, then how many it left
    // out (the rest of the flood) once it flows again.
    const QRegularExpression remark(QStringLiteral("^\\S+ \\S+ 一郎:(\\d+) x+$"));
    const QRegularExpression notice(QStringLiteral("（出力が読まれなかったため、(\\d+)行を省きました）$"));
    ASSERT_TRUE(WaitUntil([&] { return server.Output().contains(QStringLiteral("行を省きました")); }, 10000));
    int next = 0;
    int left = -1;
    for (const QString& line : server.Output().split(u'\n')) {
        if (const auto match = remark.match(line); match.hasMatch()) {
            ASSERT_EQ(match.captured(1).toInt(), next) << line.toStdString();
            ++next;
        } else if (const auto match = notice.match(line); match.hasMatch()) {
            left = match.captured(1).toInt();
            break;
        }
    }
    EXPECT_GT(next, 0);
    EXPECT_EQ(next + left, kLines);

    // Stalled once more, the server still relays and ends on SIGTERM.
    first->Send(Remarks(kLines, kLines));
    ASSERT_TRUE(Relayed(*second, 2 * kLines - 1));
    EXPECT_TRUE(server.EndOnSigterm());
    EXPECT_TRUE(second->WaitReceived(Wire(QStringLiteral(" <中継:回線を切断します\r\n"))));
}

TEST(RelayService, PastTheDescriptorLimitConnectionsWaitUntilDescriptorsAreFree)
{
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    Setting few;
    few.descriptors = 64;
    Service server(port, few);
    auto player = Join(port, QStringLiteral("一郎"));
    ASSERT_TRUE(player);

    // Spectators, more than 64 descriptors can serve.
    std::vector<std::unique_ptr<WirePeer>> waiting;
    for (int i = 0; i < 40; ++i) {
        waiting.push_back(std::make_unique<WirePeer>());
        ASSERT_TRUE(waiting.back()->Connect(port + 1));
    }
    const auto served = [](const std::unique_ptr<WirePeer>& peer) { return peer->Received.contains(">FDCLR\r\n"); };
    const auto servedCount = [&] { return std::count_if(waiting.begin(), waiting.end(), served); };
    const QString shortNote = QStringLiteral("開けるファイルの数が上限に近いため、新しい接続を待たせています");
    ASSERT_TRUE(WaitUntil([&] { return server.Output().contains(shortNote); }, 5000)) << server.Output().toStdString();
    RunEvents(500);
    const long servedFirst = servedCount();
    EXPECT_GT(servedFirst, 0);
    EXPECT_LT(servedFirst, 40);

    // While they wait, the server idles instead of trying to accept over and over.
    const long before = server.Ticks();
    RunEvents(1000);
    EXPECT_LT(server.Ticks() - before, ::sysconf(_SC_CLK_TCK) / 5);

    // As the spectators served leave, those that waited are taken, every one of them.
    for (int round = 0; round < 10 && servedCount() < long(waiting.size()); ++round) {
        for (auto& peer : waiting)
            if (peer->Connected() && served(peer))
                peer->CloseInOrder();
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [&](const auto& peer) { return !peer->Connected(); }),
                      waiting.end());
        WaitUntil([&] { return servedCount() == long(waiting.size()); }, 3000);
    }
    EXPECT_EQ(servedCount(), long(waiting.size()));
    // Said once, and once more when nothing has had to wait for a while.
    const QString freeNote = QStringLiteral("開けるファイルの数に空きができたため、新しい接続をまた受け付けます");
    EXPECT_TRUE(WaitUntil([&] { return server.Output().contains(freeNote); }, 5000));
    const QString output = server.Output();
    EXPECT_EQ(output.count(shortNote), 1) << output.toStdString();
    EXPECT_EQ(output.count(freeNote), 1);
    EXPECT_TRUE(server.Errors().contains(shortNote));

    // The game goes on for the player all along.
    player->Send(Wire(QStringLiteral(">PING\r\n")));
    EXPECT_TRUE(player->WaitReceived(QByteArrayLiteral(">PINRET\r\n")));
}

// The day's log on a small file system that another file has all but filled, mounted for the
// server alone (a user namespace lets the test mount it without being root).
TEST(RelayService, AFullDiskStopsTheDaysLogWithAWordAndTheGameGoesOn)
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-Urm"), QStringLiteral("true")});
    if (!probe.waitForFinished(5000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "no user namespace to mount a small file system in";
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    Setting smallDisk;
    smallDisk.wrapper = {QStringLiteral("unshare"), QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("mount -t tmpfs -o size=1m tmpfs \"$OVW32_HOME/log\" && "
                                        "head -c 1032192 /dev/zero >\"$OVW32_HOME/log/filler\"; exec \"$@\""),
                         QStringLiteral("sh")};
    Service server(port, smallDisk);
    auto first = Join(port, QStringLiteral("一郎"));
    auto second = first ? Join(port, QStringLiteral("二郎")) : nullptr;
    ASSERT_TRUE(second) << server.Errors().toStdString();

    // About 40 of these lines fill what is left; the game goes on past them.
    first->Send(Remarks(0, 200));
    ASSERT_TRUE(Relayed(*second, 199));
    const QString full = QStringLiteral("）に書き込めません。書き込めるようになるまで、ログはファイルに残りません");
    ASSERT_TRUE(WaitUntil([&] { return server.Errors().contains(full); })) << server.Errors().toStdString();
    first->Send(Remarks(200, 200));
    ASSERT_TRUE(Relayed(*second, 399));
    EXPECT_EQ(server.Errors().count(full), 1) << server.Errors().toStdString();
    EXPECT_EQ(server.Output().count(full), 1);
    EXPECT_TRUE(server.Output().contains(QStringLiteral("一郎:399 ")));

    // Room made, the log says so and writes on.
    const QDir log(QStringLiteral("/proc/%1/root%2/log").arg(server.process.processId()).arg(server.folder.Path()));
    ASSERT_TRUE(QFile::remove(log.filePath(QStringLiteral("filler"))));
    first->Send(Remarks(400, 1));
    const QString again = QStringLiteral("）にまた書き込めます（書き込めなかった行：");
    ASSERT_TRUE(WaitUntil([&] { return server.Errors().contains(again); })) << server.Errors().toStdString();
    EXPECT_EQ(server.Errors().count(again), 1);
    const QStringList days = log.entryList({QStringLiteral("*.txt")});
    ASSERT_EQ(days.size(), 1);
    QFile day(log.filePath(days[0]));
    ASSERT_TRUE(day.open(QIODevice::ReadOnly));
    // Whole lines only, the last remark of the flood among them.
    const QStringList lines = DecodeCp932(day.readAll()).split(QStringLiteral("\r\n"));
    const QRegularExpression remark(QStringLiteral("^一郎:(\\d+) x{400}$"));
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("一郎:"))) {
            EXPECT_TRUE(remark.match(line).hasMatch()) << line.toStdString();
        }
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("一郎:400 ") + QString(400, u'x')));
}
