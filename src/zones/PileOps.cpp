/*
 * Wraps the raw pile moves on the table's deck, hand, temp and trash piles so the table's UI hears
 * of each change. Hand moves call HandChanged, while removals and shuffles call PileViewChanged
 * for the matching view. The adding moves onto deck, temp and trash refresh nothing, so callers
 * call the matching Refresh*View after them. Shuffles draw from the table's random source,
 * refresh, then announce. HasRoom is checked before a move, and the name and hand-line helpers
 * format cards for log lines and the hand list.
 */
#include "PileOps.h"

#include "Shuffle.h"
#include "app/Table.h"
#include "log/GameLog.h"

#include <algorithm>

namespace {

// Dereferences table.Ui without a check, so every function here needs the table's UI set up first.
TableUi& Ui(Table& table) { return *table.Ui; }

} // namespace

void AddToHand(Table& table, std::int16_t card)
{
    // The bool from PileAppend is dropped, so a full hand or a non-pile number adds nothing, yet
    // HandChanged still fires.
    PileAppend(table.Zones.HandPile, card);
    Ui(table).HandChanged();
}

void RemoveFromHand(Table& table, int index)
{
    PileRemoveAt(table.Zones.HandPile, index);
    Ui(table).HandChanged();
}

void RemoveFromDeck(Table& table, int index)
{
    PileRemoveAt(table.Zones.DeckPile, index);
    RefreshDeckView(table);
}

void RemoveFromTemp(Table& table, int index)
{
    PileRemoveAt(table.Zones.TempPile, index);
    RefreshTempView(table);
}

void RemoveFromTrash(Table& table, int index)
{
    PileRemoveAt(table.Zones.TrashPile, index);
    RefreshTrashView(table);
}

// No view refresh here; a caller that puts several cards refreshes once at the end.
void PutOnDeckTop(Table& table, std::int16_t card) { PileInsertFront(table.Zones.DeckPile, card); }

void PutOnDeckBottom(Table& table, std::int16_t card) { PileAppend(table.Zones.DeckPile, card); }

void PushOnTemp(Table& table, std::int16_t card) { PileInsertFront(table.Zones.TempPile, card); }

void PushOnTrash(Table& table, std::int16_t card) { PileInsertFront(table.Zones.TrashPile, card); }

void RefreshDeckView(Table& table) { Ui(table).PileViewChanged(PileView::Deck); }

void RefreshTempView(Table& table) { Ui(table).PileViewChanged(PileView::Temp); }

void RefreshTrashView(Table& table) { Ui(table).PileViewChanged(PileView::Trash); }

void ShuffleDeck(Table& table)
{
    ShufflePile(table.Zones.DeckPile, table.Random);
    RefreshDeckView(table);
    Announce(table, QStringLiteral("デッキをシャッフルしました"));
}

void ShuffleTemp(Table& table)
{
    ShufflePile(table.Zones.TempPile, table.Random);
    RefreshTempView(table);
    Announce(table, QStringLiteral("テンポラリをシャッフルしました"));
}

void ShuffleDeckTop(Table& table, int n)
{
    ShufflePileTop(table.Zones.DeckPile, n, table.Random);
    RefreshDeckView(table);
    Announce(table, QStringLiteral("デッキの上から%1枚シャッフルします").arg(n));
}

bool HasRoom(Table& table, const Pile& pile, int cards)
{
    // With 1023 cards, adding 1 gives 1024 and passes; with 1024 cards, adding 1 gives 1025 and
    // fails.
    if (PileCount(pile) + cards <= PileCapacity)
        return true;
    Ui(table).ShowMessage(PileFullMessage);
    return false;
}

QString CardName(const Table& table, int cardNo)
{
    // A number outside the card table gives an empty name, so Bracketed prints "[]" for it.
    return CardTable::Contains(cardNo) ? table.Cards.Cards[cardNo].Name() : QString();
}

QString Bracketed(const Table& table, int cardNo) { return u'[' + CardName(table, cardNo) + u']'; }

QString HandLine(const CardRecord& card)
{
    const QString name = card.Name();
    // A 4-character name gets 21 - 8 = 13 blanks; an 11-character name would give -1, clamped to
    // 0, so cost follows the name directly.
    const auto blanks = std::max<qsizetype>(0, 21 - 2 * name.size());
    return name + QString(blanks, u' ') + card.Cost + u'/' + card.TypeLine;
}

Colour HandListColour(int handCount) { return handCount >= 8 ? 0x0000FF : 0; }
