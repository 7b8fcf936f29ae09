/*
 * Builds the protocol lines that the rest of the program shares, and recognizes them in received
 * bytes. Builders return QString text; recognizers take raw code page 932 bytes, strip the line
 * end (and for removal lines the relay prefix), then compare against encoded forms. The frame
 * recognizers encode their expected text once, on first call, through the same PeerLogLine form
 * that a host sends, so sent and recognized frames stay in step.
 */
#include "WireForms.h"

#include "base/CodePage932.h"

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString kFrameHead = QStringLiteral("――これまでの記録（");
const QString kFrameEnd = QStringLiteral("――ここまで――");
// PeerLogLine ends with CR LF; chopping those two bytes gives the form that WithoutLineEnd leaves
// of a received line.
QByteArray LogLineOf(const QString& text) { return EncodeCp932(PeerLogLine(text)).chopped(2); }

} // namespace

QByteArrayView WithoutLineEnd(QByteArrayView line)
{
    // LF is taken first and CR second, so "x\r\n" and "x\n" both become "x", and a lone trailing
    // CR is dropped too.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Only one leading prefix character is taken off.
QByteArrayView WithoutRelayPrefix(QByteArrayView line) { return line.startsWith(RelayPrefix) ? line.sliced(1) : line; }

QString SideFieldLine(int slot, int fieldNo, int side, const QString& attribute, const QString& value)
{
    return QStringLiteral(">FLD,%1(%2/%3),").arg(slot).arg(fieldNo).arg(side) + attribute + u',' + value;
}

QString PlainFieldLine(int slot, int fieldNo, const QString& attribute, const QString& value)
{
    return QStringLiteral(">FLD,%1(%2),").arg(slot).arg(fieldNo) + attribute + u',' + value;
}

QString RemovalLine(int fieldNo) { return QStringLiteral(">FLD,i(%1),VIEW,0").arg(fieldNo); }

bool IsRemovalLine(QByteArrayView line)
{
    line = WithoutRelayPrefix(line);
    // The first ")" must be followed by "),VIEW,0", so ">FLD,i(12),VIEW,0" and
    // "2>FLD,i(12),VIEW,0" both match.
    const qsizetype close = line.indexOf(")");
    return line.startsWith(">FLD,i(") && close > 0 && line.sliced(close).startsWith("),VIEW,0");
}

QString PeerLogLine(const QString& line)
{
    // Whichever of CR and LF comes first decides the cut: "ab\rcd" gives " <ab\r\r\n", and
    // "ab\ncd" gives " <ab\r\n".
    const qsizetype cr = line.indexOf(u'\r');
    const qsizetype lf = line.indexOf(u'\n');
    QString text = line;
    if (lf >= 0 && (cr < 0 || lf < cr))
        text = line.left(lf);
    else if (cr >= 0)
        text = line.left(cr + 1);
    return QStringLiteral(" <") + text + kCrLf;
}

QString HistoryFrameHead(int lines) { return kFrameHead + QStringLiteral("%1行）――").arg(lines); }

QString HistoryFrameEnd() { return kFrameEnd; }

bool IsHistoryFrameEnd(QByteArrayView line)
{
    static const QByteArray end = LogLineOf(kFrameEnd);
    return WithoutLineEnd(line) == end;
}

std::optional<int> HistoryFrameLength(QByteArrayView line)
{
    static const QByteArray head = LogLineOf(kFrameHead);
    static const QByteArray tail = EncodeCp932(QStringLiteral("行）――"));
    line = WithoutLineEnd(line);
    if (!line.startsWith(head) || !line.endsWith(tail))
        return std::nullopt;
    // The digits are what lies between head and tail: " <――これまでの記録（12行）――" gives "12".
    const QByteArrayView digits = line.sliced(head.size(), line.size() - head.size() - tail.size());
    bool ok = false;
    const int lines = digits.toInt(&ok);
    // The digit check also refuses the sign or spaces that toInt would accept.
    if (!ok || lines < 0 || digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return lines;
}
