/*
 * Keeps wire-encoded log lines with a running byte total, dropping the oldest when a bound is
 * passed; Framed wraps the kept lines between a head and an end line.
 */
#include "LogHistory.h"

#include "WireForms.h"
#include "base/CodePage932.h"

void LogHistory::Start()
{
    Stop();
    keeping_ = true;
}

void LogHistory::Stop()
{
    lines_.clear();
    bytes_ = 0;
    keeping_ = false;
}

void LogHistory::Add(const QString& line)
{
    if (!keeping_)
        return;
    QByteArray wire = EncodeCp932(PeerLogLine(line));
    // A single line beyond the whole budget would push out everything else: it is not kept.
    if (wire.size() > MostBytes)
        return;
    bytes_ += wire.size();
    lines_.append(std::move(wire));
    while (lines_.size() > MostLines || bytes_ > MostBytes) {
        bytes_ -= lines_.front().size();
        lines_.removeFirst();
    }
}

QByteArray LogHistory::Framed() const
{
    if (lines_.isEmpty())
        return {};
    // The head gives the count of lines kept now; the extra 128 bytes reserve room for the head
    // and end lines.
    QByteArray framed = EncodeCp932(PeerLogLine(HistoryFrameHead(int(lines_.size()))));
    framed.reserve(bytes_ + 128);
    for (const QByteArray& line : lines_)
        framed += line;
    return framed + EncodeCp932(PeerLogLine(HistoryFrameEnd()));
}
