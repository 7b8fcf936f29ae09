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

RecordedLine Recording::operator[](qsizetype i) const
{
    const qint64 start = starts_[i];
    const QByteArrayView rest = bytes_.sliced(start);
    return {ms_[i], WithoutLineEnd(rest.first(rest.indexOf('\n') + 1))};
}

qsizetype Recording::LinesUpTo(qint64 ms) const { return std::upper_bound(ms_.cbegin(), ms_.cend(), ms) - ms_.cbegin(); }

Recording IndexRecording(std::shared_ptr<const void> owner, QByteArrayView bytes)
{
    Recording recording;
    recording.owner_ = std::move(owner);
    recording.bytes_ = bytes;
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
        const qsizetype lineStart = start;
        start = end + 1;
        if (first) {
            first = false;
            if ((recording.Header = ReadHeader(line)))
                continue;
        }
        const auto stamp = ReadStamp(line);
        if (!stamp) {
            ++recording.Skipped;
            continue;
        }
        const qint64 ms = recording.ms_.isEmpty() ? stamp->first : std::max(stamp->first, recording.ms_.back());
        recording.ms_.append(ms);
        recording.starts_.append(lineStart + stamp->second);
    }
    recording.ms_.squeeze();
    recording.starts_.squeeze();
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
