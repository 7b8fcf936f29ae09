#pragma once
// Pushing one player's field lines through a relaying process to a crowd of receivers over
// loopback, every receiver checking every byte of every relayed line, in order; lines of the
// relay's own (pings, snapshot, status) are passed over. A receiver may read the lines as a
// WebSocket's text messages (each line ended by a line feed alone) rather than as the game's wire.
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
#include <optional>
#include <poll.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace relaypush {

inline constexpr int kLines = 100000;
inline const std::string kMarkedHead = "2>FLD,1024(1),TEXT,#";

// The player's n-th line, ended as the game's wire ends it or, for a web page, by a line feed.
inline std::string PlayerLine(long n, const char* end = "\r\n") { return ">FLD,1024(1),TEXT,#" + std::to_string(n) + "#" + end; }

// A card of the field: made, shown face up, placed.
inline std::string FieldCardLines(int fieldNo, int cardNo, int x, int y)
{
    const std::string head = ">FLD,1024(" + std::to_string(fieldNo) + "),";
    return head + "VIEW,-1\r\n" + head + "NO," + std::to_string(cardNo) + "\r\n" + head + "X," + std::to_string(x) + "\r\n"
        + head + "Y," + std::to_string(y) + "\r\n";
}

// The relaying program under test, started in a copy of the demo folder with its arguments, where
// "%1" stands for the game port (the spectators' is the next one) and "%2" for a web port.
class Relay {
public:
    Relay(const QString& program, const QStringList& arguments)
    {
        port_ = FreePortPair();
        webPort_ = arguments.join(u' ').contains(QStringLiteral("%2")) ? FreePortPair() : 0;
        const QDir demo(QStringLiteral(OVW32_DEMO_FOLDER));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), folder_.filePath(name));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OVW32_HOME"), folder_.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder_.path());
        // Nothing here reads what it says while the lines are pushed.
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        QStringList filled;
        for (const QString& argument : arguments)
            filled << QString(argument).replace(QStringLiteral("%1"), QString::number(port_)).replace(QStringLiteral("%2"), QString::number(webPort_));
        process_.start(program, filled);
        for (int wait = 0; wait < 600 && !Ready(); ++wait)
            QThread::msleep(50);
    }
    ~Relay()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool Ready() const { return port_ != 0 && Listening(port_) && Listening(port_ + 1) && (webPort_ == 0 || Listening(webPort_)); }
    int Port() const { return port_; }
    int WebPort() const { return webPort_; }
    qint64 Pid() const { return process_.processId(); }

private:
    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
    int webPort_ = 0;
};

// A web page's stream from the relay: the socket, once the relay agreed to speak WebSocket on it,
// and the bytes that came after its answer; nothing when it did not agree within seconds.
inline std::optional<std::pair<int, std::string>> OpenWebStream(int webPort)
{
    const int fd = Connect(webPort);
    if (fd < 0)
        return std::nullopt;
    const std::string ask = "GET /live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    send(fd, ask.data(), ask.size(), MSG_NOSIGNAL);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answer.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 100);
        char buffer[4096];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got == 0)
            break;
        if (got > 0)
            answer.append(buffer, std::size_t(got));
    }
    const std::size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos || answer.compare(0, 12, "HTTP/1.1 101") != 0) {
        close(fd);
        return std::nullopt;
    }
    return std::pair(fd, answer.substr(end + 4));
}

