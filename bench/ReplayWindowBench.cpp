// A jump back in the replay window, as a drag along its time line makes one at every step: the
// game rebuilt from its start, the field drawn for the window, the log's last lines shown, and
// the window painted. The floor is the window painted with what it already shows.
#include "app/BlankUi.h"
#include "app/StartUp.h"
#include "app/ui/ReplayWindow.h"
#include "support/RecordedGame.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Viewer {
    BlankUi ui;
    Table program;
    std::unique_ptr<ReplayWindow> window;
    Viewer()
    {
        program.Ui = &ui;
        program.ProgramFolder = QStringLiteral(OVW32_DEMO_FOLDER);
        ReadProgramFiles(program);
        window = std::make_unique<ReplayWindow>(
            program,
            ParseRecording(RecordedGameWriter({0, 1, 12, 58, 61, 116, 174, 181, 232, 239, 300, 316, 400, 433, 600, 636, 800,
                                               820, 900, 912, 2, 3, 4, 5})
                               .Write(50000)),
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
