/*
 * Carries out the hand menu, the temporary-pile menu and the random trash pick, each by moving
 * whole piles or announcing cards. Cards copies the filled part of a pile into a vector, so loops
 * iterate over a snapshot while the piles change. The bulk moves check room for the whole count
 * before moving anything, which makes each move all or nothing. Every command ends with the viewer
 * refreshes and announcements for the piles it touched.
 */
#include "HandCommands.h"

#include "PileOps.h"
#include "Shuffle.h"
#include "app/Table.h"
#include "log/GameLog.h"

#include <algorithm>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only the first PileCount entries are copied; any storage beyond the count is not part of the
// pile.
std::vector<std::int16_t> Cards(const Pile& pile) { return {pile.begin(), pile.begin() + PileCount(pile)}; }

void EmptyHand(Table& table)
{
    PileClear(table.Zones.HandPile);
    table.Ui->HandChanged();
}

// Announces a random card of the pile, which stays where it is.
void PickRandomCard(Table& table, const Pile& pile, const QString& emptyMessage, const QString& intro)
{
    // An empty pile shows a message box and announces nothing.
    const int count = PileCount(pile);
    if (count == 0) {
        table.Ui->ShowMessage(emptyMessage);
        return;
    }
    Announce(table, intro);
    const int index = RandomIndex(table.Random, count);
    Announce(table, u'>' + CardName(table, pile[std::size_t(index)]));
}

} // namespace

void ShowHand(Table& table)
{
    Announce(table, QStringLiteral("手札を送ります"));
    for (std::int16_t card : Cards(table.Zones.HandPile))
        Announce(table, u'>' + CardName(table, card));
    Announce(table, QStringLiteral("手札を送りました"));
}

void HandToLog(Table& table)
{
    WriteLogLine(table, QStringLiteral("手札をログに送ります") + kCrLf, true);
    for (std::int16_t card : Cards(table.Zones.HandPile))
        WriteLogLine(table, u'>' + CardName(table, card) + kCrLf, true);
    WriteLogLine(table, QStringLiteral("手札をログに送りました") + kCrLf, true);
}

void HandToDeck(Table& table)
{
    const auto hand = Cards(table.Zones.HandPile);
    // The room check covers every hand card at once, so a deck without room for all of them
    // receives none.
    if (!HasRoom(table, table.Zones.DeckPile, int(hand.size())))
        return;
    for (std::int16_t card : hand)
        PutOnDeckBottom(table, card);
    PileClear(table.Zones.HandPile);
    RefreshDeckView(table);
    table.Ui->HandChanged();
    Announce(table, QStringLiteral("手札を全てデッキに送ります"));
}

void HandToTemp(Table& table)
{
    const auto hand = Cards(table.Zones.HandPile);
    if (!HasRoom(table, table.Zones.TempPile, int(hand.size())))
        return;
    for (std::int16_t card : hand)
        PushOnTemp(table, card);
    PileClear(table.Zones.HandPile);
    RefreshTempView(table);
    table.Ui->HandChanged();
    Announce(table, QStringLiteral("手札を全てテンポラリに送ります"));
}

void HandToTrash(Table& table)
{
    Pile& hand = table.Zones.HandPile;
    if (!HasRoom(table, table.Zones.TrashPile, PileCount(hand)))
        return;
    // Cards leave from index 0 one at a time, so each removal shifts the next card to the front;
    // each card gets its own announcement. Room for the whole hand was checked once before the
    // loop.
    while (PileCount(hand) > 0) {
        const std::int16_t card = hand[0];
        PushOnTrash(table, card);
        RefreshTrashView(table);
        RemoveFromHand(table, 0);
        Announce(table, QStringLiteral("手札から") + Bracketed(table, card) + QStringLiteral("をごみ箱に捨てました"));
    }
}

void PickRandomHandCard(Table& table)
{
    PickRandomCard(table, table.Zones.HandPile, QStringLiteral("手札がありません"),
                   QStringLiteral("手札を１枚ランダムで選びます"));
}

void ShowLastDrawnCard(Table& table)
{
    // The value -1 means no card has been drawn from the deck since LastDrawnCard was set, so
    // nothing is announced.
    if (table.LastDrawnCard == -1)
        return;
    Announce(table, QStringLiteral("最後に引いたカードは") + Bracketed(table, table.LastDrawnCard) + QStringLiteral("です"));
}

void SortHand(Table& table)
{
    auto hand = Cards(table.Zones.HandPile);
    // Sorting compares the card numbers. The hand is then rebuilt by emptying it and adding the
    // cards back in order through AddToHand.
    std::stable_sort(hand.begin(), hand.end());
    EmptyHand(table);
    for (std::int16_t card : hand)
        AddToHand(table, card);
}

void AnnounceTempView(Table& table) { Announce(table, QStringLiteral("テンポラリの内容を見ます")); }

void TempToHand(Table& table)
{
    const auto temp = Cards(table.Zones.TempPile);
    // Room for the whole temporary pile is checked first; if it fails, the hand and the pile stay
    // as they were.
    if (!HasRoom(table, table.Zones.HandPile, int(temp.size())))
        return;
    for (std::int16_t card : temp)
        AddToHand(table, card);
    PileClear(table.Zones.TempPile);
    RefreshTempView(table);
    Announce(table, QStringLiteral("テンポラリを全て手札に送ります"));
}

void TempToTrash(Table& table)
{
    const auto temp = Cards(table.Zones.TempPile);
    if (!HasRoom(table, table.Zones.TrashPile, int(temp.size())))
        return;
    // Each card is announced as it moves. The pile is cleared and the trash view refreshed only
    // once, after the loop.
    for (std::int16_t card : temp) {
        PushOnTrash(table, card);
        Announce(table, QStringLiteral("テンポラリから") + Bracketed(table, card) + QStringLiteral("をごみ箱に送りました"));
    }
    PileClear(table.Zones.TempPile);
    RefreshTrashView(table);
    Announce(table, QStringLiteral("テンポラリを全てごみ箱に送りました"));
}

void TempViewerClosed(Table& table, bool shuffle)
{
    Announce(table, QStringLiteral("テンポラリビュアーを閉じました"));
    // The close is announced before the shuffle, and the shuffle happens only when the viewer's
    // check box was set.
    if (shuffle)
        ShuffleTemp(table);
}

void PickRandomTrashCard(Table& table)
{
    PickRandomCard(table, table.Zones.TrashPile, QStringLiteral("ゴミ箱にカードがありません"),
                   QStringLiteral("ゴミ箱からカードを１枚ランダムで選びます"));
}
