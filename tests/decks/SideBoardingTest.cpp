/*
 * Exercises side-boarding between a deck file's deck and side rosters. LoadSideBoarding groups
 * each roster into counted rows, and MoveIntoDeck and MoveIntoSide shift one copy of the selected
 * row across. ConfirmSideBoarding then rebuilds the table's piles from the deck rows, clears the
 * own field cards and announces it. Cases on one table use TableFixture's table, wire and ui
 * recorders. The SideBoardingOverTheLine cases start a host and a joined NetProgram so field
 * changes and log lines are checked on both programs.
 */
#include "decks/SideBoarding.h"

#include "field/FieldCommands.h"
#include "field/FieldPointer.h"
#include "support/NetHarness.h"
#include "support/RecordingUi.h"
#include "zones/DeckCommands.h"
#include "zones/DeckFiles.h"
#include "zones/Drops.h"
#include "zones/NewGame.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Adds a fixed roster pair on top of TableFixture's table; cases that need a file's composition
// call LoadRosters before LoadSideBoarding.
struct SideBoardingTest : ::testing::Test, TableFixture {
    // A deck file's rosters: Dragon ×3, Sword ×1 in the deck; Kingdom ×2, Flash ×1 on the side.
    void LoadRosters()
    {
        SetPile(table.Zones.DeckRoster, {Dragon, Dragon, Dragon, Sword});
        SetPile(table.Zones.SideRoster, {Kingdom, Kingdom, Flash});
    }
};

} // namespace

TEST_F(SideBoardingTest, TheListsShowTheFilesCompositionWithThreeDigitLines)
{
    LoadRosters();
    // Rows keep the roster's first-appearance order and count repeats, so three Dragon entries
    // become one {Dragon, 3} row.
    const SideBoarding lists = LoadSideBoarding(table.Zones);
    EXPECT_EQ(lists.Deck.Rows, (QList<DeckRow>{{Dragon, 3}, {Sword, 1}}));
    EXPECT_EQ(lists.Side.Rows, (QList<DeckRow>{{Kingdom, 2}, {Flash, 1}}));
    EXPECT_EQ(lists.Deck.Selected, 1);
    const QString dragon = QStringLiteral("012 ") + table.Cards.Cards[Dragon].NameHalf1 + table.Cards.Cards[Dragon].NameHalf2;
    // The line is a zero-padded number, a space and both name halves, padded with U+3000
    // ideographic spaces to 15 characters before the count: a 10-character start gets 5 of them,
    // then '3'.
    EXPECT_EQ(SideBoardingLine(table.Cards.Cards, {Dragon, 3}), dragon + QString(15 - dragon.size(), QChar(0x3000)) + u'3');
    // A number wider than three digits is printed whole, not cut: 1234 gives "1234 ".
    EXPECT_EQ(SideBoardingLine(table.Cards.Cards, {1234, 1}).left(5), QStringLiteral("1234 "));
    EXPECT_EQ(CardTotalText(40), QStringLiteral("カード総数40枚"));
}

TEST_F(SideBoardingTest, CopiesMoveOneAtATimeAndTheTotalFollows)
{
    LoadRosters();
    SideBoarding lists = LoadSideBoarding(table.Zones);
    // With no row selected on either side, both moves must leave the lists unchanged.
    lists.Side.Selected = -1;
    lists.Deck.Selected = -1;
    MoveIntoDeck(lists);
    MoveIntoSide(lists);
    EXPECT_EQ(lists.Deck.Rows, (QList<DeckRow>{{Dragon, 3}, {Sword, 1}})) << "nothing selected, nothing moves";

    // Two in, two out: the deck keeps its size.
    lists.Side.Selected = 0;
    // Side row 0 is Kingdom ×2, so two moves take both copies, the emptied side row goes and the
    // side selection drops to -1; with Deck.Selected 0 the new Kingdom row lands under Dragon, not
    // at the end.
    lists.Deck.Selected = 0;
    MoveIntoDeck(lists);
    MoveIntoDeck(lists);
    EXPECT_EQ(lists.Side.Rows, (QList<DeckRow>{{Flash, 1}}));
    EXPECT_EQ(lists.Side.Selected, -1);
    EXPECT_EQ(lists.Deck.Rows, (QList<DeckRow>{{Dragon, 3}, {Kingdom, 2}, {Sword, 1}}));
    // Sword is row 2 after that insert; moving its only copy removes the deck line and appends
    // Sword to the side list.
    lists.Deck.Selected = 2;
    MoveIntoSide(lists);
    // One Dragon goes out: 3 becomes 2 in the deck and a new {Dragon, 1} row is appended at the
    // end of the side list.
    lists.Deck.Selected = 0;
    MoveIntoSide(lists);
    EXPECT_EQ(lists.Deck.Rows, (QList<DeckRow>{{Dragon, 2}, {Kingdom, 2}}));
    EXPECT_EQ(lists.Side.Rows, (QList<DeckRow>{{Flash, 1}, {Sword, 1}, {Dragon, 1}}));
    // 2 Dragon + 2 Kingdom = 4, the deck size before the two copies came in.
    EXPECT_EQ(TotalCopies(lists.Deck.Rows), 4);
}

