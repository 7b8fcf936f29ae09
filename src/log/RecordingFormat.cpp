#include "RecordingFormat.h"

#include "WireForms.h"
#include "base/CodePage932.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace {

const QByteArray kHeaderMark = QByteArrayLiteral("OVR");
const QByteArray kFormat = QByteArrayLiteral("1");

const std::array<std::pair<RecordingView, QByteArray>, 4> kViews{{
    {RecordingView::Host, QByteArrayLiteral("host")},
    {RecordingView::Player, QByteArrayLiteral("player")},
    {RecordingView::Spectator, QByteArrayLiteral("spectator")},
    {RecordingView::Relay, QByteArrayLiteral("relay")},
}};

// A header value on one line, its tabs and line ends made blanks.
QByteArray HeaderValue(const QString& text)
{
    QString value = text;
    for (QChar& c : value)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return EncodeCp932(value);
}

QByteArray ViewName(RecordingView view)
{
    for (const auto& [known, name] : kViews)
        if (known == view)
            return name;
    return {};
}

RecordingView ViewNamed(const QByteArray& name)
{
    for (const auto& [view, known] : kViews)
        if (known == name)
            return view;
    return RecordingView::Unknown;
}

std::optional<RecordingHeader> ReadHeader(QByteArrayView line)
{
    const QList<QByteArray> parts = line.toByteArray().split('\t');
    if (parts.size() < 4 || parts[0] != kHeaderMark)
        return std::nullopt;
    RecordingHeader header{DecodeCp932(parts[2]), DecodeCp932(parts[3])};
    header.KnownFormat = parts[1] == kFormat;
    if (parts.size() > 4)
        header.View = ViewNamed(parts[4]);
    if (parts.size() > 5)
        header.Nickname = DecodeCp932(parts[5]);
    return header;
}

// A recorded line's time and where its text begins, after the tab.
std::optional<std::pair<qint64, qsizetype>> ReadStamp(QByteArrayView line)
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
    return std::pair(ms, tab + 1);
}

} // namespace

namespace {

// One line of the file from `offset`: its bytes without the line end, and where the next begins;
// nothing when the rest of the file is one cut off.
std::optional<std::pair<QByteArrayView, qint64>> FileLine(QByteArrayView bytes, qint64 offset)
{
    const qsizetype end = bytes.indexOf('\n', offset);
    if (end < 0)
        return std::nullopt;
    return std::pair(WithoutLineEnd(bytes.sliced(offset, end + 1 - offset)), qint64(end + 1));
}

} // namespace

Recording::Reader::Reader(const Recording& recording, qsizetype index)
    : recording_(&recording)
{
    index = std::clamp<qsizetype>(index, 0, recording.size_);
    if (index >= recording.size_) {
        index_ = index;
        return;
    }
    // From the start of the line's block, line by line.
    const Block& block = recording.blocks_[index / kBlock];
    index_ = index / kBlock * kBlock;
    offset_ = block.Offset;
    lastMs_ = block.MsBefore;
    while (index_ < index)
        Next();
}

RecordedLine Recording::Reader::Next()
{
    // The index only counts lines that read as recorded lines: the garbled ones are passed over
    // as they were when it was made.
    const QByteArrayView bytes = recording_->bytes_;
    for (;;) {
        const auto line = FileLine(bytes, offset_);
        if (!line) {
            // A mapped file written over since it was indexed holds fewer lines: an empty one
            // stands in for each that is gone.
            ++index_;
            return {lastMs_, {}};
        }
        offset_ = line->second;
        if (const auto stamp = ReadStamp(line->first)) {
            ++index_;
            lastMs_ = std::max(stamp->first, lastMs_);
            return {lastMs_, line->first.sliced(stamp->second)};
        }
    }
}

qsizetype Recording::LinesUpTo(qint64 ms) const
{
    // The first block whose line before is later than `ms` ends the search; in the block before
    // it, the lines are counted one by one.
    const auto after = std::upper_bound(blocks_.cbegin(), blocks_.cend(), ms, [](qint64 wanted, const Block& block) {
        return wanted < block.MsBefore;
    });
    qsizetype block = std::max<qsizetype>(0, after - blocks_.cbegin() - 1);
    Reader reader = From(block * kBlock);
    while (!reader.AtEnd()) {
        const qsizetype before = reader.Index();
        if (reader.Next().Ms > ms)
            return before;
    }
    return size_;
}

Recording IndexRecording(std::shared_ptr<const void> owner, QByteArrayView bytes)
{
    Recording recording;
    recording.owner_ = std::move(owner);
    recording.bytes_ = bytes;
    qint64 offset = 0;
    if (const auto first = FileLine(bytes, 0); first && (recording.Header = ReadHeader(first->first)))
        offset = first->second;
    qint64 ms = 0;
    while (offset < bytes.size()) {
        const auto line = FileLine(bytes, offset);
        if (!line) {
            // Cut off in the middle: the line may have lost its end.
            ++recording.Skipped;
            break;
        }
        const auto stamp = ReadStamp(line->first);
        if (!stamp) {
            ++recording.Skipped;
        } else {
            if (recording.size_ % Recording::kBlock == 0)
                recording.blocks_.append({offset, recording.size_ == 0 ? stamp->first : ms});
            ms = recording.size_ == 0 ? stamp->first : std::max(stamp->first, ms);
            ++recording.size_;
        }
        offset = line->second;
    }
    recording.length_ = ms;
    recording.blocks_.squeeze();
    return recording;
}

std::optional<Recording> ReadRecordingFile(const QString& path, QString& problem)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("ファイルが見つかりません");
        return std::nullopt;
    }
    // A file is mapped rather than read: its pages come and go as the system needs them.
    const qint64 size = file->size();
    const uchar* mapped = size > 0 ? file->map(0, size) : nullptr;
    Recording recording = mapped ? IndexRecording(file, QByteArrayView(mapped, size)) : ParseRecording(file->readAll());
    if (!IsRecording(recording)) {
        problem = NotARecordingMessage;
        return std::nullopt;
    }
    return recording;
}

QByteArray RecordingHeaderLine(const RecordingHeader& header)
{
    QByteArray line = kHeaderMark + '\t' + kFormat + '\t' + HeaderValue(header.ProgramVersion) + '\t'
        + HeaderValue(header.CardTextVersion);
    if (header.View != RecordingView::Unknown)
        line += '\t' + ViewName(header.View) + '\t' + HeaderValue(header.Nickname);
    return line + "\r\n";
}

QByteArray RecordedLineBytes(qint64 ms, QByteArrayView line)
{
    return QByteArray::number(ms) + '\t' + line.toByteArray() + "\r\n";
}

Recording ParseRecording(QByteArray bytes)
{
    auto held = std::make_shared<const QByteArray>(std::move(bytes));
    const QByteArrayView view(*held);
    return IndexRecording(std::move(held), view);
}
