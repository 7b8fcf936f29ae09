/*
 * Splits the payloads of received command lines into structs and writes some of them back. Numbers
 * go through a NumberReader, which remembers any field too large for 16 bits. Unless then turns
 * the whole result into nothing when that happened, so one bad field voids its line. The last two
 * functions filter which lines a host takes.
 */
#include "Protocol.h"

#include <QStringTokenizer>
#include <array>

#include "WireForms.h"
#include "base/Numbers.h"

namespace {

const QString kCommentSeparator = QStringLiteral(",,,,");

// Reads numbers one after another; once one overflows, the reading has failed.
class NumberReader {
public:
    int operator()(QStringView field)
    {
        const auto value = ReadInt16(field);
        // Once set, failure stays set; later good fields do not clear it.
        failed_ = failed_ || !value;
        return value.value_or(0);
    }
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

template <typename T>
std::optional<T> Unless(const NumberReader& read, T value)
{
    return read.Failed() ? std::nullopt : std::optional<T>(std::move(value));
}

} // namespace

std::optional<int> ReadInt16(QStringView field)
{
    // Nothing when the leading value does not fit 16 bits; ReadInt16 passes that on for
    // NumberReader to record.
    const auto value = ToInt16(LeadingNumericValue(field));
    return value ? std::optional<int>(*value) : std::nullopt;
}

std::optional<StatusFields> ParseStatus(QStringView payload)
{
    // Status lines come with every announcement: the fields are found without a list.
    std::array<QStringView, 6> fields;
    qsizetype count = 0;
    // Tokens after the sixth are read past but not kept.
    for (const QStringView field : qTokenize(payload, u','))
        if (count < qsizetype(fields.size()))
            fields[std::size_t(count++)] = field;
    NumberReader read;
    // A missing field gives 0 without going through the reader, so it can never fail the line.
    const auto at = [&fields, count, &read](int i) { return i < count ? read(fields[std::size_t(i)]) : 0; };
    StatusFields status;
    status.Hand = at(0);
    status.Deck = at(1);
    // Victory points are shown as read, fraction and all.
    status.VictoryPoints = count > 2 ? LeadingNumericValue(fields[2]) : 0;
    status.Width = at(3);
    status.Height = at(4);
    status.Temp = at(5);
    return Unless(read, status);
}

std::optional<FieldLineHead> ParseFieldLine(QStringView payload)
{
    FieldLineHead head;
    const qsizetype open = payload.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : payload.indexOf(u')', open);
    // With no "(" the head keeps its defaults (field 0, no side, empty attribute) rather than
    // failing.
    if (open < 0)
        return head;
    NumberReader read;
    // A "/" counts only inside the parentheses: a comment may hold one too.
    const QStringView inside = payload.mid(open + 1, close < 0 ? -1 : close - open - 1);
    const qsizetype slash = inside.indexOf(u'/');
    head.FieldNo = read(inside);
    if (slash >= 0)
        head.Side = read(inside.mid(slash + 1));
    // The comma is searched from ")" or, when there is none, from "(".
    const qsizetype comma = payload.indexOf(u',', close < 0 ? open : close);
    if (comma >= 0)
        head.Attribute = payload.mid(comma + 1);
    return Unless(read, head);
}

std::optional<int> ParseSelectLine(QStringView payload)
{
    const qsizetype open = payload.indexOf(u'(');
    // No "(" gives 0; otherwise the number right after it, or nothing when it is too large.
    return open < 0 ? 0 : ReadInt16(payload.mid(open + 1));
}

std::optional<ControlTransfer> ParseControlTransfer(QStringView payload)
{
    ControlTransfer transfer;
    const qsizetype first = payload.indexOf(kCommentSeparator);
    // Only the text before the first ",,,," holds numbers. For example, "5,1,2,0,3,,,,hi,,,,yo"
    // gives CardNo 5, Damage 3, Comment "hi" and Comment2 "yo".
    const QStringView numbers = first < 0 ? payload : payload.left(first);
    const QList<QStringView> fields = numbers.split(u',');
    NumberReader read;
    const auto at = [&fields, &read](int i) { return i < fields.size() ? read(fields[i]) : 0; };
    transfer.CardNo = at(0);
    transfer.X = at(1);
    transfer.Y = at(2);
    transfer.Doubled = at(3);
    transfer.Damage = at(4);
    if (first >= 0) {
        const QStringView rest = payload.mid(first + kCommentSeparator.size());
        const qsizetype second = rest.indexOf(kCommentSeparator);
        transfer.Comment = (second < 0 ? rest : rest.left(second)).toString();
        if (second >= 0)
            transfer.Comment2 = rest.mid(second + kCommentSeparator.size()).toString();
    }
    return Unless(read, transfer);
}

QString ControlTransferLine(const ControlTransfer& t)
{
    // Both separators are always written, even around empty comments, so ParseControlTransfer
    // reads back the same five numbers and comments.
    return QStringLiteral(">MAKE,%1,%2,%3,%4,%5").arg(t.CardNo).arg(t.X).arg(t.Y).arg(t.Doubled).arg(t.Damage)
        + kCommentSeparator + t.Comment + kCommentSeparator + t.Comment2;
}

std::optional<QList<int>> ParseCardList(QStringView payload)
{
    QList<int> cards;
    NumberReader read;
    QList<QStringView> fields = payload.split(u',');
    // A list without its -1 ends with the comma after its last number.
    if (!fields.isEmpty() && fields.last().trimmed().isEmpty())
        fields.removeLast();
    for (QStringView field : fields) {
        const int card = read(field);
        // The first field too large for 16 bits voids the whole list at once.
        if (read.Failed())
            return std::nullopt;
        // -1 ends the list; any numbers after it are ignored.
        if (card == -1)
            break;
        cards.append(card);
    }
    return cards;
}

QString CardListLine(const QString& keyword, const QList<int>& cards)
{
    QString line = keyword;
    for (int card : cards)
        line += QString::number(card) + u',';
    // For example, ">DECK," with 3 and 7 gives ">DECK,3,7,-1"; with no cards it gives ">DECK,-1".
    return line + QStringLiteral("-1");
}

bool IsClientLine(QByteArrayView line) { return line.startsWith(' ') || line.startsWith('>'); }

bool HostAcceptsLine(QByteArrayView line, bool fromSpectator)
{
    // These heads are refused from every connection before the spectator test is made.
    if (line.startsWith('1') || line.startsWith(RelayPrefix) || line.startsWith(NoBattleHead))
        return false;
    if (!fromSpectator)
        return true;
    // A leading blank takes any log line, so spectators can talk.
    constexpr const char* kSpectatorLines[] = {" ", ">NAME,", ">PING", ">PINRET", ">BEEP", ">DUST"};
    for (const char* head : kSpectatorLines)
        if (line.startsWith(head))
            return true;
    return false;
}
