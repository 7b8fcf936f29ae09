#include "DeckRows.h"

#include "app/CardRecord.h"

#include <limits>

namespace {

constexpr int kRowHeadWidth = 16;
constexpr int kLastFourDigitNumber = 9999;

} // namespace

int LastLineOfCard(const QList<DeckRow>& rows, int cardNo)
{
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (rows[i].CardNo == cardNo)
            return i;
    return -1;
}

bool HasSelection(const DeckRows& list) { return list.Selected >= 0 && list.Selected < list.Rows.size(); }

bool AddCopy(DeckRows& list, int cardNo)
{
    const int line = LastLineOfCard(list.Rows, cardNo);
    if (line >= 0) {
        list.Selected = line;
        int& count = list.Rows[line].Count;
        if (count == std::numeric_limits<int>::max())
            return false;
        ++count;
    } else if (!HasSelection(list)) {
        list.Rows.append({cardNo, 1});
        list.Selected = int(list.Rows.size()) - 1;
    } else {
        list.Rows.insert(list.Selected + 1, {cardNo, 1});
        ++list.Selected;
    }
    return true;
}

void RemoveCopy(DeckRows& list)
{
    if (!HasSelection(list))
        return;
    DeckRow& row = list.Rows[list.Selected];
    if (row.Count > 1) {
        --row.Count;
        return;
    }
    list.Rows.removeAt(list.Selected);
    list.Selected = -1;
}

void MoveSelectedUp(DeckRows& list)
{
    if (!HasSelection(list) || list.Selected == 0)
        return;
    list.Rows.swapItemsAt(list.Selected, list.Selected - 1);
    --list.Selected;
}

void MoveSelectedDown(DeckRows& list)
{
    if (!HasSelection(list) || list.Selected == list.Rows.size() - 1)
        return;
    list.Rows.swapItemsAt(list.Selected, list.Selected + 1);
    ++list.Selected;
}

qint64 TotalCopies(const QList<DeckRow>& rows)
{
    qint64 total = 0;
    for (const DeckRow& row : rows)
        total += row.Count;
    return total;
}

bool FitsFourDigits(int cardNo) { return cardNo >= 0 && cardNo <= kLastFourDigitNumber; }

int LineCardNumber(const QString& line) { return QStringView(line).left(4).toInt(); }

QString EditorCardLine(const CardTable& cards, int cardNo)
{
    const CardRecord& card = cards[cardNo];
    return QStringLiteral("%1 ").arg(cardNo, 4, 10, QLatin1Char('0')) + card.NameHalf1 + card.NameHalf2;
}

QString FilledHead(const QString& line, int width)
{
    return line.size() >= width ? line.left(width) : line + QString(width - line.size(), QChar(0x3000));
}

QString EditorRowLine(const CardTable& cards, const DeckRow& row)
{
    return FilledHead(EditorCardLine(cards, row.CardNo), kRowHeadWidth) + QString::number(row.Count);
}

QString RowLineWithoutNumber(const CardTable& cards, const DeckRow& row) { return EditorRowLine(cards, row).mid(4); }

QString DeckTotalText(qint64 copies) { return QStringLiteral("デッキカード総数%1枚").arg(copies); }
QString SideTotalText(qint64 copies) { return QStringLiteral("サイドボードカード総数%1枚").arg(copies); }
QString CardTotalText(qint64 copies) { return QStringLiteral("カード総数%1枚").arg(copies); }
