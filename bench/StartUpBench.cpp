// Start-up as players meet it: the real ovw32 executable started as host ("/H:port", offscreen,
// its own process) until it serves a player who connects, that is from starting the process to
// the first byte that player receives. In the demo folder, and in the demo folder with a card.txt
// as full as the numbering allows. The floor, ovw32_startup_floor, is measured the same way in
// the same run. Memory at rest: the process's own peak resident size once it has served the
// player and drawn its window, ours in the demo folder against the floor.
#include "FullCardFile.h"
#include "Loopback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <poll.h>

namespace {

enum class Program { Ours, OursFullCards, Floor };

// The program folder the host starts in: the demo folder, with the full card file if asked.
class Folder {
public:
    explicit Folder(bool fullCards)
    {
        const QDir demo(QStringLiteral(OVW32_DEMO_FOLDER));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), folder_.filePath(name));
        if (fullCards) {
            QFile file(folder_.filePath(QStringLiteral("card.txt")));
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(FullCardFile());
        }
    }
    QString Path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

// What one start showed: seconds from starting the program to the first byte on a connection to
// its port (negative when it never came), and the process's peak resident size in bytes a while
// after that, when asked.
struct Start {
    double seconds = -1;
    double peakBytes = 0;
};

// The peak resident size of the process so far (VmHWM), in bytes; 0 when it cannot be read.
double PeakResidentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

Start StartAndConnect(Program program, const Folder& folder, bool measureMemory = false)
{
    const int port = FreePortPair();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OVW32_HOME"), folder.Path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.Path());
    const auto start = std::chrono::steady_clock::now();
    if (program == Program::Floor)
        process.start(QStringLiteral(OVW32_STARTUP_FLOOR), {QString::number(port)});
    else
        process.start(QStringLiteral(OVW32_EXECUTABLE), {QStringLiteral("/H:%1+ホスト").arg(port)});
    const auto deadline = start + std::chrono::seconds(20);
    Start result;
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = Connect(port);
        if (fd < 0) {
            QThread::usleep(200);
            continue;
        }
        pollfd wait{fd, POLLIN, 0};
        char byte = 0;
        if (poll(&wait, 1, 20000) == 1 && recv(fd, &byte, 1, 0) == 1)
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (measureMemory && result.seconds >= 0) {
            // At rest: the player served, the window drawn, the start-up's passing memory given back.
            QThread::msleep(1000);
            result.peakBytes = PeakResidentBytes(process.processId());
        }
        close(fd);
        break;
    }
    process.kill();
    process.waitForFinished(5000);
    return result;
}

void StartUp(benchmark::State& state, Program program)
{
    const Folder folder(program == Program::OursFullCards);
    // Once before the clock: the settings files are made and the files are in the page cache.
    StartAndConnect(program, folder);
    for (auto _ : state) {
        const double seconds = StartAndConnect(program, folder).seconds;
        if (seconds < 0) {
            state.SkipWithError("no connection was served");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void PeakMemory(benchmark::State& state, Program program)
{
    const Folder folder(false);
    StartAndConnect(program, folder);
    double least = 0;
    for (auto _ : state) {
        const Start start = StartAndConnect(program, folder, true);
        if (start.seconds < 0 || start.peakBytes <= 0) {
            state.SkipWithError("no connection was served, or no memory figure");
            return;
        }
        state.SetIterationTime(start.seconds);
        least = least == 0 ? start.peakBytes : std::min(least, start.peakBytes);
    }
    state.counters["peak_resident_bytes"] = least;
}

void StartUpOurs(benchmark::State& state) { StartUp(state, Program::Ours); }
void StartUpFullCardsOurs(benchmark::State& state) { StartUp(state, Program::OursFullCards); }
void StartUpFloor(benchmark::State& state) { StartUp(state, Program::Floor); }
void MemoryAtRestOurs(benchmark::State& state) { PeakMemory(state, Program::Ours); }
void MemoryAtRestFloor(benchmark::State& state) { PeakMemory(state, Program::Floor); }

} // namespace

BENCHMARK(StartUpFloor)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpOurs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpFullCardsOurs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryAtRestFloor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryAtRestOurs)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
