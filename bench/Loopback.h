#pragma once
// Loopback sockets for the benchmarks that drive real processes: free ports, connecting, and
// whether a process listens yet.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Some process listens on the port, over IPv4 or IPv6.
inline bool Listening(int port)
{
    const QByteArray wanted = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const char* name : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile table(QString::fromLatin1(name));
        if (!table.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& row : table.readAll().split('\n')) {
            const QList<QByteArray> fields = row.simplified().split(' ');
            if (fields.size() > 3 && fields[1].endsWith(":" + wanted) && fields[3] == "0A")
                return true;
        }
    }
    return false;
}

// A port whose next one is free too (a host listens on both).
inline int FreePortPair()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int a = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(a, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(a, reinterpret_cast<sockaddr*>(&address), &size);
        const int port = ntohs(address.sin_port);
        const int b = socket(AF_INET, SOCK_STREAM, 0);
        address.sin_port = htons(std::uint16_t(port + 1));
        const bool free = bind(b, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(a);
        close(b);
        if (free && port < 65000)
            return port;
    }
    return 0;
}

// A non-blocking connection to the port, or -1.
inline int Connect(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

