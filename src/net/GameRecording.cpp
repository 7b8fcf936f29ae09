#include "GameRecording.h"

#include "Protocol.h"
#include "base/CodePage932.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QByteArray kHeaderMark = QByteArrayLiteral("OVR");
const QByteArray kFormat = QByteArrayLiteral("1");
const QByteArray kHostPing = QByteArrayLiteral(">HostPing");

// A header value on one line, its tabs and line ends made blanks.
QByteArray HeaderValue(const QString& text)
{
    QString value = text;
    for (QChar& c : value)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return EncodeCp932(value);
}

QByteArrayView WithoutLineEnd(QByteArrayView line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

std::optional<RecordingHeader> ReadHeader(QByteArrayView line)
{
    const QList<QByteArray> parts = line.toByteArray().split('\t');
    if (parts.size() < 4 || parts[0] != kHeaderMark)
        return std::nullopt;
    return RecordingHeader{DecodeCp932(parts[2]), DecodeCp932(parts[3])};
}

std::optional<RecordedLine> ReadLine(QByteArrayView line)
{
    const qsizetype tab = line.indexOf('\t');
    // Milliseconds past 15 digits are centuries: such a line is garbled.
    if (tab <= 0 || tab > 15)
        return std::nullopt;
    qint64 ms = 0;
    for (const char digit : line.first(tab)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        ms = ms * 10 + (digit - '0');
    }
    return RecordedLine{ms, line.sliced(tab + 1).toByteArray()};
}

// A free name for a recording started at that moment; a second one in the same second gets a
// number after it.
QString FreeName(const QDir& folder, const QDateTime& start)
{
    const QString stem = start.toString(QStringLiteral("yyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".ovr");
    for (int n = 2; folder.exists(name); ++n)
        name = stem + QStringLiteral("-%1.ovr").arg(n);
    return folder.filePath(name);
}

// Calls `take` with each line of the bytes, its LF included; the last may lack one.
template <typename Take>
void ForEachLine(QByteArrayView lines, Take take)
{
    qsizetype start = 0;
    while (start < lines.size()) {
        qsizetype end = lines.indexOf('\n', start);
        end = end < 0 ? lines.size() : end + 1;
        take(lines.sliced(start, end - start));
        start = end;
    }
}

} // namespace

QByteArray RecordingHeaderLine(const RecordingHeader& header)
{
    return kHeaderMark + '\t' + kFormat + '\t' + HeaderValue(header.ProgramVersion) + '\t'
        + HeaderValue(header.CardTextVersion) + "\r\n";
}

QByteArray RecordedLineBytes(qint64 ms, QByteArrayView line)
{
    return QByteArray::number(ms) + '\t' + line.toByteArray() + "\r\n";
}

Recording ParseRecording(QByteArrayView bytes)
{
    Recording recording;
    qsizetype start = 0;
    bool first = true;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            // Cut off in the middle: the line may have lost its end.
            ++recording.Skipped;
            break;
        }
        const QByteArrayView line = WithoutLineEnd(bytes.sliced(start, end + 1 - start));
        start = end + 1;
        if (first) {
            first = false;
            if ((recording.Header = ReadHeader(line)))
                continue;
        }
        auto read = ReadLine(line);
        if (!read) {
            ++recording.Skipped;
            continue;
        }
        if (!recording.Lines.isEmpty())
            read->Ms = std::max(read->Ms, recording.Lines.back().Ms);
        recording.Lines.append(std::move(*read));
    }
    return recording;
}

QByteArray AsRelayedToSpectators(QByteArrayView lines, bool marked, bool fromSpectator)
{
    QByteArray relayed;
    ForEachLine(lines, [&](QByteArrayView line) {
        if (!HostAcceptsLine(line, fromSpectator))
            return;
        if (marked)
            relayed += '2';
        relayed += line;
    });
    return relayed;
}

void GameRecorder::Start(const QString& folder, const QDateTime& start, const RecordingHeader& header)
{
    Stop();
    recording_ = true;
    failed_ = false;
    folder_ = folder;
    start_ = start;
    header_ = header;
    path_.clear();
    clock_.start();
}

void GameRecorder::Stop()
{
    file_.close();
    recording_ = false;
}

void GameRecorder::Discard()
{
    Stop();
    if (!path_.isEmpty())
        QFile::remove(path_);
    path_.clear();
}

bool GameRecorder::Open()
{
    if (file_.isOpen())
        return true;
    if (failed_ || !QDir().mkpath(folder_)) {
        failed_ = true;
        return false;
    }
    path_ = FreeName(QDir(folder_), start_);
    file_.setFileName(path_);
    // A recording that cannot be written is given up; the game goes on without it.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append) || file_.write(RecordingHeaderLine(header_)) < 0
        || !file_.flush()) {
        file_.close();
        failed_ = true;
        return false;
    }
    return true;
}

void GameRecorder::Add(QByteArrayView lines)
{
    if (!recording_ || lines.isEmpty())
        return;
    // The lines of one call share their time; a host records every line it relays this way.
    const QByteArray stamp = QByteArray::number(clock_.elapsed()) + '\t';
    QByteArray bytes;
    bytes.reserve(lines.size() + 16 * stamp.size());
    ForEachLine(lines, [&](QByteArrayView line) {
        if (!line.startsWith(kHostPing))
            bytes.append(stamp).append(WithoutLineEnd(line)).append("\r\n", 2);
    });
    if (bytes.isEmpty() || !Open())
        return;
    if (file_.write(bytes) < 0 || !file_.flush()) {
        file_.close();
        failed_ = true;
    }
}
