// Seeking in a long recording: the state at a moment rebuilt by applying every line from the
// start into a table without a screen, then the field drawn once. The floor reads the same lines
// (cut and decoded) and draws the same field once: what no way of seeking can skip.
#include "app/Replay.h"
#include "base/CodePage932.h"
#include "support/DemoProgram.h"
#include "support/RecordedGame.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 50000;
const QSize kFieldSize(800, 600);

struct Game {
    DemoProgram demo;
    Table& program = demo.table;
    Recording recording = ParseRecording(RecordedGameWriter(DemoGameCards).Write(kLines));
    Game() { program.FieldSize = kFieldSize; }
};

Game& TheGame()
{
    static Game game;
    return game;
}

// From wherever the replay stands to a moment at `percent` of the game: a fresh start each time.
void ReplaySeekOurs(benchmark::State& state)
{
    Game& game = TheGame();
    Replay replay(game.program, game.recording);
    const qint64 moment = game.recording.Length() * state.range(0) / 100;
    replay.SeekTo(game.recording.Length());
    for (auto _ : state) {
        replay.SeekToLine(0);
        replay.SeekTo(moment);
        benchmark::DoNotOptimize(replay.DrawField(kFieldSize));
    }
    state.counters["lines"] = replay.LinesApplied();
}
BENCHMARK(ReplaySeekOurs)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void ReplaySeekFloor(benchmark::State& state)
{
    Game& game = TheGame();
    QByteArray wire;
    for (qsizetype i = 0; i < game.recording.Size(); ++i)
        wire += game.recording[i].Line.toByteArray() + "\r\n";
    Replay drawn(game.program, game.recording);
    drawn.SeekTo(game.recording.Length());
    for (auto _ : state) {
        qsizetype characters = 0;
        for (qsizetype start = 0, end = 0; (end = wire.indexOf('\n', start)) >= 0; start = end + 1)
            characters += DecodeCp932(QByteArrayView(wire).sliced(start, end + 1 - start)).size();
        benchmark::DoNotOptimize(characters);
        benchmark::DoNotOptimize(drawn.DrawField(kFieldSize));
    }
}
BENCHMARK(ReplaySeekFloor)->Unit(benchmark::kMillisecond);

} // namespace
