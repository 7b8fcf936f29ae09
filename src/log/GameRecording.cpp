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
    return RecordingHeader{DecodeCp932(parts[2]), DecodeCp932(parts[3]), parts[1] == kFormat};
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

// Makes a new file for a recording started at that moment; a second one in the same second, of
// this program or another in the same folder, gets a number after the name.
bool OpenNewFile(QFile& file, const QDir& folder, const QDateTime& start)
{
    const QString stem = start.toString(QStringLiteral("yyMMdd-HHmmss"));
    constexpr int tries = 100;
    for (int n = 1; n <= tries; ++n) {
        file.setFileName(folder.filePath(n == 1 ? stem + QStringLiteral(".ovr") : stem + QStringLiteral("-%1.ovr").arg(n)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!file.exists())
            return false;
    }
    return false;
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

bool IsClearField(QByteArrayView line) { return line == ">FDCLR"; }

// The status line of a snapshot has five numbers; every other status line six.
bool IsSnapshotStatus(QByteArrayView line) { return line.startsWith(">DATA,") && line.count(',') == 5; }

// The eight lines a snapshot gives each card, in their order.
constexpr const char* kSnapshotAttributes[] = {"VIEW,-1", "NO,", "X,", "Y,", "TEXT,", "TEX2,", "DMG,", "X2,"};

// Whether the line is the field line of a snapshot that comes `index` lines into its cards: the
// side form ">FLD,slot(number/side),", with the attribute due there.
bool IsSnapshotFieldLine(QByteArrayView line, int index)
{
    const qsizetype close = line.indexOf("),");
    if (!line.startsWith(">FLD,") || close < 0 || !line.first(close).contains('/'))
        return false;
    return line.sliced(close + 2).startsWith(kSnapshotAttributes[index % std::size(kSnapshotAttributes)]);
}

} // namespace

std::optional<Recording> ReadRecordingFile(const QString& path, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("ファイルが見つかりません");
        return std::nullopt;
    }
    if (file.size() > LargestRecording) {
        problem = QStringLiteral("リプレイファイルが大きすぎます（%1MBまで）").arg(LargestRecording >> 20);
        return std::nullopt;
    }
    return ParseRecording(file.read(LargestRecording));
}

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

bool GameRecorder::Start(const QString& folder, const QDateTime& start, const RecordingHeader& header)
{
    Stop();
    path_.clear();
    if (!QDir().mkpath(folder))
        return false;
    NewStreamFromHost();
    snapshots_ = 0;
    recording_ = true;
    failed_ = false;
    folder_ = folder;
    start_ = start;
    header_ = header;
    clock_.start();
    return true;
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
    if (failed_)
        return false;
    // A recording that cannot be written is given up; the game goes on without it.
    if (!OpenNewFile(file_, QDir(folder_), start_)) {
        failed_ = true;
        return false;
    }
    path_ = file_.fileName();
    if (file_.write(RecordingHeaderLine(header_)) < 0 || !file_.flush()) {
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
    // A clear-field line of the host held back came before what this program sends now.
    if (heldClear_) {
        heldClear_ = false;
        Write(">FDCLR\r\n");
    }
    Write(lines);
}

void GameRecorder::Write(QByteArrayView lines)
{
    if (lines.isEmpty())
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

void GameRecorder::NewStreamFromHost()
{
    partial_.clear();
    heldClear_ = false;
    snapshotLine_ = -1;
}

void GameRecorder::AddFromHost(QByteArrayView bytes, bool player)
{
    if (!recording_)
        return;
    partial_.append(bytes);
    const qsizetype end = partial_.lastIndexOf('\n');
    if (end < 0)
        return;
    QByteArray kept;
    ForEachLine(QByteArrayView(partial_).first(end + 1), [&](QByteArrayView line) {
        if (KeepsFromHost(WithoutLineEnd(line), player, kept))
            kept += line;
    });
    partial_.remove(0, end + 1);
    Write(kept);
}

bool GameRecorder::KeepsFromHost(QByteArrayView line, bool player, QByteArray& kept)
{
    if (!player || line.startsWith(kHostPing))
        return true;
    if (snapshotLine_ >= 0) {
        // A card's eight lines go on, or a ninth line begins the next card; anything else ends it.
        if (IsSnapshotFieldLine(line, snapshotLine_)) {
            ++snapshotLine_;
            return false;
        }
        snapshotLine_ = -1;
    }
    if (heldClear_) {
        heldClear_ = false;
        if (IsSnapshotStatus(line) && snapshots_++ > 0) {
            snapshotLine_ = 0;
            return false;
        }
        kept += ">FDCLR\r\n";
    }
    if (IsClearField(line)) {
        heldClear_ = true;
        return false;
    }
    return true;
}
