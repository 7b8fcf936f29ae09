// A host relaying one player's lines to the other player and a crowd of spectators, all on
// loopback in this process: how many lines a second get through to everyone, in order.

#include "app/Table.h"
#include "net/Connections.h"
#include "net/NetTransport.h"
#include "support/QuietUi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Runs the Qt event loop in slices of at most 50 ms until the condition holds, and returns false
// if the deadline passes first; the sockets here only make progress while events are processed.
bool RunUntil(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QByteArray PlayerLine(int n) { return QByteArrayLiteral(" <p:line ") + QByteArray::number(n) + QByteArrayLiteral("\r\n"); }

// A peer of the host that checks every relayed line as it arrives: each must be the sender's next
// line with the prefix "2". What the host says before the first one (snapshot, pings) is skipped.
class Receiver {
public:
    explicit Receiver(int port)
    {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { Take(socket_.readAll()); });
        socket_.connectToHost(QHostAddress::LocalHost, quint16(port));
    }
    bool Connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    int Lines() const { return next_; }
    bool Broken() const { return broken_; }

private:
    // Bytes gather in pending_; each complete line is checked, and the unfinished tail is kept for
    // the next read.
    void Take(const QByteArray& bytes)
    {
        pending_ += bytes;
        qsizetype start = 0;
        for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n', start)) {
            const QByteArrayView line(pending_.constData() + start, end + 1 - start);
            start = end + 1;
            if (line.startsWith("2 <p:")) {
                if (line != QByteArrayView("2" + PlayerLine(next_)))
                    broken_ = true;
                // next_ advances even on a mismatch, so Lines() counts the relayed lines that
                // arrived, right or wrong.
                ++next_;
            } else if (next_ > 0 && line != QByteArrayView(">HostPing\r\n")) {
                broken_ = true;
            }
        }
        pending_.remove(0, start);
    }

    QTcpSocket socket_;
    QByteArray pending_;
    int next_ = 0;
    bool broken_ = false;
};

void RelayToAPlayerAndSpectators(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const int spectators = int(state.range(1));
    // Each iteration builds a fresh host in its own folder. A skip returns from the whole
    // benchmark, not just the iteration.
    for (auto _ : state) {
        QTemporaryDir folder;
        QuietUi ui;
        auto host = std::make_unique<Table>();
        host->Ui = &ui;
        host->ProgramFolder = folder.path();
        host->View.Nickname = QStringLiteral("ホスト");
        host->View.WriteLog = false;
        host->FieldSize = QSizeF(529, 405);
        if (!OpenSession(*host, QString(), 0, ModeHost)) {
            state.SkipWithError("cannot listen");
            return;
        }
        // The host is opened with port 0, and the port it listens on is read back here.
        const int port = Sockets(*host).GamePort();

        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, quint16(port));
        // Peers join one at a time so that ConnCount shows who was accepted: the sender, then one
        // Receiver as the other player on the game port, then the spectators.
        if (!RunUntil([&] { return host->Net.ConnCount == 1; }, 5000)) {
            state.SkipWithError("the sender was not accepted");
            return;
        }
        std::vector<std::unique_ptr<Receiver>> receivers;
        receivers.push_back(std::make_unique<Receiver>(port));
        if (!RunUntil([&] { return host->Net.ConnCount == 2; }, 5000)) {
            state.SkipWithError("the other player was not accepted");
            return;
        }
        for (int i = 0; i < spectators; ++i)
            receivers.push_back(std::make_unique<Receiver>(port + 1));
        if (!RunUntil([&] { return host->Net.ConnCount == 2 + spectators; }, 10000)) {
            state.SkipWithError("the spectators were not accepted");
            return;
        }

        // The whole burst is built before the clock starts, so only the write and the relaying are
        // timed.
        QByteArray burst;
        for (int n = 0; n < lines; ++n)
            burst += PlayerLine(n);

        QElapsedTimer clock;
        clock.start();
        sender.write(burst);
        const bool done = RunUntil(
            [&] {
                for (const auto& receiver : receivers)
                    if (receiver->Lines() < lines)
                        return false;
                return true;
            },
            55000);
        // The time is recorded even when the wait ran out.
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);

        if (!done) {
            state.SkipWithError("not every line reached every receiver in time");
            return;
        }
        for (const auto& receiver : receivers) {
            if (receiver->Broken() || receiver->Lines() != lines) {
                state.SkipWithError("a receiver got a line out of order or a stray line");
                return;
            }
        }
        // deliveries_per_second counts every receiver, the other player included: 100000 lines to
        // 51 receivers make 5.1 M deliveries over the elapsed time.
        state.counters["lines_per_second"] = double(lines) / seconds;
        state.counters["deliveries_per_second"] = double(lines) * double(receivers.size()) / seconds;
        state.counters["receivers"] = double(receivers.size());
    }
}

} // namespace

// Each case runs once with manual time, so the time reported is the one given to SetIterationTime.
BENCHMARK(RelayToAPlayerAndSpectators)->Args({100000, 50})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
