/*
 * Drives the deck commands on a table fixture and checks where each card goes, what is announced
 * and logged, and what the player is told when a pile is empty or full. A case table covers the
 * simple commands; further tests follow the counts sent after draws, shuffles that keep every
 * card, the reorder dialog bounded by DarwMax, and the wait for the opponent's deck order.
 */
#include "zones/DeckCommands.h"

#include "zones/PileOps.h"
#include "support/RecordingUi.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// kCannotDraw also stands for a refused discard or bottom send on an empty deck, as the cases
// show.
const QString kCannotDraw = QStringLiteral("これ以上カードを引けません");
const QString kDrew = QStringLiteral("カードを１枚引きました");

struct DeckCommands : ::testing::Test, TableFixture {
};

} // namespace

TEST_F(DeckCommands, EachCommandMovesItsCardsAndSaysSo)
{
    // Each case gives the deck, hand, temporary pile and trash before and after, then the lines
    // announced and the messages shown. Drawn cards join the end of the hand, while discards and
    // cards sent to the temporary pile go on top one at a time: {1, 2, 3, 4} with temp {9},
    // sending three, leaves temp {3, 2, 1, 9}. Sending two to the bottom keeps their order: {1, 2,
    // 3, 4, 5} draws 1 and leaves {4, 5, 2, 3}.
    const CommandCase cases[] = {
        {"draw one", [](Table& t) { DrawOne(t); },
         {{Dragon, 2, 3}, {1}, {}, {}}, {{2, 3}, {1, Dragon}, {}, {}}, {kDrew}, {}},
        {"draw from an empty deck", [](Table& t) { DrawOne(t); },
         {{}, {1}, {}, {}}, {{}, {1}, {}, {}}, {}, {kCannotDraw}},
        {"draw seven from three", [](Table& t) { DrawCards(t, 7); },
         {{1, 2, 3}, {}, {}, {}}, {{}, {1, 2, 3}, {}, {}}, {kDrew, kDrew, kDrew}, {}},
        {"draw one, two to the bottom", DrawOneSendTwoToBottom,
         {{1, 2, 3, 4, 5}, {}, {}, {}}, {{4, 5, 2, 3}, {1}, {}, {}},
         {kDrew, QStringLiteral("デッキの一番上から２枚デッキ下の送りました")}, {}},
        {"draw one, two to the bottom of a two-card deck", DrawOneSendTwoToBottom,
         {{1, 2}, {}, {}, {}}, {{2}, {1}, {}, {}}, {kDrew}, {kCannotDraw}},
        {"draw one, two to the bottom of an empty deck", DrawOneSendTwoToBottom,
         {{}, {}, {}, {}}, {{}, {}, {}, {}}, {}, {kCannotDraw, kCannotDraw}},
        {"draw one, discard two", DrawOneDiscardTwo,
         {{1, Dragon, Sword, 4}, {}, {}, {9}}, {{4}, {1}, {}, {Sword, Dragon, 9}},
         {kDrew, QStringLiteral("デッキの一番上から[赤い竜]をごみ箱に送りました"),
          QStringLiteral("デッキの一番上から[魔法の小剣]をごみ箱に送りました")}, {}},
        {"draw one, discard two of a two-card deck", DrawOneDiscardTwo,
         {{1, Dragon}, {}, {}, {}}, {{}, {1}, {}, {Dragon}},
         {kDrew, QStringLiteral("デッキの一番上から[赤い竜]をごみ箱に送りました")}, {kCannotDraw}},
        {"discard the top", DiscardTop,
         {{Kingdom, 1}, {}, {}, {2}}, {{1}, {}, {}, {Kingdom, 2}},
         {QStringLiteral("デッキの一番上から[はるかなる草原の王国]をごみ箱に送りました")}, {}},
        {"discard the bottom", DiscardBottom,
         {{1, Dragon}, {}, {}, {2}}, {{1}, {}, {}, {Dragon, 2}},
         {QStringLiteral("デッキの一番下から[赤い竜]をごみ箱に送りました")}, {}},
        {"discard the top of an empty deck", DiscardTop, {{}, {}, {}, {2}}, {{}, {}, {}, {2}}, {}, {kCannotDraw}},
        {"discard the bottom of an empty deck", DiscardBottom, {{}, {}, {}, {2}}, {{}, {}, {}, {2}}, {}, {kCannotDraw}},
        {"swap deck and trash", SwapDeckAndTrash,
         {{1, 2, 3}, {}, {}, {Flash, 4}}, {{Flash, 4}, {}, {}, {1, 2, 3}},
         {QStringLiteral("デッキとゴミ箱の内容を入れ替えました")}, {}},
        {"swap with an empty trash", SwapDeckAndTrash,
         {{1, 2}, {}, {}, {}}, {{}, {}, {}, {1, 2}}, {QStringLiteral("デッキとゴミ箱の内容を入れ替えました")}, {}},
        {"three to the temporary pile", [](Table& t) { DeckToTemp(t, 3); },
         {{1, 2, 3, 4}, {}, {9}, {}}, {{4}, {}, {3, 2, 1, 9}, {}},
         {QStringLiteral("デッキから１枚をテンポラリに送りました"), QStringLiteral("デッキから１枚をテンポラリに送りました"),
          QStringLiteral("デッキから１枚をテンポラリに送りました")}, {}},
        {"six to the temporary pile from two", [](Table& t) { DeckToTemp(t, 6); },
         {{1, 2}, {}, {}, {}}, {{}, {}, {2, 1}, {}},
         {QStringLiteral("デッキから１枚をテンポラリに送りました"), QStringLiteral("デッキから１枚をテンポラリに送りました")}, {}},
        {"to the temporary pile from an empty deck", [](Table& t) { DeckToTemp(t, 1); },
         {{}, {}, {9}, {}}, {{}, {}, {9}, {}}, {}, {}},
        {"shuffle an empty deck", ShuffleDeck, {}, {}, {QStringLiteral("デッキをシャッフルしました")}, {}},
        {"shuffle the top five of three", [](Table& t) { ShuffleDeckTop(t, 5); },
         {{7, 7, 7}, {}, {}, {}}, {{7, 7, 7}, {}, {}, {}}, {QStringLiteral("デッキの上から5枚シャッフルします")}, {}},
        {"shuffle the temporary pile", ShuffleTemp,
         {{}, {}, {8, 8}, {}}, {{}, {}, {8, 8}, {}}, {QStringLiteral("テンポラリをシャッフルしました")}, {}},
        {"look at the deck", AnnounceDeckView, {{1}, {}, {}, {}}, {{1}, {}, {}, {}},
         {QStringLiteral("デッキの内容を見ます")}, {}},
        {"close the deck viewer", [](Table& t) { DeckViewerClosed(t, false); },
         {{1, 2, 3}, {}, {}, {}}, {{1, 2, 3}, {}, {}, {}}, {QStringLiteral("デッキビュアーを閉じました")}, {}},
        {"close the deck viewer and shuffle", [](Table& t) { DeckViewerClosed(t, true); },
         {{5, 5, 5}, {}, {}, {}}, {{5, 5, 5}, {}, {}, {}},
         {QStringLiteral("デッキビュアーを閉じました"), QStringLiteral("デッキをシャッフルしました")}, {}},
    };
    // The shuffle cases use decks of equal cards, so the expected order holds whatever the shuffle
    // does.
    CheckCommandCases(*this, cases);
}

