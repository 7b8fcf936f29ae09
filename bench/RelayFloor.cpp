// The floor of the relay benchmark: the least a host can do to relay one player's lines to its
// spectators. It listens on PORT for the player and on PORT + 1 for the receivers, and sends every
// complete line the player sent, with the relay's "2" before it, to every receiver: one buffer
// made per read and shared by all, written with one send per receiver, the rest kept for when
// the receiver can take it. Linux only (epoll).
//
//     ovw32_relay_floor PORT
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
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
    std::vector<std::shared_ptr<const std::string>> queue;
    std::size_t offset = 0;
};

void Pump(int fd, Receiver& receiver, int epoll, bool& watched)
{
    while (!receiver.queue.empty()) {
        const std::string& front = *receiver.queue.front();
        const ssize_t sent = send(fd, front.data() + receiver.offset, front.size() - receiver.offset, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN)
                receiver.queue.clear();
            break;
        }
        receiver.offset += std::size_t(sent);
        if (receiver.offset < front.size())
            break;
        receiver.queue.erase(receiver.queue.begin());
        receiver.offset = 0;
    }
    const bool want = !receiver.queue.empty();
    if (want != watched) {
        epoll_event event{};
        event.events = EPOLLIN | (want ? EPOLLOUT : 0u);
        event.data.fd = fd;
        epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &event);
        watched = want;
    }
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
    std::unordered_map<int, bool> watched;
    std::vector<char> in(1 << 20);
    epoll_event events[256];
    for (;;) {
        const int ready = epoll_wait(epoll, events, 256, -1);
        for (int e = 0; e < ready; ++e) {
            const int fd = events[e].data.fd;
            if (fd == players || fd == spectators) {
                const int accepted = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (accepted < 0)
                    continue;
                const int on = 1;
                setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                epoll_event event{};
                event.events = EPOLLIN;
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
                    Pump(receiverFd, receiver, epoll, watched[receiverFd]);
                }
                continue;
            }
            const auto found = receivers.find(fd);
            if (found == receivers.end())
                continue;
            if (events[e].events & EPOLLIN) {
                char discard[4096];
                if (recv(fd, discard, sizeof discard, 0) == 0) {
                    close(fd);
                    receivers.erase(found);
                    watched.erase(fd);
                    continue;
                }
            }
            if (events[e].events & EPOLLOUT)
                Pump(fd, found->second, epoll, watched[fd]);
        }
    }
}