TEST_F(SideBoardingTest, ACopyNeverVanishesIntoALineThatCannotCountIt)
{
    // Counts at INT_MAX: one more copy on such a row would overflow, so each move must leave both
    // lists as they were rather than drop the copy.
    constexpr int full = std::numeric_limits<int>::max();
    SideBoarding lists;
    lists.Side.Rows = {{Dragon, 1}, {Sword, full}};
    lists.Deck.Rows = {{Dragon, full}, {Sword, 1}};
    // Side Dragon ×1 aims at the deck's full Dragon row; then deck Sword ×1 aims at the side's
    // full Sword row.
    lists.Side.Selected = 0;
    MoveIntoDeck(lists);
    lists.Deck.Selected = 1;
    MoveIntoSide(lists);
    EXPECT_EQ(lists.Side.Rows, (QList<DeckRow>{{Dragon, 1}, {Sword, full}}));
    EXPECT_EQ(lists.Deck.Rows, (QList<DeckRow>{{Dragon, full}, {Sword, 1}}));
}

TEST_F(SideBoardingTest, OkStartsTheNextGameWithTheListedDeck)
{
    LoadRosters();
    // Four piles before the confirm; per the expectation below, the first is rebuilt from the deck
    // rows in list order, the second and fourth are emptied and the third is kept.
    SetZones({{Flash}, {Sword, Dragon}, {Kingdom}, {Dragon}});
    // Victory points and the field card in slot 4 are set so their reset can be seen; the copy on
    // side 1 stands for the other player's card.
    table.VictoryPoints = 3;
    table.Field[0] = {};
    table.Field[0].InUse = true;
    table.Field[0].CardNo = Dragon;
    table.Field[0].FieldNo = 4;
    table.Field[1] = table.Field[0];
    table.Field[1].Side = 1;
    SideBoarding lists = LoadSideBoarding(table.Zones);
    // The rows are replaced directly: Sword 1, Kingdom 2, Dragon 1, four cards in all.
    lists.Deck.Rows = {{Sword, 1}, {Kingdom, 2}, {Dragon, 1}};

    ASSERT_TRUE(ConfirmSideBoarding(table, lists));
    // Unshuffled, in list order; the temporary pile is left as it was.
    EXPECT_EQ(Zones(), (ZoneCards{{Sword, Kingdom, Kingdom, Dragon}, {}, {Kingdom}, {}}));
    EXPECT_EQ(table.VictoryPoints, 0);
    EXPECT_FALSE(table.Field[0].InUse);
    EXPECT_TRUE(table.Field[1].InUse) << "the other side's card stays";
    // The removal of the own card in field slot 4 is the first message sent to the host.
    EXPECT_TRUE(wire.ToHost.startsWith(">FLD,i(4),VIEW,0\r\n"));
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("サイドボーディングを行いました")});
    // The rosters stay: the next side-boarding starts from the file again.
    EXPECT_EQ(LoadSideBoarding(table.Zones).Deck.Rows, (QList<DeckRow>{{Dragon, 3}, {Sword, 1}}));

    // A deck list that would not fit its pile changes nothing.
    lists.Deck.Rows = {{Sword, 1000}, {Dragon, 25}};
    // The 1025 copies just listed (1000 + 25) exceed the 1024 the message names; clearing the wire
    // first lets the empty check below cover only this refused confirm.
    wire.Clear();
    EXPECT_FALSE(ConfirmSideBoarding(table, lists));
    EXPECT_EQ(ui.Messages.last(), QStringLiteral("これ以上カードを置けません（1024枚まで）"));
    EXPECT_EQ(Zones().Deck.size(), 4);
    EXPECT_TRUE(wire.ToHost.isEmpty());
}

