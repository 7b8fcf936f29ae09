// The replay window on a long recording (1.5 M lines): opened until it shows the first moment,
// and a jump back near the end, as a drag along its time line makes one at every step (the
// table reached, the field drawn for the window, the log's last lines shown, the window
// painted). The floors: reading the file's bytes, and painting the window with what it shows.
#include "LongRecordings.h"
#include "app/ui/ReplayWindow.h"
#include "support/DemoProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

DemoProgram& Program()
{
    static DemoProgram* program = new DemoProgram;
    return *program;
}

std::unique_ptr<ReplayWindow> OpenWindow()
{
    QString problem;
    auto recording = ReadRecordingFile(TheRecordings().GamePath(), problem);
    if (!recording)
        return nullptr;
    auto window = std::make_unique<ReplayWindow>(Program().table, std::move(*recording), QStringLiteral("long.ovr"), nullptr);
    window->show();
    QApplication::processEvents();
    return window;
}

void ReplayWindowOpenOurs(benchmark::State& state)
{
    TheRecordings();
    for (auto _ : state) {
        auto window = OpenWindow();
        if (!window) {
            state.SkipWithError("the recording could not be read");
            break;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ReplayWindowOpenOurs)->Iterations(5)->Unit(benchmark::kMillisecond);

void ReplayWindowOpenFloor(benchmark::State& state)
{
    TheRecordings();
    for (auto _ : state) {
        QFile file(TheRecordings().GamePath());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().size());
    }
}
BENCHMARK(ReplayWindowOpenFloor)->Iterations(5)->Unit(benchmark::kMillisecond);

// Kept to the end of the program: a window may not outlive the application.
ReplayWindow& ReadyWindow()
{
    static ReplayWindow* window = [] {
        ReplayWindow* opened = OpenWindow().release();
        QElapsedTimer waited;
        waited.start();
        while (!opened->Ready() && waited.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return opened;
    }();
    return *window;
}

void ReplayWindowJumpBackOurs(benchmark::State& state)
{
    ReplayWindow& window = ReadyWindow();
    const qint64 end = window.Shown().Lines().Length();
    for (auto _ : state) {
        state.PauseTiming();
        window.SeekTo(end);
        QApplication::processEvents();
        state.ResumeTiming();
        window.SeekTo(end - 1);
        window.repaint();
    }
    state.counters["lines"] = window.Shown().LinesApplied();
}
BENCHMARK(ReplayWindowJumpBackOurs)->Unit(benchmark::kMillisecond);

void ReplayWindowJumpBackFloor(benchmark::State& state)
{
    ReplayWindow& window = ReadyWindow();
    for (auto _ : state)
        window.repaint();
}
BENCHMARK(ReplayWindowJumpBackFloor)->Unit(benchmark::kMillisecond);

} // namespace
