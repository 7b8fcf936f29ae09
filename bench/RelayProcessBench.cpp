// The host relaying one player's field lines to a crowd of spectators, as players run it: the real
// ovw32 executable hosts (offscreen, its own process), and this program plays the player and every
// receiver over loopback. The same push goes through the floor, a bare forwarder of our own
// (ovw32_relay_floor), in the same run. Every receiver checks every byte of every relayed line,
// in order; lines of the host's own (pings, snapshot, status) are passed over.
#include "Loopback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLines = 100000;
const std::string kMarkedHead = "2>FLD,1024(1),TEXT,#";

std::string PlayerLine(long n) { return ">FLD,1024(1),TEXT,#" + std::to_string(n) + "#\r\n"; }

// A card of the field: made, shown face up, placed.
std::string FieldCardLines(int fieldNo, int cardNo, int x, int y)
{
    const std::string head = ">FLD,1024(" + std::to_string(fieldNo) + "),";
    return head + "VIEW,-1\r\n" + head + "NO," + std::to_string(cardNo) + "\r\n" + head + "X," + std::to_string(x) + "\r\n"
        + head + "Y," + std::to_string(y) + "\r\n";
}

// The relaying program under test, started in a folder of its own.
class Relay {
public:
    Relay(bool ours)
    {
        port_ = FreePortPair();
        if (ours) {
            const QDir demo(QStringLiteral(OVW32_DEMO_FOLDER));
            for (const QString& name : demo.entryList(QDir::Files))
                QFile::copy(demo.filePath(name), folder_.filePath(name));
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("OVW32_HOME"), folder_.path());
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process_.setProcessEnvironment(environment);
            process_.setWorkingDirectory(folder_.path());
            process_.start(QStringLiteral(OVW32_EXECUTABLE), {QStringLiteral("/H:%1+ホスト").arg(port_)});
        } else {
            process_.start(QStringLiteral(OVW32_RELAY_FLOOR), {QString::number(port_)});
        }
        for (int wait = 0; wait < 600 && !(Listening(port_) && Listening(port_ + 1)); ++wait)
            QThread::msleep(50);
    }
    ~Relay()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool Ready() const { return port_ != 0 && Listening(port_) && Listening(port_ + 1); }
    int Port() const { return port_; }

private:
    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
};

// A spectator of this program: compares what arrives with the relayed lines it must get, byte for
// byte; a line that is not one of them is passed over whole.
// The relayed lines in order, and where each begins.
struct Stream {
    std::string bytes;
    std::vector<std::size_t> starts;

    void Add(const std::string& line)
    {
        starts.push_back(bytes.size());
        bytes += line;
    }
    std::size_t End(std::size_t lines) const { return lines < starts.size() ? starts[lines] : bytes.size(); }
};

class Receiver {
public:
    Receiver(int fd, const Stream& stream)
        : fd(fd)
        , stream_(stream)
        , expected_(stream.bytes)
    {
    }
    ~Receiver() { close(fd); }

    // False once a relayed line came wrong or out of order. The first relayed line that arrives
    // may be any (the relay may have taken the receiver on while lines were already flowing);
    // from there on every line must follow in order.
    bool Take(const char* data, std::size_t size)
    {
        // Mostly the bytes are just the ones due: compared where they arrived, with no copy, so
        // that the receivers keep up with the fastest relay.
        if (synced_ && !skipping_ && carry_.empty() && size <= expected_.size() - done_
            && MatchLength(data, expected_.data() + done_, size) == size) {
            done_ += size;
            return true;
        }
        carry_.append(data, size);
        std::size_t pos = 0;
        while (!synced_) {
            const std::size_t end = carry_.find('\n', pos);
            if (end == std::string::npos)
                break;
            if (carry_.compare(pos, kMarkedHead.size(), kMarkedHead) == 0) {
                const std::size_t n = std::stoul(carry_.substr(pos + kMarkedHead.size(), end - pos - kMarkedHead.size()));
                if (n >= stream_.starts.size())
                    return false;
                done_ = stream_.starts[n];
                synced_ = true;
                break;
            }
            pos = end + 1;
        }
        if (!synced_) {
            carry_.erase(0, pos);
            return true;
        }
        while (pos < carry_.size()) {
            if (skipping_) {
                const std::size_t end = carry_.find('\n', pos);
                pos = end == std::string::npos ? carry_.size() : end + 1;
                skipping_ = end == std::string::npos;
                continue;
            }
            const std::size_t n = std::min(carry_.size() - pos, expected_.size() - done_);
            const std::size_t same = MatchLength(carry_.data() + pos, expected_.data() + done_, n);
            if (same == n && pos + n == carry_.size()) {
                pos += n;
                done_ += n;
                break;
            }
            // The bytes part here: back to the start of their line, where both streams agree.
            std::size_t back = same;
            while (back > 0 && expected_[done_ + back - 1] != '\n')
                --back;
            pos += back;
            done_ += back;
            const std::size_t compared = std::min(carry_.size() - pos, kMarkedHead.size());
            if (carry_.compare(pos, compared, kMarkedHead, 0, compared) != 0) {
                skipping_ = true; // one of the host's own lines
                continue;
            }
            if (compared == kMarkedHead.size())
                return false; // a relayed line, but not the one due
            break; // the rest of the line's head is still to come
        }
        carry_.erase(0, pos);
        return true;
    }
    std::size_t Done() const { return done_; }

