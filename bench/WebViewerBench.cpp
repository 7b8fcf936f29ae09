// Web pages watching a relay server's game, against the same server's spectators of the game's
// own wire: the real ovw32 executable serves `--relay PORT --web WEBPORT` (offscreen, its own
// process), and this program plays the player, the spectators and the pages' streams over
// loopback. Every receiver checks every byte of every relayed line, in order. A late page opened
// in Chromium is timed by the page itself, from its stream's opening to its first field drawn
// whole.
#include "RelayPush.h"
#include "support/BrowserPage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace relaypush;

void WatchLines(benchmark::State& state, Receivers kind)
{
    Relay relay(QStringLiteral(OVW32_EXECUTABLE), {QStringLiteral("--relay"), QStringLiteral("%1"), QStringLiteral("--web"), QStringLiteral("%2")});
    PushLines(state, relay, int(state.range(0)), kind, 0, kLines);
}

void WebViewersOurs(benchmark::State& state) { WatchLines(state, Receivers::WebPages); }
void WebViewersFloor(benchmark::State& state) { WatchLines(state, Receivers::Spectators); }

// A player puts its cards down, then a page opens: the time from its stream's opening to the first
// field it drew with every card, as the page's own performance marks say.
void LatePage(benchmark::State& state, int fieldCards)
{
    if (BrowserPage::Chromium().isEmpty()) {
        state.SkipWithError("no chromium");
        return;
    }
    Relay relay(QStringLiteral(OVW32_EXECUTABLE), {QStringLiteral("--relay"), QStringLiteral("%1"), QStringLiteral("--web"), QStringLiteral("%2")});
    const int player = relay.Ready() ? Connect(relay.Port()) : -1;
    if (player < 0) {
        state.SkipWithError("the relay does not listen");
        return;
    }
    std::string setup = ">NAME,甲\r\n";
    constexpr int pictured[] = {0, 1, 12, 58, 116, 174, 232, 300, 308, 400, 422, 600, 648, 800, 815, 900, 924};
    for (int k = 0; k < fieldCards; ++k)
        setup += FieldCardLines(1 + k, pictured[k % 17], 20 + (k * 37) % 700, 20 + (k * 53) % 500);
    for (std::size_t sent = 0; sent < setup.size();) {
        const ssize_t n = send(player, setup.data() + sent, setup.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += std::size_t(n);
        else
            QThread::msleep(1);
    }
    // Until the relay has the whole field: a spectator of the wire sees its last card placed.
    const int spectator = Connect(relay.Port() + 1);
    const std::string last = "2" + FieldCardLines(fieldCards, pictured[(fieldCards - 1) % 17], 0, 0).substr(0, 14);
    std::string seen;
    for (int wait = 0; wait < 1000 && seen.find(last) == std::string::npos; ++wait) {
        char buffer[65536];
        const ssize_t got = recv(spectator, buffer, sizeof buffer, 0);
        if (got > 0)
            seen.append(buffer, std::size_t(got));
        else
            QThread::msleep(5);
    }
    close(spectator);
    for (auto _ : state) {
        BrowserPage page(QStringLiteral("http://127.0.0.1:%1/").arg(relay.WebPort()));
        const QString drawn = QStringLiteral("performance.getEntriesByName('field-drawn').find((mark) => mark.detail >= %1)").arg(fieldCards);
        if (!page.Open() || !page.WaitFor(drawn, 30000)) {
            state.SkipWithError("the page never drew the field");
            break;
        }
        const double ms = page.Evaluate(QStringLiteral("%1.startTime - performance.getEntriesByName('stream-open')[0].startTime").arg(drawn)).toDouble();
        state.SetIterationTime(ms / 1000);
    }
    close(player);
}

void LatePageOurs(benchmark::State& state) { LatePage(state, int(state.range(0))); }
void LatePageFloor(benchmark::State& state) { LatePage(state, 1); }

} // namespace

BENCHMARK(WebViewersFloor)->Arg(200)->ArgName("viewers")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WebViewersOurs)->Arg(200)->ArgName("viewers")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LatePageFloor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LatePageOurs)->Arg(400)->ArgName("cards")->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
