#pragma once
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// Standard output or error of a program that must never wait for its reader (a stalled log
// collector, a terminal paused with Ctrl+S, a pipe into a program that does not read). A write
// hands over what the reader takes at once; the rest waits, up to a bound, and goes out as the
// reader takes it. Lines that find the bound reached are left out and counted, and once what
// waits has shrunk to half the bound, a notice of how many went missing takes their place.
class NonBlockingOutput : public QObject {
public:
    // `notice` makes the line that tells how many lines were left out.
    NonBlockingOutput(int descriptor, qsizetype bound, std::function<QByteArray(qint64 dropped)> notice);
    ~NonBlockingOutput() override;
    NonBlockingOutput(const NonBlockingOutput&) = delete;
    NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

    // One whole line, its line end included.
    void Write(const QByteArray& line);
    // What the reader has not taken yet.
    qsizetype Waiting() const { return waiting_.size(); }

private:
    // Writes what the reader takes now, and waits for it to take more while anything is left.
    void Flush();
    void TakeOut();

    // The platform's side: a handle to the output that never blocks, and a write on it.
    struct Handle;
    std::unique_ptr<Handle> handle_;
    qsizetype bound_;
    std::function<QByteArray(qint64)> notice_;
    QByteArray waiting_;
    qint64 dropped_ = 0;
    // The reader has gone: nothing more is written.
    bool gone_ = false;
    std::unique_ptr<QSocketNotifier> writable_;
};
