#include "SocketEnd.h"

#if defined(Q_OS_WIN)
#include <winsock2.h>
#include <mstcpip.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#if defined(Q_OS_MACOS)
#include <netinet/tcp_fsm.h>
#endif
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#if defined(Q_OS_WIN)

SocketEnd::SocketEnd(qintptr descriptor)
{
    WSAPROTOCOL_INFOW info;
    if (WSADuplicateSocketW(SOCKET(descriptor), GetCurrentProcessId(), &info) != 0)
        return;
    const SOCKET copy = WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0,
                                   WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (copy != INVALID_SOCKET)
        handle_ = qintptr(copy);
}

bool SocketEnd::WasReset() const
{
    if (handle_ == -1)
        return false;
    DWORD version = 0;
    TCP_INFO_v0 info{};
    DWORD bytes = 0;
    if (WSAIoctl(SOCKET(handle_), SIO_TCP_INFO, &version, sizeof version, &info, sizeof info, &bytes, nullptr, nullptr) != 0)
        return false;
    // A far end that closed in order leaves the line half open; a reset closes it at once.
    return info.State == TCPSTATE_CLOSED;
}

void SocketEnd::Release()
{
    if (handle_ != -1)
        closesocket(SOCKET(handle_));
    handle_ = -1;
}

#else

SocketEnd::SocketEnd(qintptr descriptor)
{
    // Not inherited by programs the table starts.
    if (descriptor >= 0)
        handle_ = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
}

bool SocketEnd::WasReset() const
{
    if (handle_ == -1)
        return false;
#if defined(Q_OS_MACOS)
    tcp_connection_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(int(handle_), IPPROTO_TCP, TCP_CONNECTION_INFO, &info, &size) != 0)
        return false;
    return info.tcpi_state == TCPS_CLOSED;
#else
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(int(handle_), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return false;
    // A far end that closed in order leaves the line half open (CLOSE_WAIT); a reset closes it.
    return info.tcpi_state == TCP_CLOSE;
#endif
}

void SocketEnd::Release()
{
    if (handle_ != -1)
        ::close(int(handle_));
    handle_ = -1;
}

#endif
