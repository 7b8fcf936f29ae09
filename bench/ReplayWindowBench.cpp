// A jump back in the replay window, as a drag along its time line makes one at every step: the
// game rebuilt from its start, the field drawn for the window, the log's last lines shown, and
// the window painted. The floor is the window painted with what it already shows.
#include "app/ui/ReplayWindow.h"
#include "support/DemoProgram.h"
#include "support/RecordedGame.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Viewer {
    DemoProgram demo;
    std::unique_ptr<ReplayWindow> window;
    Viewer()
    {
        window = std::make_unique<ReplayWindow>(demo.table, ParseRecording(RecordedGameWriter(DemoGameCards).Write(50000)),
                                                QStringLiteral("bench.ovr"), nullptr);
        window->show();
        QApplication::processEvents();
    }
};

// Kept to the end of the program: a window may not outlive the application.
Viewer& TheViewer()
{
    static Viewer* viewer = new Viewer;
    return *viewer;
}

void ReplayWindowJumpBackOurs(benchmark::State& state)
{
    ReplayWindow& window = *TheViewer().window;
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
    ReplayWindow& window = *TheViewer().window;
    for (auto _ : state)
        window.repaint();
}
BENCHMARK(ReplayWindowJumpBackFloor)->Unit(benchmark::kMillisecond);

} // namespace