TEST_F(DeckCommands, EveryDrawIsFollowedByTheNewCounts)
{
    SetZones({{Dragon, Sword, Kingdom}, {}, {Flash}, {}});
    DrawCards(table, 2);
    // Each announcement goes out in code page 932 with CR LF, followed at once by a >DATA line
    // whose first two numbers are the hand and deck sizes after that draw: 1,2 and then 2,1.
    EXPECT_EQ(wire.ToHost, Cp932(QStringLiteral(" <太郎:カードを１枚引きました\r\n>DATA, 1,2,0,529,405,1\r\n"
                                                " <太郎:カードを１枚引きました\r\n>DATA, 2,1,0,529,405,1\r\n")));
    // The last card drawn, second from the top at the start.
    EXPECT_EQ(table.LastDrawnCard, Sword);
    EXPECT_EQ(ui.Counts.last(), QStringLiteral("自分手札:2/デッキ:1/TMP:1/勝利点:0"));
    EXPECT_GE(ui.HandChanges, 2);
    EXPECT_TRUE(ui.ViewChanges.contains(PileView::Deck));
    // The log keeps the name and text without the leading " <" that the wire lines carry.
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:カードを１枚引きました\r\n太郎:カードを１枚引きました\r\n")));
}

TEST_F(DeckCommands, ShufflesKeepTheCardsAndTheRestOfTheDeck)
{
    const QList<int> deck{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    SetZones({deck, {}, {}, {}});
    // Only the top five may move: the rest stays equal in place, and the top five sort back to the
    // originals.
    ShuffleDeckTop(table, 5);
    QList<int> after = Zones().Deck;
    EXPECT_EQ(after.mid(5), deck.mid(5));
    QList<int> top = after.first(5);
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, deck.first(5));

    ShuffleDeck(table);
    after = Zones().Deck;
    EXPECT_NE(after, deck);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, deck);
    EXPECT_EQ(ui.ViewChanges, (QList<PileView>{PileView::Deck, PileView::Deck}));
}

TEST_F(DeckCommands, FullZonesTakeNoMoreCards)
{
    QList<int> full(PileCapacity, 7);
    // Hand and trash already hold PileCapacity cards, so the draw and both discards are refused
    // with PileFullMessage each, nothing is announced, the deck keeps Dragon and LastDrawnCard
    // stays -1.
    SetZones({{Dragon}, full, {}, full});
    EXPECT_FALSE(DrawOne(table));
    DiscardTop(table);
    DiscardBottom(table);
    EXPECT_EQ(Zones(), (ZoneCards{{Dragon}, full, {}, full}));
    EXPECT_EQ(ui.Messages, QStringList(3, PileFullMessage));
    EXPECT_TRUE(Announced().isEmpty());
    EXPECT_EQ(table.LastDrawnCard, -1);
}

