#pragma once
#include "DeckRows.h"
#include "ProductTable.h"
#include "zones/SealedDeckFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

struct CardData;
class CardTable;
struct Table;

inline const QString SealedDeckFilter = QStringLiteral("シールド戦デッキファイル (*.SDC)|*.sdc");

// What the sealed-deck editor holds while its window is open: the products for sale, what was
// bought (the pool, in card-number order) and the deck built from it (in the order of making).
struct SealedEditor {
    // Filled when the editor is made.
    SealedEditor();

    ProductTable Products;
    // The product selected in the product list; -1 none.
    int Product = -1;
    // The creation line (Label1): empty until the first purchase or an opened file.
    QString CreationLine;
    double CreatedAt = 0;
    // Where the scrambling of a saved file starts; drawn at the first purchase.
    std::uint8_t ScrambleStart = ScrambleStartRange.Low;
    // The money spent (Label4), as shown.
    QString Money;
    DeckRows Pool;
    DeckRows Deck;
};

// Buys the selected product: the creation line at the first purchase, the fixed cards, a draw
// without replacement from each slot, and the price.
void PurchaseProduct(SealedEditor& editor, const CardTable& cards, RandomSource& random, const QDateTime& now);
// One copy into the pool; a serial number is first mapped to the card that carries it. False,
// and nothing changed, for a card that four digits cannot number or whose line cannot count one
// more.
bool AddToPool(SealedEditor& editor, const CardTable& cards, int number, bool isCardNo);

// One copy of the selected pool card into the deck, and of the selected deck card back; a copy
// the other list cannot count stays where it is.
void MoveToDeck(SealedEditor& editor);
void MoveToPool(SealedEditor& editor);

// The stored file of the editor's deck and pool.
QByteArray SealedEditorFile(const SealedEditor& editor, const QString& cardTextVersion);
// An opened file replaces the pool, the deck, the creation moment, the money and the program's
// card text version. Lines that four digits cannot number are left out.
// The editor reads no more deck or pool records than this: one line for every card number that
// four digits can show, which is the most the editor itself ever makes.
inline constexpr qsizetype MaxSealedEditorLines = 10000;
void TakeSealedDeck(SealedEditor& editor, CardData& cards, const SealedDeckText& sealed);
// The text export: the version and the deck lines without their numbers.
QByteArray SealedExportText(const SealedEditor& editor, const CardTable& cards, const QString& cardTextVersion);
// The printed list: the creation line, the money, and the deck lines between rules.
QStringList SealedPrintLines(const SealedEditor& editor, const CardTable& cards);

// The toolbar's open, save and text export, with their dialogs and messages; the open reads the
// file with the limits above.
void OpenSealedDeck(Table& table, SealedEditor& editor);
void SaveSealedDeck(Table& table, const SealedEditor& editor);
void ExportSealedText(Table& table, const SealedEditor& editor);