    const int fd;

private:
    static std::size_t MatchLength(const char* a, const char* b, std::size_t n)
    {
        std::size_t same = 0;
        while (same < n) {
            const std::size_t block = std::min<std::size_t>(4096, n - same);
            if (std::memcmp(a + same, b + same, block) != 0)
                break;
            same += block;
        }
        while (same < n && a[same] == b[same])
            ++same;
        return same;
    }

    const Stream& stream_;
    const std::string& expected_;
    std::string carry_;
    std::size_t done_ = 0;
    bool synced_ = false;
    bool skipping_ = false;
};

// One player pushes its lines through the relay; every receiver must get them all. False when a
// receiver got a wrong line (Broken) or the time ran out.
class Push {
public:
    Push(int player, std::vector<std::unique_ptr<Receiver>>& receivers)
        : player_(player)
        , receivers_(receivers)
        , epoll_(epoll_create1(EPOLL_CLOEXEC))
        , in_(1 << 20)
    {
        for (std::size_t i = 0; i < receivers_.size(); ++i) {
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.u64 = i;
            epoll_ctl(epoll_, EPOLL_CTL_ADD, receivers_[i]->fd, &event);
        }
    }
    ~Push() { close(epoll_); }

    bool Run(const std::string& lines, std::size_t receivedBy, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::size_t written = 0;
        for (;;) {
            while (written < lines.size()) {
                const ssize_t sent = send(player_, lines.data() + written, lines.size() - written, MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                written += std::size_t(sent);
            }
            epoll_event events[256];
            const int ready = epoll_wait(epoll_, events, 256, written < lines.size() ? 1 : 5);
            for (int e = 0; e < ready; ++e) {
                Receiver& receiver = *receivers_[events[e].data.u64];
                const ssize_t got = recv(receiver.fd, in_.data(), in_.size(), 0);
                if (got > 0 && !receiver.Take(in_.data(), std::size_t(got))) {
                    broken_ = true;
                    return false;
                }
            }
            bool all = true;
            for (const auto& receiver : receivers_)
                all = all && receiver->Done() >= receivedBy;
            if (all)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
        }
    }

    // A receiver got a wrong line.
    bool Broken() const { return broken_; }

private:
    int player_;
    bool broken_ = false;
    std::vector<std::unique_ptr<Receiver>>& receivers_;
    int epoll_;
    std::vector<char> in_;
};

void RelayLines(benchmark::State& state, bool ours)
{
    const int spectators = int(state.range(0));
    const int fieldCards = int(state.range(1));
    // A single receiver takes the lines so fast that more of them are needed for a steady figure.
    const long lines = spectators == 1 ? 10L * kLines : kLines;
    Relay relay(ours);
    if (!relay.Ready()) {
        state.SkipWithError("the relay does not listen");
        return;
    }
    // The lines every receiver must get: warm-up lines until all are taken on, then the
    // measured ones.
    constexpr int maxWarmUp = 600;
    Stream stream;
    for (long n = 0; n < maxWarmUp + lines; ++n)
        stream.Add('2' + PlayerLine(n));
    const int player = Connect(relay.Port());
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < spectators && player >= 0; ++i) {
        const int fd = Connect(relay.Port() + 1);
        if (fd < 0)
            break;
        const std::string name = ">NAME,観客" + std::to_string(i) + "\r\n";
        send(fd, name.data(), name.size(), MSG_NOSIGNAL);
        receivers.push_back(std::make_unique<Receiver>(fd, stream));
    }
    if (player < 0 || int(receivers.size()) != spectators) {
        state.SkipWithError("cannot connect");
        return;
    }
    // The field is made and every spectator taken on before the clock starts.
    std::string setup = ">NAME,甲\r\n" + FieldCardLines(1, 12, 40, 40);
    constexpr int pictured[] = {0, 1, 12, 58, 116, 174, 232, 300, 308, 400, 422, 600, 648, 800, 815, 900, 924};
    for (int k = 0; k < fieldCards; ++k)
        setup += FieldCardLines(2 + k, pictured[k % 17], 20 + (k * 37) % 700, 20 + (k * 53) % 500);
    Push push(player, receivers);
    int warm = 0;
    for (bool all = false; !all; ++warm) {
        if (warm == maxWarmUp || push.Broken()) {
            state.SkipWithError("the relay did not take every receiver on");
            close(player);
            return;
        }
        all = push.Run((warm == 0 ? setup : std::string()) + PlayerLine(warm), stream.End(warm + 1), 0.1);
    }
    std::string measured;
    for (long n = warm; n < warm + lines; ++n)
        measured += PlayerLine(n);
    const std::size_t measuredEnd = stream.End(std::size_t(warm + lines));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool done = push.Run(measured, measuredEnd, 120);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (!done) {
            state.SkipWithError("a line was lost, wrong or out of order, or the time ran out");
            break;
        }
        state.counters["delivered_lines_per_second"] = double(lines) * spectators / seconds;
    }
    close(player);
}

void RelayOurs(benchmark::State& state) { RelayLines(state, true); }
void RelayFloor(benchmark::State& state) { RelayLines(state, false); }


} // namespace

BENCHMARK(RelayFloor)->ArgsProduct({{1, 50, 200}, {0}})->ArgNames({"receivers", "cards"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RelayOurs)->ArgsProduct({{1, 50, 200}, {0, 400}})->ArgNames({"receivers", "cards"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
