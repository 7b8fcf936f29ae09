// A long recording replayed to its end by the real ovw32 executable ("--replay FILE --field
// PICTURE", its own process, offscreen), against iconv decoding the same file in the same run:
// reading and decoding every byte is what no replay can leave out. And the peak resident size of
// the same command on a crafted file of 10 M short lines, against the file's own size.
#include "LongRecordings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// The program folder the replay runs in: a copy of the demo folder.
const QTemporaryDir& DemoCopy()
{
    static const QTemporaryDir folder;
    static const bool copied = [] {
        const QDir demo(QStringLiteral(OVW32_DEMO_FOLDER));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), folder.filePath(name));
        return true;
    }();
    (void)copied;
    return folder;
}

QStringList ReplayArguments(const QString& recording)
{
    return {QStringLiteral("--replay"), recording, QStringLiteral("--field"), TheRecordings().OutputPath(QStringLiteral("end.png"))};
}

// Seconds a program takes to run to its end; negative when it failed.
double Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OVW32_HOME"), DemoCopy().path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Timed(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    TheRecordings();
    for (auto _ : state) {
        const double seconds = Run(program, arguments);
        if (seconds < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void ReplayToEndOurs(benchmark::State& state)
{
    Timed(state, QStringLiteral(OVW32_EXECUTABLE), ReplayArguments(TheRecordings().GamePath()));
}

void ReplayToEndFloor(benchmark::State& state)
{
    Timed(state, QStringLiteral("iconv"),
          {QStringLiteral("-f"), QStringLiteral("CP932"), QStringLiteral("-t"), QStringLiteral("UTF-8"), QStringLiteral("-o"),
           QStringLiteral("/dev/null"), TheRecordings().GamePath()});
}

void ReplayMemoryOurs(benchmark::State& state)
{
    qputenv("OVW32_HOME", DemoCopy().path().toLocal8Bit());
    std::vector<std::string> arguments{OVW32_EXECUTABLE};
    for (const QString& argument : ReplayArguments(TheRecordings().CraftedPath()))
        arguments.push_back(argument.toStdString());
    long long peak = 0;
    for (auto _ : state) {
        peak = PeakResidentBytes(arguments);
        if (peak < 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    state.counters["peak_resident_bytes"] = double(peak);
}

// The floor of memory: the file itself.
void ReplayMemoryFloor(benchmark::State& state)
{
    const qint64 size = QFileInfo(TheRecordings().CraftedPath()).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(size);
    state.counters["peak_resident_bytes"] = double(size);
}

} // namespace

BENCHMARK(ReplayToEndFloor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayToEndOurs)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayMemoryFloor)->Iterations(1);
BENCHMARK(ReplayMemoryOurs)->Iterations(1)->Unit(benchmark::kMillisecond);
