/*
 * Tests the fixed-size card pile helpers. A pile is an array of int16 entries whose cards sit
 * together from index 0, with every entry after the last card set to -1. Make and FullPile fill
 * that array directly, and Cards reads it back while failing the test if any card follows the
 * first -1. The tests cover appending, inserting at the front, removing, and refusing cards at
 * capacity or outside the accepted numbers. They also cover the hand list's text line and colour,
 * and how a field card number maps to a pile number.
 */
#include "zones/Piles.h"

#include "app/CardRecord.h"
#include "zones/PileOps.h"

#include <gtest/gtest.h>

namespace {

Pile Make(std::initializer_list<int> cards)
{
    Pile pile;
    // Clearing first sets every entry after the given cards to -1, the end mark that PileCount and
    // Cards rely on.
    PileClear(pile);
    int i = 0;
    for (int card : cards)
        pile[std::size_t(i++)] = std::int16_t(card);
    return pile;
}

// The cards from index 0 on; fails the test when a card follows the first empty entry.
std::vector<int> Cards(const Pile& pile)
{
    const int count = PileCount(pile);
    // PileSize counts all entries, including those past PileCapacity, so an end mark is checked
    // there too.
    for (int i = count; i < PileSize; ++i)
        EXPECT_EQ(pile[std::size_t(i)], -1) << "entry " << i << " after the end of the pile";
    return {pile.begin(), pile.begin() + count};
}

Pile FullPile()
{
    Pile pile;
    PileClear(pile);
    for (int i = 0; i < PileCapacity; ++i)
        pile[std::size_t(i)] = std::int16_t(i % 5000);
    return pile;
}

} // namespace

TEST(Piles, MovesKeepThePileContiguous)
{
    Pile pile = Make({});
    EXPECT_EQ(PileCount(pile), 0);
    EXPECT_TRUE(PileAppend(pile, 1));
    EXPECT_TRUE(PileAppend(pile, 2));
    EXPECT_TRUE(PileInsertFront(pile, 3));
    EXPECT_EQ(Cards(pile), (std::vector<int>{3, 1, 2}));

    PileRemoveAt(pile, 1);
    EXPECT_EQ(Cards(pile), (std::vector<int>{3, 2}));
    PileRemoveAt(pile, 0);
    PileRemoveAt(pile, 0);
    EXPECT_EQ(Cards(pile), std::vector<int>{});
    EXPECT_TRUE(PileInsertFront(pile, 0)); // card 0 is a card like any other
    EXPECT_EQ(Cards(pile), std::vector<int>{0});
}

TEST(Piles, RemovingPastTheEndRemovesNothing)
{
    // Indexes at or past the count of 3, around the capacity, and negative ones all leave the
    // three cards as they were.
    for (int index : {3, 4, 1023, 1024, 1025, -1}) {
        Pile pile = Make({7, 8, 9});
        PileRemoveAt(pile, index);
        EXPECT_EQ(Cards(pile), (std::vector<int>{7, 8, 9})) << "index " << index;
    }
}

TEST(Piles, AFullPileTakesNoMoreAndStaysTerminated)
{
    Pile pile = FullPile();
    EXPECT_EQ(PileCount(pile), 1024);
    EXPECT_TRUE(PileFull(pile));
    EXPECT_FALSE(PileAppend(pile, 4000));
    EXPECT_FALSE(PileInsertFront(pile, 4000));
    EXPECT_EQ(pile[0], 0);
    EXPECT_EQ(pile[1023], 1023);
    // Entry 1024 exists beyond the 1024 cards and stays -1, so even a full pile keeps its end
    // mark.
    EXPECT_EQ(pile[1024], -1);

    // Its last card can be removed, and the emptied place taken again from either end.
    PileRemoveAt(pile, 1023);
    EXPECT_EQ(PileCount(pile), 1023);
    EXPECT_TRUE(PileInsertFront(pile, 4000));
    EXPECT_EQ(pile[0], 4000);
    // Inserting at the front shifts the 1023 remaining cards up by one, so card 1022 moves from
    // index 1022 to index 1023.
    EXPECT_EQ(pile[1023], 1022);
    EXPECT_EQ(pile[1024], -1);
    PileRemoveAt(pile, 0);
    EXPECT_TRUE(PileAppend(pile, 4001));
    EXPECT_EQ(pile[1023], 4001);
    EXPECT_EQ(pile[1024], -1);
}

