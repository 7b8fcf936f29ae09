/*
 * Reads the payloads of status, field, selection, control-transfer and card-list lines, and writes
 * control-transfer and card-list lines. Each integer goes through ReadInt16, so a field that is
 * missing, unreadable or out of range becomes 0 and the parse never fails. ControlTransferLine and
 * CardListLine write the field order and separators that ParseControlTransfer and ParseCardList
 * split on.
 */
#include "Protocol.h"

#include "app/Numbers.h"

namespace {

const QString kCommentSeparator = QStringLiteral(",,,,");

double ReadNumber(QStringView field) { return LeadingNumericValue(field); }

} // namespace

// Whenever ToInt16 gives no value, the field counts as 0.
int ReadInt16(QStringView field) { return ToInt16(ReadNumber(field)).value_or(0); }

StatusFields ParseStatus(QStringView payload)
{
    const QList<QStringView> fields = payload.split(u',');
    // Fields past the end read as an empty view, so a short status line leaves its later counts at
    // 0.
    const auto at = [&fields](int i) { return i < fields.size() ? fields[i] : QStringView(); };
    StatusFields status;
    status.Hand = ReadInt16(at(0));
    status.Deck = ReadInt16(at(1));
    // The victory points alone are kept as a double, not cut to 16 bits.
    status.VictoryPoints = ReadNumber(at(2));
    status.Width = ReadInt16(at(3));
    status.Height = ReadInt16(at(4));
    status.Temp = ReadInt16(at(5));
    return status;
}

FieldLineHead ParseFieldLine(QStringView payload)
{
    FieldLineHead head;
    const qsizetype open = payload.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : payload.indexOf(u')', open);
    if (open < 0)
        return head;
    // A "/" counts only inside the parentheses: a comment may hold one too.
    const QStringView inside = payload.mid(open + 1, close < 0 ? -1 : close - open - 1);
    const qsizetype slash = inside.indexOf(u'/');
    head.FieldNo = ReadInt16(inside);
    if (slash >= 0)
        head.Side = ReadInt16(inside.mid(slash + 1));
    // The attribute comma is searched for from the closing parenthesis, so "(3,4/1),x" yields the
    // attribute "x", not "4/1),x".
    const qsizetype comma = payload.indexOf(u',', close < 0 ? open : close);
    if (comma >= 0)
        head.Attribute = payload.mid(comma + 1).toString();
    return head;
}

int ParseSelectLine(QStringView payload)
{
    const qsizetype open = payload.indexOf(u'(');
    return open < 0 ? 0 : ReadInt16(payload.mid(open + 1));
}

ControlTransfer ParseControlTransfer(QStringView payload)
{
    ControlTransfer transfer;
    // The first ",,,," ends the numbers; the text between it and a second ",,,," is Comment, and
    // everything after that is Comment2.
    const qsizetype first = payload.indexOf(kCommentSeparator);
    const QStringView numbers = first < 0 ? payload : payload.left(first);
    const QList<QStringView> fields = numbers.split(u',');
    const auto at = [&fields](int i) { return i < fields.size() ? ReadInt16(fields[i]) : 0; };
    transfer.CardNo = at(0);
    transfer.X = at(1);
    transfer.Y = at(2);
    transfer.Doubled = at(3);
    transfer.Damage = at(4);
    if (first < 0)
        return transfer;
    const QStringView rest = payload.mid(first + kCommentSeparator.size());
    const qsizetype second = rest.indexOf(kCommentSeparator);
    transfer.Comment = (second < 0 ? rest : rest.left(second)).toString();
    if (second >= 0)
        transfer.Comment2 = rest.mid(second + kCommentSeparator.size()).toString();
    return transfer;
}

QString ControlTransferLine(const ControlTransfer& t)
{
    return QStringLiteral(">MAKE,%1,%2,%3,%4,%5").arg(t.CardNo).arg(t.X).arg(t.Y).arg(t.Doubled).arg(t.Damage)
        + kCommentSeparator + t.Comment + kCommentSeparator + t.Comment2;
}

QList<int> ParseCardList(QStringView payload)
{
    QList<int> cards;
    for (QStringView field : payload.split(u',')) {
        if (field.trimmed().isEmpty())
            continue;
        const int card = ReadInt16(field);
        // -1 ends the list, so "3,,7,-1,9" gives [3, 7]: blank fields are skipped and the 9 is
        // never read.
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
    // Cards {3, 7} give keyword + "3,7,-1", which ParseCardList reads back as [3, 7].
    return line + QStringLiteral("-1");
}
