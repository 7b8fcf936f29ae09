/*
 * Builds the side-boarding lists from the deck and side rosters, moves single copies between them,
 * and on confirmation rebuilds the deck pile from the listed deck. The confirmation checks
 * everything first, then empties the piles and own field cards, fills the deck, announces it and
 * refreshes the hand, the deck and trash views and the field.
 */
#include "SideBoarding.h"

#include "CardHelp.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "field/FieldRenderer.h"
#include "log/GameLog.h"
#include "log/GameTexts.h"
#include "zones/NewGame.h"
#include "zones/PileOps.h"

namespace {

constexpr int kHeadWidth = 15;

// AddCopy puts each roster card onto its card's line, adding a new line the first time the card
// comes.
void LoadRoster(DeckRows& list, const Pile& roster)
{
    for (int i = 0; i < PileCount(roster); ++i)
        AddCopy(list, roster[std::size_t(i)]);
}

} // namespace

SideBoarding LoadSideBoarding(const Piles& zones)
{
    SideBoarding lists;
    LoadRoster(lists.Deck, zones.DeckRoster);
    LoadRoster(lists.Side, zones.SideRoster);
    return lists;
}

void MoveIntoDeck(SideBoarding& lists) { MoveCopyIntoDeck(lists.Side, lists.Deck); }

// A copy returning to the side board lands on a new line at the end, not in number order.
void MoveIntoSide(SideBoarding& lists) { MoveCopyOutOfDeck(lists.Deck, lists.Side, NewLine::AtEnd); }

QString SideBoardingLine(const CardTable& cards, const DeckRow& row)
{
    const CardRecord& card = cards[row.CardNo];
    // Card 7 gives "007 " and its two name halves, filled out to 15 characters, then its count.
    return FilledHead(ThreeDigits(row.CardNo) + u' ' + card.NameHalf1 + card.NameHalf2, kHeadWidth)
        + QString::number(row.Count);
}

bool ConfirmSideBoarding(Table& table, const SideBoarding& lists)
{
    // A program that watches has no game of its own: the own cards on its field are a player's.
    if (table.Watching)
        return false;
    // The size is checked before anything is touched, so a refusal leaves the game as it was.
    if (TotalCopies(lists.Deck.Rows) > PileCapacity) {
        table.Ui->ShowMessage(PileFullMessage);
        return false;
    }
    table.VictoryPoints = 0;
    Piles& zones = table.Zones;
    for (Pile* pile : {&zones.DeckPile, &zones.TrashPile, &zones.HandPile})
        PileClear(*pile);
    ClearOwnFieldCards(table);
    // Each line's copies go into the pile one after another, in list order, with no shuffle.
    for (const DeckRow& row : lists.Deck.Rows)
        for (int copy = 0; copy < row.Count; ++copy)
            PileAppend(zones.DeckPile, std::int16_t(row.CardNo));
    Announce(table, SideBoardingText());
    table.Ui->HandChanged();
    RefreshDeckView(table);
    RefreshTrashView(table);
    RepaintField(table);
    return true;
}
