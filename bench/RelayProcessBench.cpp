// The host relaying one player's field lines to a crowd of spectators, as players run it: the real
// ovw32 executable hosts (offscreen, its own process), and this program plays the player and every
// receiver over loopback. The same push goes through the floor, a bare forwarder of our own
// (ovw32_relay_floor), in the same run. Every receiver checks every byte of every relayed line,
// in order; lines of the host's own (pings, snapshot, status) are passed over.
#include "RelayPush.h"

#include <benchmark/benchmark.h>

namespace {

using namespace relaypush;

void RelayLines(benchmark::State& state, bool ours)
{
    const int spectators = int(state.range(0));
    // A single receiver takes the lines so fast that more of them are needed for a steady figure.
    const long lines = spectators == 1 ? 10L * kLines : kLines;
    Relay relay(QString::fromUtf8(ours ? OVW32_EXECUTABLE : OVW32_RELAY_FLOOR),
                {ours ? QStringLiteral("/H:%1+ホスト") : QStringLiteral("%1")});
    PushLines(state, relay, spectators, Receivers::Spectators, int(state.range(1)), lines);
}

void RelayOurs(benchmark::State& state) { RelayLines(state, true); }
void RelayFloor(benchmark::State& state) { RelayLines(state, false); }


} // namespace

BENCHMARK(RelayFloor)->ArgsProduct({{1, 50, 200}, {0}})->ArgNames({"receivers", "cards"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RelayOurs)->ArgsProduct({{1, 50, 200}, {0, 400}})->ArgNames({"receivers", "cards"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
