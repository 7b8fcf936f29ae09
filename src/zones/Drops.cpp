/*
 * Moves a dragged card between the hand, deck, temporary pile, trash and the player's own field
 * cards. The start functions record the source zone, the index and whether the last pile card was
 * taken in table.Drag. Each Drop function reads that state back, checks that it still points at a
 * card, and refuses sources its zone does not accept or a target pile without room. On success it
 * puts the card in the target, removes it from the source, refreshes the viewers involved and
 * announces the move. Field cards go through TakeDraggedFieldCard, which frees the slot only after
 * the checks pass.
 */
#include "Drops.h"

#include "PileOps.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "field/FieldLines.h"
#include "field/FieldRenderer.h"
#include "log/GameLog.h"

#include <optional>

// The field and the editors have no pile, so callers get null and must handle that case.
const Pile* SourcePile(const Table& table, int source)
{
    switch (source) {
    case DragFromHand: return &table.Zones.HandPile;
    case DragFromTrash: return &table.Zones.TrashPile;
    case DragFromDeck: return &table.Zones.DeckPile;
    case DragFromTemp: return &table.Zones.TempPile;
    default: return nullptr;
    }
}

namespace {

// The dragged card, when the drag still points at one; a stale index moves nothing.
std::optional<std::int16_t> DraggedCard(const Table& table)
{
    // DragIndex was saved when the drag began, so the pile may have shrunk since. The bounds check
    // turns such an index into no card.
    const Pile* pile = SourcePile(table, table.Drag.DragSource);
    const int index = table.Drag.DragIndex;
    if (!pile || index < 0 || index >= PileCount(*pile))
        return std::nullopt;
    return (*pile)[std::size_t(index)];
}

// The own field card being dragged, or -1 when it is no longer on the field.
int DraggedFieldSlot(Table& table)
{
    if (table.Drag.DragSource != DragFromField)
        return ScratchSlot;
    // For a field drag, DragIndex holds a field number, not a slot. A slot that has been freed in
    // the meantime yields ScratchSlot.
    const int slot = FindFieldSlot(table.Field, table.Drag.DragIndex, 1);
    return table.Field[slot].InUse ? slot : ScratchSlot;
}

// The own field card taken off the field: its number as it lay (5000 + n face down) and the
// number it takes in a pile, none for a token or a number that names no card.
struct TakenCard {
    int CardNo;
    std::optional<std::int16_t> PileNo;
};

// Takes the dragged own field card off the field. A card that cannot enter a pile stays unless
// `tokens` is set (the trash takes it out of the game).
std::optional<TakenCard> TakeDraggedFieldCard(Table& table, bool tokens, const Pile& target)
{
    const int slot = DraggedFieldSlot(table);
    if (slot == ScratchSlot)
        return std::nullopt;
    const TakenCard taken{table.Field[slot].CardNo, PileNumberOf(table.Field[slot].CardNo)};
    // All refusals happen before the slot is freed, so a refused drop leaves the card on the
    // field. A token passes only when `tokens` is set, and in that case the room check is skipped.
    if ((!taken.PileNo && !tokens) || (taken.PileNo && !HasRoom(table, target)))
        return std::nullopt;
    // The slot is freed first, then the slot's "VIEW" line is sent with "0".
    table.Field[slot].InUse = false;
    SendPlainLine(table, slot, QStringLiteral("VIEW"), QStringLiteral("0"));
    return taken;
}

void PutOnDeck(Table& table, std::int16_t card, bool bottom)
{
    if (bottom)
        PutOnDeckBottom(table, card);
    else
        PutOnDeckTop(table, card);
}

} // namespace

bool StartPileDrag(Table& table, DragSourceZone source, bool shift)
{
    const Pile* pile = SourcePile(table, source);
    DragState& drag = table.Drag;
    if (!pile || PileCount(*pile) == 0)
        return false;
    drag.DragSource = source;
    // With Shift, the index points at the last card. For example, a 5-card pile gives index 4.
    drag.DragIndex = std::int16_t(shift ? PileCount(*pile) - 1 : 0);
    drag.last_flag = shift;
    // The pending press on the icon is cleared now that a real drag has begun.
    drag.PileDragPending = false;
    return true;
}

void StartListDrag(Table& table, DragSourceZone source, int index)
{
    table.Drag.DragSource = source;
    table.Drag.DragIndex = std::int16_t(index);
    // A list drag always takes the card at its own index, so a flag left over from an earlier
    // Shift drag is cleared. Otherwise the drop announcement would name the deck's last card.
    if (source == DragFromDeck || source == DragFromTemp)
        table.Drag.last_flag = false;
    // Hand drags show no card help when they start; a hand card's help appears only when it is
    // dropped back on the hand.
    if (source != DragFromHand)
        if (const auto card = DraggedCard(table))
            ShowCardHelp(table, *card);
}

