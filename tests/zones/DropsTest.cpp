/*
 * Tests the drop handlers that end a drag: the drag state (source zone, index, last_flag) is set
 * either directly or through StartPileDrag and StartListDrag, and then DropOnDeck, DropOnHand,
 * DropOnTemp or DropOnTrash decides whether to move one card. Each taken drop must move exactly
 * one card and announce one line. A refused pairing, a stale index or a full zone must leave the
 * zones, the wire and LastDrawnCard untouched, and only a full zone shows PileFullMessage. Zones
 * are listed as deck, hand, temporary pile, trash.
 */
#include "zones/Drops.h"

#include "zones/PileOps.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

namespace {

// DeckBottom stands for the deck drop with Ctrl held, which calls DropOnDeck with true.
enum class Target { Deck, DeckBottom, Hand, Temp, Trash };

const char* TargetName(Target target)
{
    switch (target) {
    case Target::Deck: return "deck";
    case Target::DeckBottom: return "deck with Ctrl";
    case Target::Hand: return "hand";
    case Target::Temp: return "temporary pile";
    case Target::Trash: return "trash";
    }
    return "?";
}

// Sends the drop to the handler for the target, so the table-driven cases can use one loop.
void Drop(Table& table, Target target)
{
    switch (target) {
    case Target::Deck: DropOnDeck(table, false); break;
    case Target::DeckBottom: DropOnDeck(table, true); break;
    case Target::Hand: DropOnHand(table); break;
    case Target::Temp: DropOnTemp(table); break;
    case Target::Trash: DropOnTrash(table); break;
    }
}

// Every zone holds cards, so a drop that moves nothing is told apart from one that has nothing
// to move.
const ZoneCards kLayout{{101, 102, 103}, {Dragon, Sword}, {Kingdom, 104}, {Flash, 105}};

// Each test starts from kLayout, and Drag writes the three drag fields that a drag start would
// set.
struct Drops : ::testing::Test, TableFixture {
    Drops() { SetZones(kLayout); }

    void Drag(DragSourceZone source, int index, bool lastFlag = false)
    {
        table.Drag.DragSource = source;
        // The index is stored as a 16-bit value; every index the cases use, including 1024 and -1,
        // fits in it.
        table.Drag.DragIndex = std::int16_t(index);
        table.Drag.last_flag = lastFlag;
    }
};

// One drop: drag source, index, shift flag, target, zones expected afterwards and the one line
// announced.
struct DropCase {
    DragSourceZone source;
    int index;
    bool lastFlag;
    Target target;
    ZoneCards after;
    QString line;
};

} // namespace

TEST_F(Drops, EachTakenDropMovesOneCardWithItsLine)
{
    // Deck index 0 is the top card, and index 2 with lastFlag is the bottom one. The hand takes
    // cards at its end; the temporary pile, the trash and the plain deck drop take them at the
    // front; the Ctrl deck drop puts them at the back.
    const DropCase cases[] = {
        {DragFromDeck, 0, false, Target::Hand, {{102, 103}, {Dragon, Sword, 101}, {Kingdom, 104}, {Flash, 105}},
         QStringLiteral("デッキから１枚を手札に入れました")},
        {DragFromDeck, 2, true, Target::Hand, {{101, 102}, {Dragon, Sword, 103}, {Kingdom, 104}, {Flash, 105}},
         QStringLiteral("デッキの最後から１枚を手札に入れました")},
        {DragFromTemp, 1, false, Target::Hand, {{101, 102, 103}, {Dragon, Sword, 104}, {Kingdom}, {Flash, 105}},
         QStringLiteral("デッキから１枚を手札に入れました")},
        {DragFromTemp, 1, true, Target::Hand, {{101, 102, 103}, {Dragon, Sword, 104}, {Kingdom}, {Flash, 105}},
         QStringLiteral("デッキから１枚を手札に入れました")},
        {DragFromDeck, 0, false, Target::Temp, {{102, 103}, {Dragon, Sword}, {101, Kingdom, 104}, {Flash, 105}},
         QStringLiteral("デッキから１枚をテンポラリに送りました")},
        {DragFromDeck, 2, true, Target::Temp, {{101, 102}, {Dragon, Sword}, {103, Kingdom, 104}, {Flash, 105}},
         QStringLiteral("デッキの最後から１枚をテンポラリに送りました")},
        {DragFromHand, 1, false, Target::Temp, {{101, 102, 103}, {Dragon}, {Sword, Kingdom, 104}, {Flash, 105}},
         QStringLiteral("手札からカードをテンポラリに送りました")},
        {DragFromHand, 0, false, Target::Trash, {{101, 102, 103}, {Sword}, {Kingdom, 104}, {Dragon, Flash, 105}},
         QStringLiteral("手札から[赤い竜]をごみ箱に捨てました")},
        {DragFromTrash, 0, false, Target::Deck, {{Flash, 101, 102, 103}, {Dragon, Sword}, {Kingdom, 104}, {105}},
         QStringLiteral("ごみ箱から[閃光]をデッキに戻しました")},
        {DragFromTrash, 0, false, Target::DeckBottom, {{101, 102, 103, Flash}, {Dragon, Sword}, {Kingdom, 104}, {105}},
         QStringLiteral("ごみ箱から[閃光]をデッキの一番後ろに戻しました")},
        {DragFromTemp, 0, false, Target::Deck, {{Kingdom, 101, 102, 103}, {Dragon, Sword}, {104}, {Flash, 105}},
         QStringLiteral("テンポラリからカードをデッキに戻しました")},
        {DragFromTemp, 1, false, Target::DeckBottom, {{101, 102, 103, 104}, {Dragon, Sword}, {Kingdom}, {Flash, 105}},
         QStringLiteral("テンポラリからカードをデッキの一番後ろに戻しました")},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " index " << c.index << " on the "
                                        << TargetName(c.target));
        // The loop shares one fixture, so the zones and the shown lines are reset before each
        // case.
        SetZones(kLayout);
        ui.Shown.clear();
        Drag(c.source, c.index, c.lastFlag);
        Drop(table, c.target);
        EXPECT_EQ(Zones(), c.after);
        EXPECT_EQ(Announced(), QStringList{c.line});
        EXPECT_TRUE(ui.Messages.isEmpty());
    }
}