TEST(SideBoardingOverTheLine, TheOwnFieldCardsLeaveTheOtherProgramToo)
{
    // Two programs on a real connection: the player joins the host's port, so field changes and
    // log lines travel between them.
    NetProgram host(QStringLiteral("花子"));
    NetProgram player(QStringLiteral("太郎"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(player.Join(port, ModePlayer));
    // The deck file (Dragon 3, Sword 2; side Flash 2) is written and named as the file to open
    // before NewGame runs.
    player.Folder.WriteBytes(QStringLiteral("a.dec"),
                             WriteDeckFile({QStringLiteral("版"), QString(), {{Dragon, 3}, {Sword, 2}}, {{Flash, 2}}}));
    player.ui.FileToOpen = player.Folder.FilePath(QStringLiteral("a.dec"));
    NewGame(player.table);
    DrawCards(player.table, 2);
    // Each pass drags hand card 0 to the field, at x 100 then x 180, putting two of the player's
    // cards on the field.
    for (int card = 0; card < 2; ++card) {
        StartListDrag(player.table, DragFromHand, 0);
        DropOnField(player.table, {100.0 + 80 * card, 100}, false, false);
    }
    PutTokenOnField(host.table, GhostCard);
    // Three cards in use on both programs: the player's two plus the host's token.
    ASSERT_TRUE(WaitUntil([&] { return host.CardsInUse() == 3 && player.CardsInUse() == 3; }));

    SideBoarding lists = LoadSideBoarding(player.table.Zones);
    // Side row 0 is Flash; one copy of it moves into the deck.
    lists.Side.Selected = 0;
    MoveIntoDeck(lists);
    ASSERT_TRUE(ConfirmSideBoarding(player.table, lists));
    // Only the host's token stays in use, so the player's two field cards left the host's field as
    // well.
    EXPECT_TRUE(WaitUntil([&] { return host.CardsInUse() == 1; }));
    EXPECT_EQ(player.CardsInUse(), 1);
    EXPECT_TRUE(host.FindCard(GhostCard));
    EXPECT_TRUE(host.WaitLogged(QStringLiteral("太郎:サイドボーディングを行いました\r\n")));
}

TEST(SideBoardingOverTheLine, AProgramToldToWatchCannotSideBoard)
{
    NetProgram host(QStringLiteral("花子"));
    const int port = host.Host();
    ASSERT_NE(port, 0);
    NetProgram watcher(QStringLiteral("観客"));
    // Rosters left from a deck file it loaded before it came to watch.
    TableFixture::SetPile(watcher.table.Zones.DeckRoster, {Dragon, Sword});
    TableFixture::SetPile(watcher.table.Zones.SideRoster, {Flash});
    ASSERT_TRUE(watcher.Join(port, ModeSpectator));
    ASSERT_TRUE(WaitUntil([&] { return watcher.table.Watching; }));
    PutTokenOnField(host.table, GhostCard);
    ASSERT_TRUE(WaitUntil([&] { return watcher.CardsInUse() == 1; }));

    SideBoarding lists = LoadSideBoarding(watcher.table.Zones);
    // A watching program is refused: the watched card stays, the deck pile is not built and no
    // announcement is logged.
    EXPECT_FALSE(ConfirmSideBoarding(watcher.table, lists));
    EXPECT_TRUE(watcher.FindCard(GhostCard)) << "the watched player's card stays on the field";
    EXPECT_EQ(TableFixture::Cards(watcher.table.Zones.DeckPile), QList<int>{});
    // Pending traffic between watcher and host is let through before counting, so a late
    // announcement would appear in the logs.
    ASSERT_TRUE(Settle(watcher, {&host}));
    EXPECT_EQ(host.CountLogged(Said(QStringLiteral("観客"), QStringLiteral("サイドボーディングを行いました"))), 0);
    EXPECT_EQ(watcher.CountLogged(Said(QStringLiteral("観客"), QStringLiteral("サイドボーディングを行いました"))), 0);
}
