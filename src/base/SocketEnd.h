#pragma once
#include <QtGlobal>

// Qt reports a line that the far end reset (it answered with RST, or a read failed) and one it
// closed in order (FIN) as the same error, and closes its handle before saying so. A second
// handle of the socket, kept from the moment the line is made, still tells the two apart when
// the error arrives.
class SocketEnd {
public:
    // Takes a second handle of the connected socket; without one, every end reads as orderly.
    explicit SocketEnd(qintptr descriptor);
    ~SocketEnd() { Release(); }
    SocketEnd(const SocketEnd&) = delete;
    SocketEnd& operator=(const SocketEnd&) = delete;

    // True when the line was reset or failed, rather than closed in order by the far end.
    bool WasReset() const;
    // Lets the second handle go. Until then the socket stays open whatever Qt does with its own
    // handle, so this must run as soon as the socket is closed.
    void Release();

private:
    qintptr handle_ = -1;
};
