#pragma once
#include "zones/DeckFiles.h"

#include <QList>
#include <QString>

class CardTable;

// A line of the editor's deck list or side list: a card and its number of copies, as a deck
// file's record holds them.
using DeckRow = DeckRecord;

// The deck list or the side list, with its selected line (-1: none).
struct DeckRows {
    QList<DeckRow> Rows;
    int Selected = -1;
};

// The last line of the card, or -1.
int LastLineOfCard(const QList<DeckRow>& rows, int cardNo);
bool HasSelection(const DeckRows& list);

// Where a list puts a card it has no line for.
enum class NewLine {
    // Below the selected line, or at the end when none is selected; the card's line, new or
    // not, becomes the selected one. The deck lists of the three deck windows.
    BelowSelection,
    // At the end; the selection stays. Side-boarding's side board.
    AtEnd,
    // In card-number order; the selection stays. The sealed pool.
    InNumberOrder,
};

// One copy more of the card: on its line (the last, should there be several), else on a new line
// placed as the list does. The index of the line; -1, and no copy more, when that line cannot
// count one more (a deck list still selects it).
int PutCopy(DeckRows& list, int cardNo, NewLine place);
// One copy less on the line, which goes with its last copy; the selection follows the lines.
void TakeCopy(DeckRows& list, int line);
// One copy less of the card, off its last line, which is selected while it keeps copies.
void TakeCopyOfCard(DeckRows& list, int cardNo);

// The deck lists' one copy more of a card (PutCopy below the selection); false when its line is
// full.
bool AddCopy(DeckRows& list, int cardNo);
// One copy less on the selected line.
void RemoveCopy(DeckRows& list);
// One copy of the selected card of `from` into a deck list, taken off the card's last line in
// `from`. False, and nothing moved, without a selection or when the deck line is full.
bool MoveCopyIntoDeck(DeckRows& from, DeckRows& deck);
// One copy of the selected deck line's card into `to`, placed as that list does; false, and
// nothing moved, without a selection or when the line in `to` is full.
bool MoveCopyOutOfDeck(DeckRows& deck, DeckRows& to, NewLine place);
// The selected line one place up or down, still selected.
void MoveSelectedUp(DeckRows& list);
void MoveSelectedDown(DeckRows& list);

qint64 TotalCopies(const QList<DeckRow>& rows);

// Card numbers that the lists' four-digit lines can show.
bool FitsFourDigits(int cardNo);
// The card number a list line begins with.
int LineCardNumber(const QString& line);

// The card list's line of a card: four digits, a blank and the name.
QString EditorCardLine(const CardTable& cards, int cardNo);
// A line filled with full-width spaces, or cut, to the width.
QString FilledHead(const QString& line, int width);
// The deck or side list's line: the card line filled to 16 characters, then the copies.
QString EditorRowLine(const CardTable& cards, const DeckRow& row);
// The same from its fifth character on: the number left off, as the exports and lists print it.
QString RowLineWithoutNumber(const CardTable& cards, const DeckRow& row);

QString DeckTotalText(qint64 copies);
QString SideTotalText(qint64 copies);
// The total of side-boarding's deck and of the sealed deck.
QString CardTotalText(qint64 copies);