TEST_F(DeckCommands, TheReorderDialogMovesOnlyTheShownCards)
{
    SetZones({{1, 2, 3, 4, 5}, {}, {}, {}});
    // Showing three cards sets DarwMax to 3, the bound on which cards MoveReorderedCard may move.
    BeginDeckReorder(table, 3);
    EXPECT_EQ(table.DarwMax, 3);
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("デッキから3枚引きました")});

    struct Move {
        int index;
        bool up;
        int newIndex;
        QList<int> deck;
    };
    // A card at an edge of the shown three, below them, or at -1 stays put and its own index is
    // returned; otherwise it swaps with its neighbour, so moving index 0 down turns {1, 2, 3} into
    // {2, 1, 3} and returns 1.
    const Move moves[] = {
        {0, true, 0, {1, 2, 3, 4, 5}},  // the first cannot go up
        {2, false, 2, {1, 2, 3, 4, 5}}, // the last shown cannot go down
        {3, true, 3, {1, 2, 3, 4, 5}},  // below the shown cards nothing moves
        {4, true, 4, {1, 2, 3, 4, 5}},
        {0, false, 1, {2, 1, 3, 4, 5}},
        {1, false, 2, {2, 3, 1, 4, 5}},
        {2, true, 1, {2, 1, 3, 4, 5}},
        {-1, false, -1, {2, 1, 3, 4, 5}},
    };
    for (const Move& move : moves) {
        EXPECT_EQ(MoveReorderedCard(table, move.index, move.up), move.newIndex) << move.index;
        EXPECT_EQ(Zones().Deck, move.deck) << move.index;
    }
    EndDeckReorder(table);
    EXPECT_EQ(Announced().last(), QStringLiteral("カードを戻しました"));
    EXPECT_EQ(Zones().Deck, (QList<int>{2, 1, 3, 4, 5}));
}

TEST_F(DeckCommands, TheReorderDialogStaysInsideAShortDeck)
{
    SetZones({{1, 2}, {}, {}, {}});
    // A DarwMax of 3 over a two-card deck: the deck's length also bounds the moves, so index 1
    // cannot go down.
    table.DarwMax = 3;
    EXPECT_EQ(MoveReorderedCard(table, 1, false), 1);
    EXPECT_EQ(MoveReorderedCard(table, 0, false), 1);
    EXPECT_EQ(Zones().Deck, (QList<int>{2, 1}));
}

TEST_F(DeckCommands, TheOpponentReordersTheTopWhileWeWait)
{
    SetZones({{Dragon, Sword, Kingdom, 7}, {}, {}, {}});
    QByteArray sentBeforeTheAnswer;
    // The UI's wait callback plays the opponent: it runs while AwaitingDeckOrder is set and
    // applies the answer, so LetOpponentReorder returns with the deck already reordered.
    ui.DuringDeckOrderWait = [&] {
        EXPECT_TRUE(table.AwaitingDeckOrder);
        sentBeforeTheAnswer = wire.ToHost;
        ApplyPeerDeckOrder(table, {Kingdom, Dragon, Sword, -1});
    };
    LetOpponentReorder(table, 3);

    // Before the answer the request has gone out: the announcement, the new counts and a >DECK
    // line of the three shown cards ended by -1.
    EXPECT_EQ(sentBeforeTheAnswer, Cp932(QStringLiteral(" <太郎:相手にデッキから3枚引かせます\r\n>DATA, 0,4,0,529,405,0\r\n"
                                                       ">DECK,12,34,456,-1\r\n")));
    EXPECT_EQ(Zones().Deck, (QList<int>{Kingdom, Dragon, Sword, 7}));
    EXPECT_FALSE(table.AwaitingDeckOrder);
    EXPECT_EQ(ui.DeckOrderWaits, 1);
    EXPECT_EQ(ui.DeckOrderWaitEnds, 1);
    EXPECT_FALSE(ui.WaitingForDeckOrder);
    EXPECT_EQ(ui.ViewChanges.last(), PileView::Deck);
    EXPECT_EQ(wire.ToHost, sentBeforeTheAnswer);
}

TEST_F(DeckCommands, AnUnawaitedOrExcessiveDeckOrderChangesNothingBeyondTheDeck)
{
    SetZones({{1, 2}, {}, {}, {}});
    // Without AwaitingDeckOrder set, an answer is ignored and no wait is ended.
    ApplyPeerDeckOrder(table, {2, 1, -1});
    EXPECT_EQ(Zones().Deck, (QList<int>{1, 2}));
    EXPECT_EQ(ui.DeckOrderWaitEnds, 0);

    // An answer with more cards than the deck holds never lengthens it.
    table.AwaitingDeckOrder = true;
    ApplyPeerDeckOrder(table, {5, 6, 7, 8, -1});
    // Only as many cards as the deck holds are taken from the answer, here the first two, and
    // nothing is announced.
    EXPECT_EQ(Zones().Deck, (QList<int>{5, 6}));
    EXPECT_FALSE(table.AwaitingDeckOrder);
    EXPECT_EQ(ui.DeckOrderWaitEnds, 1);
    EXPECT_TRUE(Announced().isEmpty());
}