TEST_F(Drops, ShiftDragFromTheDeckIconToTheHandTakesTheBottomCard)
{
    // Sets the pending flag as a press on the pile icon would; a started drag must clear it.
    table.Drag.PileDragPending = true;
    // With shift, the index is the last card, which is 2 in a deck of three.
    ASSERT_TRUE(StartPileDrag(table, DragFromDeck, true));
    EXPECT_EQ(table.Drag.DragSource, DragFromDeck);
    EXPECT_EQ(table.Drag.DragIndex, 2);
    EXPECT_TRUE(table.Drag.last_flag);
    EXPECT_FALSE(table.Drag.PileDragPending);

    DropOnHand(table);
    // A card taken from the deck counts as drawn.
    EXPECT_EQ(table.LastDrawnCard, 103);
    EXPECT_EQ(Zones().Hand, (QList<int>{Dragon, Sword, 103}));
    // The status line counts the card already in the hand.
    EXPECT_EQ(wire.ToHost, Cp932(QStringLiteral(" <太郎:デッキの最後から１枚を手札に入れました\r\n"
                                                ">DATA, 3,2,0,529,405,2\r\n")));

    // Without shift the top card is taken, which is 101 from the remaining {101, 102}.
    ASSERT_TRUE(StartPileDrag(table, DragFromDeck, false));
    EXPECT_EQ(table.Drag.DragIndex, 0);
    EXPECT_FALSE(table.Drag.last_flag);
    DropOnHand(table);
    EXPECT_EQ(table.LastDrawnCard, 101);
    EXPECT_EQ(Announced().last(), QStringLiteral("デッキから１枚を手札に入れました"));
}

TEST_F(Drops, NoDragBeginsOnAnEmptyPile)
{
    // With the deck and the temporary pile empty, no drag may start, and the earlier hand drag
    // state must survive.
    SetZones({{}, {1}, {}, {}});
    table.Drag.PileDragPending = true;
    Drag(DragFromHand, 0, true);
    EXPECT_FALSE(StartPileDrag(table, DragFromDeck, false));
    EXPECT_FALSE(StartPileDrag(table, DragFromTemp, true));
    EXPECT_EQ(table.Drag.DragSource, DragFromHand);
    EXPECT_TRUE(table.Drag.last_flag);
}

TEST_F(Drops, ATempCardTakenToTheHandIsNotADraw)
{
    // Shift on the temporary pile picks index 1, which is 104 of {Kingdom, 104}.
    ASSERT_TRUE(StartPileDrag(table, DragFromTemp, true));
    EXPECT_EQ(table.Drag.DragIndex, 1);
    DropOnHand(table);
    // LastDrawnCard stays -1 because only cards taken from the deck count as draws.
    EXPECT_EQ(table.LastDrawnCard, -1);
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("デッキから１枚を手札に入れました")});
    EXPECT_EQ(Zones().Temp, QList<int>{Kingdom});
}

TEST_F(Drops, ListDragsShowTheCardAndForgetTheIconsShift)
{
    // A trash list drag shows the card in the help panel and leaves last_flag as it was.
    table.Drag.last_flag = true;
    StartListDrag(table, DragFromTrash, 0);
    EXPECT_EQ(table.CardHelp.ShownCard, Flash);
    EXPECT_TRUE(table.Drag.last_flag);

    // A deck list drag clears last_flag, so the drop below takes card 102 at index 1, not a card
    // counted from the bottom.
    StartListDrag(table, DragFromDeck, 1);
    EXPECT_EQ(table.Drag.DragSource, DragFromDeck);
    EXPECT_EQ(table.Drag.DragIndex, 1);
    EXPECT_FALSE(table.Drag.last_flag);
    DropOnTemp(table);
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("デッキから１枚をテンポラリに送りました")});
    EXPECT_EQ(Zones().Temp, (QList<int>{102, Kingdom, 104}));
}