// The payloads of a server's WebSocket frames (never masked), as they come in pieces; the frames
// of the protocol's own (ping, close) give nothing.
class WebSocketFrames {
public:
    // Appends to out what the bytes complete.
    void Unwrap(const char* data, std::size_t size, std::string& out)
    {
        while (size > 0) {
            if (left_ > 0) {
                const std::size_t n = std::min<std::size_t>(left_, size);
                if (!control_)
                    out.append(data, n);
                data += n;
                size -= n;
                left_ -= n;
                continue;
            }
            head_.append(data, size);
            size = 0;
            const std::size_t taken = ReadHead();
            if (taken == 0)
                return;
            // What followed the head is payload (or the next frame): taken anew.
            const std::string after = head_.substr(taken);
            head_.clear();
            Unwrap(after.data(), after.size(), out);
            return;
        }
    }

private:
    // The length of a whole frame head in head_, with its payload's length and kind; 0 while more
    // is to come.
    std::size_t ReadHead()
    {
        if (head_.size() < 2)
            return 0;
        const auto byte = [&](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(head_[i])); };
        control_ = (byte(0) & 0x08) != 0;
        std::uint64_t length = byte(1) & 0x7f;
        std::size_t taken = 2;
        const std::size_t extra = length == 126 ? 2 : length == 127 ? 8 : 0;
        if (head_.size() < taken + extra)
            return 0;
        if (extra > 0) {
            length = 0;
            for (std::size_t i = 0; i < extra; ++i)
                length = length << 8 | byte(taken + i);
            taken += extra;
        }
        left_ = length;
        return taken;
    }

    std::string head_;
    std::uint64_t left_ = 0;
    bool control_ = false;
};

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

// A spectator of the relay, or a web page's stream: compares what arrives with the relayed lines
// it must get, byte for byte; a line that is not one of them is passed over whole.
class Receiver {
public:
    Receiver(int fd, const Stream& stream, std::optional<WebSocketFrames> frames = std::nullopt)
        : fd(fd)
        , stream_(stream)
        , expected_(stream.bytes)
        , frames_(std::move(frames))
    {
    }
    ~Receiver() { close(fd); }

    // The bytes as they arrived on the socket.
    bool Take(const char* data, std::size_t size)
    {
        if (!frames_)
            return TakeLines(data, size);
        unwrapped_.clear();
        frames_->Unwrap(data, size, unwrapped_);
        return TakeLines(unwrapped_.data(), unwrapped_.size());
    }

    // False once a relayed line came wrong or out of order. The first relayed line that arrives
    // may be any (the relay may have taken the receiver on while lines were already flowing);
    // from there on every line must follow in order.
    bool TakeLines(const char* data, std::size_t size)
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
    std::optional<WebSocketFrames> frames_;
    std::string unwrapped_;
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

// Who receives the relayed lines: spectators on the relay's second port, or web pages' streams.
enum class Receivers { Spectators, WebPages };

// The relay's field is made (fieldCards more cards), every receiver taken on, then the player
// pushes `lines` lines through it, timed until every receiver has every one of them; the rate is
// the counter "delivered_lines_per_second".
inline void PushLines(benchmark::State& state, Relay& relay, int count, Receivers kind, int fieldCards, long lines)
{
    if (!relay.Ready()) {
        state.SkipWithError("the relay does not listen");
        return;
    }
    // The lines every receiver must get: warm-up lines until all are taken on, then the
    // measured ones.
    constexpr int maxWarmUp = 600;
    const bool web = kind == Receivers::WebPages;
    Stream stream;
    for (long n = 0; n < maxWarmUp + lines; ++n)
        stream.Add('2' + PlayerLine(n, web ? "\n" : "\r\n"));
    const int player = Connect(relay.Port());
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < count && player >= 0; ++i) {
        if (web) {
            auto opened = OpenWebStream(relay.WebPort());
            if (!opened)
                break;
            receivers.push_back(std::make_unique<Receiver>(opened->first, stream, WebSocketFrames()));
            if (!opened->second.empty())
                receivers.back()->Take(opened->second.data(), opened->second.size());
            continue;
        }
        const int fd = Connect(relay.Port() + 1);
        if (fd < 0)
            break;
        const std::string name = ">NAME,観客" + std::to_string(i) + "\r\n";
        send(fd, name.data(), name.size(), MSG_NOSIGNAL);
        receivers.push_back(std::make_unique<Receiver>(fd, stream));
    }
    if (player < 0 || int(receivers.size()) != count) {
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
        state.counters["delivered_lines_per_second"] = double(lines) * count / seconds;
    }
    close(player);
}

} // namespace relaypush
