/*
 * Edits the deck and side lists, each a sequence of card-number and copy-count rows with one
 * selected index, and formats their lines for display. PutCopy and TakeCopy are the two building
 * blocks; AddCopy, RemoveCopy and the moves combine them, and each keeps Selected on the same row
 * across inserts and removals. A move puts the copy into the target first and takes it from the
 * source only after that succeeds, so a full row leaves both lists as they were. Card lines are
 * padded with full-width spaces so that the counts line up in one column.
 */
#include "DeckRows.h"

#include "app/CardRecord.h"

#include <algorithm>
#include <limits>

namespace {

// Characters before the count: four digits, a blank and the name, padded or cut to this width.
constexpr int kRowHeadWidth = 16;
constexpr int kLastFourDigitNumber = 9999;

} // namespace

int LastLineOfCard(const QList<DeckRow>& rows, int cardNo)
{
    // Searched from the end, so when a card has several rows, as a file can give, the last one
    // takes and gives copies.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (rows[i].CardNo == cardNo)
            return i;
    return -1;
}

bool HasSelection(const DeckRows& list) { return list.Selected >= 0 && list.Selected < list.Rows.size(); }

namespace {

// The index a new line of the card takes.
int NewLineIndex(const DeckRows& list, int cardNo, NewLine place)
{
    if (place == NewLine::BelowSelection && HasSelection(list))
        return list.Selected + 1;
    if (place == NewLine::InNumberOrder)
        return int(std::upper_bound(list.Rows.begin(), list.Rows.end(), cardNo,
                                    [](int no, const DeckRow& row) { return no < row.CardNo; })
                   - list.Rows.begin());
    return int(list.Rows.size());
}

} // namespace

int PutCopy(DeckRows& list, int cardNo, NewLine place)
{
    int line = LastLineOfCard(list.Rows, cardNo);
    // A row at int's maximum cannot count one more, so nothing changes except that a deck list
    // selects that row.
    if (line >= 0 && list.Rows[line].Count == std::numeric_limits<int>::max()) {
        if (place == NewLine::BelowSelection)
            list.Selected = line;
        return -1;
    }
    if (line >= 0) {
        ++list.Rows[line].Count;
    } else {
        line = NewLineIndex(list, cardNo, place);
        list.Rows.insert(line, {cardNo, 1});
        // A selection at or past the insertion point moves down with its row: selected 2, insert
        // at 1, selected 3.
        if (list.Selected >= line)
            ++list.Selected;
    }
    if (place == NewLine::BelowSelection)
        list.Selected = line;
    return line;
}

void TakeCopy(DeckRows& list, int line)
{
    if (line < 0 || line >= list.Rows.size())
        return;
    // A row keeping copies stays in place with the selection untouched.
    if (list.Rows[line].Count > 1) {
        --list.Rows[line].Count;
        return;
    }
    list.Rows.removeAt(line);
    // Removing the selected row leaves none selected; a later selection moves up one with its row.
    if (list.Selected == line)
        list.Selected = -1;
    else if (list.Selected > line)
        --list.Selected;
}

void TakeCopyOfCard(DeckRows& list, int cardNo)
{
    const int line = LastLineOfCard(list.Rows, cardNo);
    // Read before TakeCopy, since the row may be gone after it. With line -1, TakeCopy does
    // nothing.
    const bool keepsCopies = line >= 0 && list.Rows[line].Count > 1;
    TakeCopy(list, line);
    if (keepsCopies)
        list.Selected = line;
}

bool AddCopy(DeckRows& list, int cardNo) { return PutCopy(list, cardNo, NewLine::BelowSelection) >= 0; }

void RemoveCopy(DeckRows& list)
{
    if (HasSelection(list))
        TakeCopy(list, list.Selected);
}

bool MoveCopyIntoDeck(DeckRows& from, DeckRows& deck)
{
    if (!HasSelection(from))
        return false;
    const int cardNo = from.Rows[from.Selected].CardNo;
    if (!AddCopy(deck, cardNo))
        return false;
    // The copy comes off the card's last row, which is not the selected row when the card has
    // several rows.
    TakeCopyOfCard(from, cardNo);
    return true;
}

bool MoveCopyOutOfDeck(DeckRows& deck, DeckRows& to, NewLine place)
{
    // The put comes first, so when it fails the deck keeps its copy.
    if (!HasSelection(deck) || PutCopy(to, deck.Rows[deck.Selected].CardNo, place) < 0)
        return false;
    RemoveCopy(deck);
    return true;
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
    // HasSelection has already ruled out an empty list, so the size minus one cannot be -1 here.
    if (!HasSelection(list) || list.Selected == list.Rows.size() - 1)
        return;
    list.Rows.swapItemsAt(list.Selected, list.Selected + 1);
    ++list.Selected;
}

qint64 TotalCopies(const QList<DeckRow>& rows)
{
    // Summed as qint64 so that rows near int's maximum cannot overflow the total.
    qint64 total = 0;
    for (const DeckRow& row : rows)
        total += row.Count;
    return total;
}

bool FitsFourDigits(int cardNo) { return cardNo >= 0 && cardNo <= kLastFourDigitNumber; }

// A head that is no number gives 0; "0123 name" gives 123.
int LineCardNumber(const QString& line) { return QStringView(line).left(4).toInt(); }

QString EditorCardLine(const CardTable& cards, int cardNo)
{
    const CardRecord& card = cards[cardNo];
    // Zero-filled to four digits (12 gives "0012 "). Larger numbers are not cut and widen the
    // head.
    return QStringLiteral("%1 ").arg(cardNo, 4, 10, QLatin1Char('0')) + card.NameHalf1 + card.NameHalf2;
}

QString FilledHead(const QString& line, int width)
{
    // A cut line loses its end, possibly part of the name.
    return line.size() >= width ? line.left(width) : line + QString(width - line.size(), QChar(0x3000));
}

QString EditorRowLine(const CardTable& cards, const DeckRow& row)
{
    // For example "0012 name", padded to 16 characters, then "3".
    return FilledHead(EditorCardLine(cards, row.CardNo), kRowHeadWidth) + QString::number(row.Count);
}

// Only the digits go: the blank stays, so the line starts with a space.
QString RowLineWithoutNumber(const CardTable& cards, const DeckRow& row) { return EditorRowLine(cards, row).mid(4); }

QString DeckTotalText(qint64 copies) { return QStringLiteral("デッキカード総数%1枚").arg(copies); }
QString SideTotalText(qint64 copies) { return QStringLiteral("サイドボードカード総数%1枚").arg(copies); }
QString CardTotalText(qint64 copies) { return QStringLiteral("カード総数%1枚").arg(copies); }
