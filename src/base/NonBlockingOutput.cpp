#include "NonBlockingOutput.h"

#include <QSocketNotifier>
#include <string>
#include <utility>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(Q_OS_WIN)

// A console or pipe is written as it stands: the relay server is a program for Unix-like systems.
struct NonBlockingOutput::Handle {
    explicit Handle(int descriptor)
        : fd(descriptor)
    {
    }
    // Bytes taken, or -1 when the output is gone; never 0, so nothing waits on a notifier.
    qint64 WriteSome(const char* data, qint64 size) const
    {
        const int written = ::_write(fd, data, unsigned(qMin<qint64>(size, 1 << 20)));
        return written > 0 ? written : -1;
    }
    int fd;
};

#else

struct NonBlockingOutput::Handle {
    explicit Handle(int descriptor)
        : fd(descriptor)
    {
        struct stat status {};
        if (::fstat(descriptor, &status) != 0)
            return;
        if (S_ISSOCK(status.st_mode)) {
            // The journal of a service is a socket: each send is told not to wait.
            socket = true;
        } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
            // A pipe or a terminal opened anew is a handle of our own, so it may be made non-blocking
            // without doing the same to the shell or the other programs that share the original.
            const int own = ::open(("/proc/self/fd/" + std::to_string(descriptor)).c_str(),
                                   O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (own >= 0) {
                fd = own;
                owned = true;
            }
        }
        // A file on disk is never waited on by a reader: it is written as it stands.
    }
    ~Handle()
    {
        if (owned)
            ::close(fd);
    }
    // Bytes taken, 0 when the reader takes nothing now, -1 when the output is gone.
    qint64 WriteSome(const char* data, qint64 size) const
    {
        for (;;) {
            const ssize_t written
                = socket ? ::send(fd, data, size_t(size), MSG_DONTWAIT | MSG_NOSIGNAL) : ::write(fd, data, size_t(size));
            if (written >= 0)
                return written;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return 0;
            if (errno != EINTR)
                return -1;
        }
    }
    int fd;
    bool owned = false;
    bool socket = false;
};

#endif

NonBlockingOutput::NonBlockingOutput(int descriptor, qsizetype bound, std::function<QByteArray(qint64)> notice)
    : handle_(std::make_unique<Handle>(descriptor))
    , bound_(bound)
    , notice_(std::move(notice))
{
}

NonBlockingOutput::~NonBlockingOutput()
{
    // What the reader takes now still goes out; the rest is given up.
    TakeOut();
}

void NonBlockingOutput::Write(const QByteArray& line)
{
    if (gone_)
        return;
    // Past the bound, lines are left out until a notice of them can take their place.
    if (dropped_ > 0 || (!waiting_.isEmpty() && waiting_.size() + line.size() > bound_)) {
        ++dropped_;
        return;
    }
    const bool idle = waiting_.isEmpty();
    waiting_ += line;
    // Otherwise the reader is being waited for, and takes this line after the others.
    if (idle)
        Flush();
}

void NonBlockingOutput::Flush()
{
    TakeOut();
    const bool wait = !waiting_.isEmpty();
    if (wait && !writable_) {
        writable_ = std::make_unique<QSocketNotifier>(qintptr(handle_->fd), QSocketNotifier::Write);
        connect(writable_.get(), &QSocketNotifier::activated, this, &NonBlockingOutput::Flush);
    }
    if (writable_)
        writable_->setEnabled(wait);
}

void NonBlockingOutput::TakeOut()
{
    while (!waiting_.isEmpty()) {
        const qint64 written = handle_->WriteSome(waiting_.constData(), waiting_.size());
        if (written < 0) {
            gone_ = true;
            waiting_.clear();
            break;
        }
        if (written == 0)
            break;
        waiting_.remove(0, written);
        if (dropped_ > 0 && waiting_.size() <= bound_ / 2)
            waiting_ += notice_(std::exchange(dropped_, 0));
    }
}
