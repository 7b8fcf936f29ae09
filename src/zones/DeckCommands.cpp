/*
 * Deck actions on the table's piles: drawing, discarding from either end, rotating the top,
 * swapping with the trash, moving cards to the temporary pile and reordering the top. Most actions
 * first check the deck and the target pile's room, then move cards with the pile helpers, refresh
 * the affected views and announce what was done. A reorder runs BeginDeckReorder, then
 * MoveReorderedCard within the first DarwMax cards, then EndDeckReorder. An opponent's reorder
 * sends the top cards and accepts one answer while AwaitingDeckOrder is set.
 */
#include "DeckCommands.h"

#include "Drops.h"
#include "PileOps.h"
#include "app/Table.h"
#include "log/GameLog.h"
#include "log/Protocol.h"
#include "log/Sending.h"

#include <utility>

namespace {

// Shows CannotDrawMessage as a side effect, so callers only need to return when this is true.
bool DeckEmpty(Table& table)
{
    if (PileCount(table.Zones.DeckPile) > 0)
        return false;
    table.Ui->ShowMessage(CannotDrawMessage);
    return true;
}

void MoveTopToBottom(Pile& deck)
{
    const std::int16_t top = deck[0];
    PileRemoveAt(deck, 0);
    PileAppend(deck, top);
}

// The top or the bottom card of the deck into the trash.
void Discard(Table& table, bool bottom)
{
    Pile& deck = table.Zones.DeckPile;
    if (DeckEmpty(table) || !HasRoom(table, table.Zones.TrashPile))
        return;
    // For a five-card deck the bottom is index 4. The card is copied out first and removed only
    // after it has reached the trash and been announced.
    const int index = bottom ? PileCount(deck) - 1 : 0;
    const std::int16_t card = deck[std::size_t(index)];
    PushOnTrash(table, card);
    Announce(table, (bottom ? QStringLiteral("デッキの一番下から") : QStringLiteral("デッキの一番上から"))
                        + Bracketed(table, card) + QStringLiteral("をごみ箱に送りました"));
    PileRemoveAt(deck, index);
    RefreshDeckView(table);
    RefreshTrashView(table);
}

} // namespace

bool DrawOne(Table& table)
{
    Pile& deck = table.Zones.DeckPile;
    // Gives false whichever way the draw is refused. The card is recorded as LastDrawnCard before
    // it leaves the deck.
    if (DeckEmpty(table) || !HasRoom(table, table.Zones.HandPile))
        return false;
    table.LastDrawnCard = deck[0];
    AddToHand(table, deck[0]);
    PileRemoveAt(deck, 0);
    RefreshDeckView(table);
    Announce(table, QStringLiteral("カードを１枚引きました"));
    return true;
}

void DrawCards(Table& table, int count)
{
    // The count check ends the loop before DeckEmpty could show its message, so running out
    // partway through is silent. A refused draw ends the loop at once.
    for (int i = 0; i < count && PileCount(table.Zones.DeckPile) > 0; ++i)
        if (!DrawOne(table))
            return;
}

void DrawOneSendTwoToBottom(Table& table)
{
    Pile& deck = table.Zones.DeckPile;
    // A draw refused for a full hand leaves the deck alone; an empty deck is reported twice.
    if (!DrawOne(table) && PileCount(deck) > 0)
        return;
    if (PileCount(deck) < 2) {
        table.Ui->ShowMessage(CannotDrawMessage);
        return;
    }
    // Two single rotations: with A B C left after the draw, the first gives B C A and the second
    // gives C A B.
    MoveTopToBottom(deck);
    RefreshDeckView(table);
    MoveTopToBottom(deck);
    Announce(table, QStringLiteral("デッキの一番上から２枚デッキ下の送りました"));
    RefreshDeckView(table);
}

void DrawOneDiscardTwo(Table& table)
{
    // Each step runs whatever the one before did: a refused draw still leads to the discards, and
    // each discard checks the deck and the trash for itself.
    DrawOne(table);
    DiscardTop(table);
    DiscardTop(table);
}

void DiscardTop(Table& table) { Discard(table, false); }

void DiscardBottom(Table& table) { Discard(table, true); }

void SwapDeckAndTrash(Table& table)
{
    std::swap(table.Zones.DeckPile, table.Zones.TrashPile);
    Announce(table, QStringLiteral("デッキとゴミ箱の内容を入れ替えました"));
    RefreshTrashView(table);
    RefreshDeckView(table);
}

void DeckToTemp(Table& table, int count)
{
    for (int i = 0; i < count && PileCount(table.Zones.DeckPile) > 0; ++i) {
        if (!HasRoom(table, table.Zones.TempPile))
            return;
        // Each pass sets up a drag of index 0 from the deck and lets DropOnTemp carry it out. The
        // deck count is read again before every pass.
        table.Drag.DragSource = DragFromDeck;
        table.Drag.DragIndex = 0;
        table.Drag.last_flag = false;
        DropOnTemp(table);
    }
}

void AnnounceDeckView(Table& table) { Announce(table, QStringLiteral("デッキの内容を見ます")); }

void DeckViewerClosed(Table& table, bool shuffle)
{
    Announce(table, QStringLiteral("デッキビュアーを閉じました"));
    if (shuffle)
        ShuffleDeck(table);
}

int DeckDialogMaximum(const Table& table) { return PileCount(table.Zones.DeckPile); }

void BeginDeckReorder(Table& table, int count)
{
    table.DarwMax = count;
    Announce(table, QStringLiteral("デッキから%1枚引きました").arg(count));
}

int MoveReorderedCard(Table& table, int index, bool up)
{
    Pile& deck = table.Zones.DeckPile;
    const int other = up ? index - 1 : index + 1;
    // With DarwMax 3 and ten cards, last is 2, so moving index 2 down leaves it where it is. The
    // returned index follows the moved card.
    const int last = std::min(table.DarwMax, PileCount(deck)) - 1;
    if (index < 0 || index > last || other < 0 || other > last)
        return index;
    std::swap(deck[std::size_t(index)], deck[std::size_t(other)]);
    RefreshDeckView(table);
    return other;
}

void EndDeckReorder(Table& table) { Announce(table, QStringLiteral("カードを戻しました")); }

void LetOpponentReorder(Table& table, int count)
{
    Announce(table, QStringLiteral("相手にデッキから%1枚引かせます").arg(count));
    QList<int> top;
    const Pile& deck = table.Zones.DeckPile;
    for (int i = 0; i < count && i < PileCount(deck); ++i)
        top.append(deck[std::size_t(i)]);
    SendLine(table.Net, CardListLine(QStringLiteral(">DECK,"), top));
    table.AwaitingDeckOrder = true;
    table.Ui->WaitForDeckOrder();
    RefreshDeckView(table);
}

void ApplyPeerDeckOrder(Table& table, const QList<int>& cards)
{
    // Only one answer is taken per request: the flag is cleared at the end, whatever the peer
    // sent.
    if (!table.AwaitingDeckOrder)
        return;
    Pile& deck = table.Zones.DeckPile;
    // Only numbers a pile can hold are written, and never past the cards the deck holds.
    const int count = PileCount(deck);
    for (int i = 0; i < cards.size() && i < count; ++i) {
        const int card = cards[i];
        // The first number a pile cannot hold ends the writing, and the positions already written
        // stay as they are.
        if (!IsPileCard(card))
            break;
        deck[std::size_t(i)] = std::int16_t(card);
    }
    table.AwaitingDeckOrder = false;
    table.Ui->DeckOrderWaitEnded();
}
