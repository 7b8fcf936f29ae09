// Seeking in a long recording: the table at a moment reached from wherever the replay stands (here
// its end), then the field drawn once. The floor draws the same field once: what no way of
// seeking can skip.
#include "LongRecordings.h"
#include "app/Replay.h"
#include "support/DemoProgram.h"

#include <benchmark/benchmark.h>

namespace {

const QSize kFieldSize(800, 600);

struct Game {
    DemoProgram demo;
    Table& program = demo.table;
    Recording recording = ParseRecording(RecordedGameWriter(DemoGameCards).Write(LongGameLines));
    Game() { program.FieldSize = kFieldSize; }
};

Game& TheGame()
{
    static Game game;
    return game;
}

// Back from the end to a moment at `percent` of the game.
void ReplaySeekOurs(benchmark::State& state)
{
    Game& game = TheGame();
    Replay replay(game.program, game.recording);
    const qint64 end = game.recording.Length();
    const qint64 moment = end * state.range(0) / 100;
    // Once through, as a viewer's window does on its own while it is open.
    replay.SeekTo(end);
    for (auto _ : state) {
        state.PauseTiming();
        replay.SeekTo(end);
        state.ResumeTiming();
        replay.SeekTo(moment);
        benchmark::DoNotOptimize(replay.DrawField(kFieldSize));
    }
    state.counters["lines"] = replay.LinesApplied();
}
BENCHMARK(ReplaySeekOurs)->Arg(99)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond);

void ReplaySeekFloor(benchmark::State& state)
{
    Game& game = TheGame();
    Replay drawn(game.program, game.recording);
    drawn.SeekTo(game.recording.Length() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawn.DrawField(kFieldSize));
}
BENCHMARK(ReplaySeekFloor)->Unit(benchmark::kMillisecond);

} // namespace