void DropOnDeck(Table& table, bool ctrl)
{
    const int source = table.Drag.DragSource;
    if (source == DragFromField) {
        const auto taken = TakeDraggedFieldCard(table, false, table.Zones.DeckPile);
        if (!taken)
            return;
        PutOnDeck(table, *taken->PileNo, ctrl);
        RepaintField(table);
        RefreshDeckView(table);
        Announce(table, QStringLiteral("場から") + Bracketed(table, taken->CardNo)
                            + (ctrl ? QStringLiteral("をデッキの一番後ろに戻しました") : QStringLiteral("をデッキに戻しました")));
        return;
    }
    const auto card = DraggedCard(table);
    // The deck accepts only the trash and the temporary pile as pile sources; a drag from the deck
    // itself or from the hand is ignored.
    if ((source != DragFromTrash && source != DragFromTemp) || !card || !HasRoom(table, table.Zones.DeckPile))
        return;
    // The source index is read before the card is put on the deck. The source pile is never the
    // deck, so the index is still valid when the card is removed afterwards.
    const int index = table.Drag.DragIndex;
    PutOnDeck(table, *card, ctrl);
    const QString where = ctrl ? QStringLiteral("デッキの一番後ろに戻しました") : QStringLiteral("デッキに戻しました");
    if (source == DragFromTrash) {
        Announce(table, QStringLiteral("ごみ箱から") + Bracketed(table, *card) + u'を' + where);
        RefreshDeckView(table);
        RemoveFromTrash(table, index);
    } else {
        Announce(table, QStringLiteral("テンポラリからカードを") + where);
        RefreshTempView(table);
        RefreshDeckView(table);
        RemoveFromTemp(table, index);
    }
}

void DropOnHand(Table& table)
{
    const int source = table.Drag.DragSource;
    if (source == DragFromField) {
        const auto taken = TakeDraggedFieldCard(table, false, table.Zones.HandPile);
        if (!taken)
            return;
        AddToHand(table, *taken->PileNo);
        RepaintField(table);
        Announce(table, QStringLiteral("場から") + Bracketed(table, taken->CardNo) + QStringLiteral("を手札に戻しました"));
        return;
    }
    const auto card = DraggedCard(table);
    if (!card)
        return;
    const int index = table.Drag.DragIndex;
    // Dropping a hand card on the hand moves nothing and only shows the card's help.
    if (source == DragFromHand) {
        ShowCardHelp(table, *card);
        return;
    }
    if ((source != DragFromDeck && source != DragFromTemp) || !HasRoom(table, table.Zones.HandPile))
        return;
    AddToHand(table, *card);
    if (source == DragFromDeck) {
        // LastDrawnCard is set only for cards taken from the deck; ShowLastDrawnCard reads it.
        table.LastDrawnCard = *card;
        RemoveFromDeck(table, index);
        // last_flag, set by a Shift drag from the Deck icon, picks the wording that says the card
        // came from the bottom.
        Announce(table, table.Drag.last_flag ? QStringLiteral("デッキの最後から１枚を手札に入れました")
                                             : QStringLiteral("デッキから１枚を手札に入れました"));
    } else {
        RemoveFromTemp(table, index);
        Announce(table, QStringLiteral("デッキから１枚を手札に入れました"));
    }
}

void DropOnTemp(Table& table)
{
    const int source = table.Drag.DragSource;
    if (source == DragFromField) {
        const auto taken = TakeDraggedFieldCard(table, false, table.Zones.TempPile);
        if (!taken)
            return;
        PushOnTemp(table, *taken->PileNo);
        RepaintField(table);
        RefreshTempView(table);
        // A field number at or above FaceDownBase is face down, so its name is left out of the
        // announcement.
        Announce(table, taken->CardNo >= FaceDownBase
                            ? QStringLiteral("場から裏のカードをテンポラリに送りました")
                            : QStringLiteral("場から") + Bracketed(table, taken->CardNo) + QStringLiteral("をテンポラリに送りました"));
        return;
    }
    const auto card = DraggedCard(table);
    if ((source != DragFromHand && source != DragFromDeck) || !card || !HasRoom(table, table.Zones.TempPile))
        return;
    const int index = table.Drag.DragIndex;
    PushOnTemp(table, *card);
    if (source == DragFromHand) {
        RefreshTempView(table);
        RemoveFromHand(table, index);
        Announce(table, QStringLiteral("手札からカードをテンポラリに送りました"));
    } else {
        RemoveFromDeck(table, index);
        RefreshTempView(table);
        Announce(table, table.Drag.last_flag ? QStringLiteral("デッキの最後から１枚をテンポラリに送りました")
                                             : QStringLiteral("デッキから１枚をテンポラリに送りました"));
    }
}

void DropOnTrash(Table& table)
{
    if (table.Drag.DragSource == DragFromField) {
        // The trash is the only target that passes `tokens`, so a token dropped here leaves the
        // game instead of being refused.
        const auto taken = TakeDraggedFieldCard(table, true, table.Zones.TrashPile);
        if (!taken)
            return;
        if (!taken->PileNo) {
            // A token leaves the game.
            RepaintField(table);
            Announce(table, QStringLiteral("場から") + Bracketed(table, taken->CardNo) + QStringLiteral("を捨てました"));
            return;
        }
        PushOnTrash(table, *taken->PileNo);
        RepaintField(table);
        RefreshTrashView(table);
        Announce(table, QStringLiteral("場から") + Bracketed(table, *taken->PileNo) + QStringLiteral("をごみ箱に送りました"));
        return;
    }
    const auto card = DraggedCard(table);
    // Apart from field cards, the trash accepts only cards dragged from the hand.
    if (table.Drag.DragSource != DragFromHand || !card || !HasRoom(table, table.Zones.TrashPile))
        return;
    PushOnTrash(table, *card);
    RefreshTrashView(table);
    RemoveFromHand(table, table.Drag.DragIndex);
    Announce(table, QStringLiteral("手札から") + Bracketed(table, *card) + QStringLiteral("をごみ箱に捨てました"));
}
