// The floor of the relay benchmark: the least a host can do to relay one player's lines to its
// spectators. It listens on PORT for the player and on PORT + 1 for the receivers, and sends every
// complete line the player sent, with the relay's "2" before it, to every receiver: everything
// that waits is read, one buffer made of it and shared by all receivers, and each receiver's whole
// queue written with one system call per wake-up (what the kernel does not take waits for the
// receiver's next wake-up; no epoll changes, the receivers are watched edge-triggered). Linux only
// (epoll).
//
//     ovw32_relay_floor PORT
#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

int Listener(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 512) != 0) {
        std::perror("listen");
        std::exit(1);
    }
    return fd;
}

// What waits for one receiver: shared buffers and how far into the first one it has got.
struct Receiver {
    std::deque<std::shared_ptr<const std::string>> queue;
    std::size_t offset = 0;
    bool due = false;
};

// The receiver is written to once this wake-up's events are all taken.
void MarkDue(int fd, Receiver& receiver, std::vector<int>& due)
{
    if (!receiver.due)
        due.push_back(fd);
    receiver.due = true;
}

// Buffers and bytes written by one system call at most. A receiver is written a piece at a time,
// round the receivers, so that what the kernel copies in is still in the cache when the receiver
// copies it out: one huge write per receiver makes every copy a miss.
constexpr std::size_t kMostBuffers = 64;
constexpr std::size_t kMostBytes = 256 << 10;

// Writes the next piece of the receiver's queue; true when more is left and the kernel took the
// piece whole (so no wake-up will say the receiver can take more).
bool Pump(int fd, Receiver& receiver)
{
    while (!receiver.queue.empty()) {
        iovec parts[kMostBuffers];
        msghdr message{};
        std::size_t total = 0;
        for (const auto& buffer : receiver.queue) {
            if (message.msg_iovlen == kMostBuffers)
                break;
            if (total == kMostBytes)
                break;
            const std::size_t skip = message.msg_iovlen == 0 ? receiver.offset : 0;
            const std::size_t size = std::min(buffer->size() - skip, kMostBytes - total);
            parts[message.msg_iovlen++] = {const_cast<char*>(buffer->data()) + skip, size};
            total += size;
        }
        message.msg_iov = parts;
        const ssize_t sent = sendmsg(fd, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EINTR)
                receiver.queue.clear();
            if (errno != EINTR)
                return false;
            continue;
        }
        for (std::size_t left = std::size_t(sent); left > 0;) {
            const std::size_t rest = receiver.queue.front()->size() - receiver.offset;
            if (left < rest) {
                receiver.offset += left;
                break;
            }
            left -= rest;
            receiver.queue.pop_front();
            receiver.offset = 0;
        }
        return std::size_t(sent) == total && !receiver.queue.empty();
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::signal(SIGPIPE, SIG_IGN);
    const int port = std::atoi(argv[1]);
    const int players = Listener(port);
    const int spectators = Listener(port + 1);
    const int epoll = epoll_create1(EPOLL_CLOEXEC);
    for (const int fd : {players, spectators}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
    }
    int player = -1;
    std::string partial;
    std::unordered_map<int, Receiver> receivers;
    std::vector<char> in(1 << 20);
    epoll_event events[256];
    std::vector<int> due;
    std::vector<int> writing;
    for (;;) {
        const int ready = epoll_wait(epoll, events, 256, due.empty() ? -1 : 0);
        for (int e = 0; e < ready; ++e) {
            const int fd = events[e].data.fd;
            if (fd == players || fd == spectators) {
                const int accepted = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (accepted < 0)
                    continue;
                epoll_event event{};
                event.events = fd == players ? EPOLLIN : EPOLLIN | EPOLLOUT | EPOLLET;
                event.data.fd = accepted;
                epoll_ctl(epoll, EPOLL_CTL_ADD, accepted, &event);
                if (fd == players)
                    player = accepted;
                else
                    receivers[accepted];
                continue;
            }
            if (fd == player && (events[e].events & EPOLLIN)) {
                // Everything that waits, then one buffer for all receivers.
                ssize_t got = 0;
                bool ended = false;
                while ((got = recv(fd, in.data(), in.size(), 0)) > 0)
                    partial.append(in.data(), std::size_t(got));
                ended = got == 0 || (got < 0 && errno != EAGAIN);
                if (ended) {
                    close(fd);
                    player = -1;
                }
                const std::size_t whole = partial.rfind('\n');
                if (whole == std::string::npos)
                    continue;
                auto relayed = std::make_shared<std::string>();
                relayed->reserve(whole + 1 + whole / 16);
                for (std::size_t start = 0; start <= whole;) {
                    const std::size_t end = partial.find('\n', start);
                    relayed->push_back('2');
                    relayed->append(partial, start, end + 1 - start);
                    start = end + 1;
                }
                partial.erase(0, whole + 1);
                for (auto& [receiverFd, receiver] : receivers) {
                    receiver.queue.push_back(relayed);
                    if (receiver.queue.size() == 1)
                        MarkDue(receiverFd, receiver, due);
                }
                continue;
            }
            const auto found = receivers.find(fd);
            if (found == receivers.end())
                continue;
            if (events[e].events & EPOLLIN) {
                // Edge-triggered: everything the receiver sent is read now.
                char discard[4096];
                ssize_t got = 0;
                while ((got = recv(fd, discard, sizeof discard, 0)) > 0) {
                }
                if (got == 0 || (got < 0 && errno != EAGAIN)) {
                    close(fd);
                    receivers.erase(found);
                    continue;
                }
            }
            if (events[e].events & EPOLLOUT)
                MarkDue(fd, found->second, due);
        }
        writing.swap(due);
        for (const int fd : writing) {
            const auto found = receivers.find(fd);
            if (found == receivers.end())
                continue;
            found->second.due = false;
            if (Pump(fd, found->second))
                MarkDue(fd, found->second, due);
        }
        writing.clear();
    }
}
