#include "SideBoarding.h"

#include "CardHelp.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "field/FieldRenderer.h"
#include "log/GameLog.h"
#include "zones/NewGame.h"
#include "zones/PileOps.h"

namespace {

constexpr int kHeadWidth = 15;

void LoadRoster(DeckRows& list, const Pile& roster)
{
    for (int i = 0; i < PileCount(roster); ++i)
        AddCopy(list, roster[std::size_t(i)]);
}

// One copy off the card's last line, which goes with its last copy.
void TakeCopyOf(DeckRows& list, int cardNo)
{
    const int line = LastLineOfCard(list.Rows, cardNo);
    if (line < 0)
        return;
    if (list.Rows[line].Count > 1) {
        --list.Rows[line].Count;
        return;
    }
    list.Rows.removeAt(line);
    if (list.Selected == line)
        list.Selected = -1;
    else if (list.Selected > line)
        --list.Selected;
}

// One copy more on the card's last line, or a new line at the end; the selection stays.
void PutCopyOf(DeckRows& list, int cardNo)
{
    const int line = LastLineOfCard(list.Rows, cardNo);
    if (line >= 0)
        ++list.Rows[line].Count;
    else
        list.Rows.append({cardNo, 1});
}

} // namespace

SideBoarding LoadSideBoarding(const Piles& zones)
{
    SideBoarding lists;
    LoadRoster(lists.Deck, zones.DeckRoster);
    LoadRoster(lists.Side, zones.SideRoster);
    return lists;
}

void MoveIntoDeck(SideBoarding& lists)
{
    if (!HasSelection(lists.Side))
        return;
    const int cardNo = lists.Side.Rows[lists.Side.Selected].CardNo;
    AddCopy(lists.Deck, cardNo);
    TakeCopyOf(lists.Side, cardNo);
}

void MoveIntoSide(SideBoarding& lists)
{
    if (!HasSelection(lists.Deck))
        return;
    const int cardNo = lists.Deck.Rows[lists.Deck.Selected].CardNo;
    RemoveCopy(lists.Deck);
    PutCopyOf(lists.Side, cardNo);
}

QString SideBoardingLine(const CardTable& cards, const DeckRow& row)
{
    const CardRecord& card = cards[row.CardNo];
    return FilledHead(ThreeDigits(row.CardNo) + u' ' + card.NameHalf1 + card.NameHalf2, kHeadWidth)
        + QString::number(row.Count);
}

bool ConfirmSideBoarding(Table& table, const SideBoarding& lists)
{
    // A program that watches has no game of its own: the own cards on its field are a player's.
    if (table.Watching)
        return false;
    if (TotalCopies(lists.Deck.Rows) > PileCapacity) {
        table.Ui->ShowMessage(PileFullMessage);
        return false;
    }
    table.VictoryPoints = 0;
    Piles& zones = table.Zones;
    for (Pile* pile : {&zones.DeckPile, &zones.TrashPile, &zones.HandPile})
        PileClear(*pile);
    ClearOwnFieldCards(table);
    for (const DeckRow& row : lists.Deck.Rows)
        for (int copy = 0; copy < row.Count; ++copy)
            PileAppend(zones.DeckPile, std::int16_t(row.CardNo));
    Announce(table, QStringLiteral("サイドボーディングを行いました"));
    table.Ui->HandChanged();
    RefreshDeckView(table);
    RefreshTrashView(table);
    RepaintField(table);
    return true;
}
