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

// One more copy of the card: on the card's line (the last one, should there be several), else on
// a new line below the selected one, or at the end when none is selected. The line is selected.
// False, and only the card's line selected, when that line cannot count one more.
bool AddCopy(DeckRows& list, int cardNo);
// One copy less on the selected line; the line goes with its last copy.
void RemoveCopy(DeckRows& list);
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
