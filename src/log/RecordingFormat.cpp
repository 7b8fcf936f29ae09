#include "RecordingFormat.h"

#include "WireForms.h"
#include "base/CodePage932.h"

#include <QFile>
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

} // namespace

std::optional<Recording> ReadRecordingFile(const QString& path, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("ファイルが見つかりません");
        return std::nullopt;
    }
    return ParseRecording(file.readAll());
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
