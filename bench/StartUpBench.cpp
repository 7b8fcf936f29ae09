// Start-up as players meet it: the real ovw32 executable started as host ("/H:port", offscreen,
// its own process) until it serves a player who connects, that is from starting the process to
// the first byte that player receives. In the demo folder, and in the demo folder with a card.txt
// as full as the numbering allows. The floor, ovw32_startup_floor, is measured the same way in
// the same run.
#include "FullCardFile.h"
#include "Loopback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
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

// Seconds from starting the program to the first byte on a connection to its port; negative
// when it never came.
double StartAndConnect(Program program, const Folder& folder)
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
    double seconds = -1;
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = Connect(port);
        if (fd < 0) {
            QThread::usleep(200);
            continue;
        }
        pollfd wait{fd, POLLIN, 0};
        char byte = 0;
        if (poll(&wait, 1, 20000) == 1 && recv(fd, &byte, 1, 0) == 1)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        close(fd);
        break;
    }
    process.kill();
    process.waitForFinished(5000);
    return seconds;
}

void StartUp(benchmark::State& state, Program program)
{
    const Folder folder(program == Program::OursFullCards);
    // Once before the clock: the settings files are made and the files are in the page cache.
    StartAndConnect(program, folder);
    for (auto _ : state) {
        const double seconds = StartAndConnect(program, folder);
        if (seconds < 0) {
            state.SkipWithError("no connection was served");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void StartUpOurs(benchmark::State& state) { StartUp(state, Program::Ours); }
void StartUpFullCardsOurs(benchmark::State& state) { StartUp(state, Program::OursFullCards); }
void StartUpFloor(benchmark::State& state) { StartUp(state, Program::Floor); }

} // namespace

BENCHMARK(StartUpFloor)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpOurs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpFullCardsOurs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