TEST_F(Drops, AHandCardDroppedOnTheHandIsOnlyShown)
{
    // Dropping a hand card back on the hand moves nothing; it only refreshes the card help once
    // and announces nothing.
    Drag(DragFromHand, 1);
    DropOnHand(table);
    EXPECT_EQ(Zones(), kLayout);
    EXPECT_EQ(table.CardHelp.ShownCard, Sword);
    EXPECT_EQ(ui.CardHelpChanges, 1);
    EXPECT_TRUE(ui.Shown.isEmpty());
}

TEST_F(Drops, DropsAZoneDoesNotTakeChangeNothing)
{
    struct Refused {
        DragSourceZone source;
        Target target;
    };
    // Source and target pairs that the handlers refuse, including a drop on the zone the card came
    // from.
    const Refused refused[] = {
        {DragFromHand, Target::Deck},    {DragFromDeck, Target::Deck},     {DragFromDeck, Target::DeckBottom},
        {DragFromEditor, Target::Deck},  {DragFromTrash, Target::Hand},    {DragFromEditor, Target::Hand},
        {DragFromTrash, Target::Temp},   {DragFromTemp, Target::Temp},     {DragFromEditor, Target::Temp},
        {DragFromTrash, Target::Trash},  {DragFromDeck, Target::Trash},    {DragFromTemp, Target::Trash},
        {DragFromEditor, Target::Trash},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(testing::Message() << "source " << r.source << " on the " << TargetName(r.target));
        Drag(r.source, 0);
        Drop(table, r.target);
        EXPECT_EQ(Zones(), kLayout);
    }
    EXPECT_TRUE(ui.Shown.isEmpty());
    EXPECT_TRUE(wire.Writes.isEmpty());
    EXPECT_TRUE(ui.Messages.isEmpty());
    EXPECT_EQ(table.LastDrawnCard, -1);
}

TEST_F(Drops, AStaleIndexMovesNothing)
{
    struct Stale {
        DragSourceZone source;
        int index;
        Target target;
    };
    // Indexes past the end of the source pile, or negative ones; for example the trash holds two
    // cards, so index 2 is stale.
    const Stale stale[] = {
        {DragFromTrash, 2, Target::Deck},  {DragFromTemp, 2, Target::DeckBottom}, {DragFromDeck, 3, Target::Hand},
        {DragFromTemp, 5, Target::Hand},   {DragFromHand, 2, Target::Temp},       {DragFromDeck, 3, Target::Temp},
        {DragFromHand, 1024, Target::Trash}, {DragFromHand, -1, Target::Trash},   {DragFromDeck, -1, Target::Hand},
        {DragFromHand, 2, Target::Hand},
    };
    for (const Stale& s : stale) {
        SCOPED_TRACE(testing::Message() << "source " << s.source << " index " << s.index << " on the "
                                        << TargetName(s.target));
        Drag(s.source, s.index);
        Drop(table, s.target);
        EXPECT_EQ(Zones(), kLayout);
    }
    EXPECT_TRUE(ui.Shown.isEmpty());
    EXPECT_TRUE(wire.Writes.isEmpty());
    EXPECT_EQ(table.LastDrawnCard, -1);
}

TEST_F(Drops, AFullZoneTakesNoMoreCards)
{
    // Fills a pile to PileCapacity so any further card would overflow it.
    const QList<int> full(PileCapacity, 7);
    const ZoneCards fullDeck{full, {Dragon}, {}, {Flash}};
    SetZones(fullDeck);
    Drag(DragFromTrash, 0);
    DropOnDeck(table, true);
    EXPECT_EQ(Zones(), fullDeck);

    const ZoneCards fullTempAndTrash{{1}, {Dragon}, full, full};
    SetZones(fullTempAndTrash);
    Drag(DragFromHand, 0);
    // Both drops are refused, so together with the deck and hand drops there are four
    // PileFullMessage messages.
    DropOnTemp(table);
    DropOnTrash(table);
    EXPECT_EQ(Zones(), fullTempAndTrash);

    const ZoneCards fullHand{{1}, full, {2}, {}};
    SetZones(fullHand);
    Drag(DragFromDeck, 0);
    DropOnHand(table);
    EXPECT_EQ(Zones(), fullHand);

    EXPECT_EQ(ui.Messages, QStringList(4, PileFullMessage));
    EXPECT_TRUE(ui.Shown.isEmpty());
}