TEST(HandLine, PadsNamesIntoOneColumn)
{
    struct Case {
        QString half1, half2, cost, type, line;
    };
    // Each expected line pads the name to column 21, counting a full-width character as two
    // columns. Three such characters take 6 columns plus 15 spaces, five take 10 plus 11, one
    // takes 2 plus 19, and the two joined halves take 20 plus 1. Cost, a slash and the type line
    // follow, and an empty cost and type leave only the slash.
    const Case cases[] = {
        {QStringLiteral("赤い竜"), {}, QStringLiteral("３"), QStringLiteral("竜族"),
         QStringLiteral("赤い竜") + QString(15, u' ') + QStringLiteral("３/竜族")},
        {QStringLiteral("魔法の小剣"), {}, QStringLiteral("1"), QStringLiteral("武器"),
         QStringLiteral("魔法の小剣") + QString(11, u' ') + QStringLiteral("1/武器")},
        {QStringLiteral("はるかなる"), QStringLiteral("草原の王国"), QStringLiteral("２"), QStringLiteral("土地"),
         QStringLiteral("はるかなる草原の王国 ２/土地")},
        {QStringLiteral("閃"), {}, {}, {}, QStringLiteral("閃") + QString(19, u' ') + QStringLiteral("/")},
    };
    for (const Case& c : cases) {
        CardRecord card;
        card.NameHalf1 = c.half1;
        card.NameHalf2 = c.half2;
        card.Cost = c.cost;
        card.TypeLine = c.type;
        EXPECT_EQ(HandLine(card), c.line);
    }
}

TEST(HandListColour, TurnsRedFromEightCards)
{
    // Counts below 8 give 0, and every count from 8 up to a full pile gives 0x0000FF.
    EXPECT_EQ(HandListColour(0), 0);
    EXPECT_EQ(HandListColour(7), 0);
    EXPECT_EQ(HandListColour(8), 0x0000FF);
    EXPECT_EQ(HandListColour(1024), 0x0000FF);
}

TEST(Piles, TakeOnlyTheCardsOfTheCardFile)
{
    Pile pile = Make({});
    // Each of these numbers is refused at both ends of the pile, so the pile stays empty and only
    // 0 and LastFileCard get in.
    for (int card : {GhostCard, MonsterCard, -3, 4999, 5000, 5012, UnknownFaceDown, 10000, 15000, 32767, -32768}) {
        EXPECT_FALSE(PileAppend(pile, std::int16_t(card))) << card;
        EXPECT_FALSE(PileInsertFront(pile, std::int16_t(card))) << card;
    }
    EXPECT_EQ(PileCount(pile), 0);
    EXPECT_TRUE(PileAppend(pile, 0));
    EXPECT_TRUE(PileInsertFront(pile, LastFileCard));
    EXPECT_EQ(Cards(pile), (std::vector<int>{LastFileCard, 0}));
}

TEST(Piles, AFieldCardEntersAPileFaceUpOrNotAtAll)
{
    const struct {
        int fieldCardNo;
        std::optional<int> pileNo;
    } cases[] = {
        {0, 0},           {4998, 4998},         {5000, 0},           {9998, 4998},         {4999, std::nullopt},
        {9999, {}},       {10000, {}},          {14998, {}},         {GhostCard, {}},      {MonsterCard, {}},
        {32767, {}},      {-32768, {}},
    };
    for (const auto& c : cases) {
        const auto pileNo = PileNumberOf(c.fieldCardNo);
        EXPECT_EQ(pileNo ? std::optional<int>(*pileNo) : std::nullopt, c.pileNo) << c.fieldCardNo;
    }
}
