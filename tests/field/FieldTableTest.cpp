/*
 * Exercises the slot table of field cards: compaction, card-number allocation, finding the
 * selected card, lookups by field number and side, applying received attributes, clearing and
 * freeing, and bringing a card to the top. Each test lays cards with the fixture's Lay and reads
 * slots back through FieldTable's indexing. Side -1 marks the own selected card, 0 an own card and
 * 1 the other side's. Lookups that miss compact the table and return InsertSlot, and the scratch
 * slot is left out of every lookup and count. The last test checks the lookups against a plain
 * slot-by-slot scan after thousands of random writes.
 */
#include "field/FieldTable.h"

#include "FieldFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Joins the gtest base with FieldFixture; field is a reference into the fixture's own table, so
// Lay and the functions under test see the same slots.
struct FieldStore : ::testing::Test, FieldFixture {
    FieldTable& field = table.Field;
};

// Every field of a slot in one line, so a failure shows what differs.
std::string Describe(const FieldCard& card)
{
    // The final arg call fills %9 and %10 together from the two comments, so one string compare
    // covers every field of the slot.
    return QStringLiteral("use=%1 no=%2 side=%3 fno=%4 x=%5 y=%6 dmg=%7 x2=%8 text=[%9] tex2=[%10]")
        .arg(int(card.InUse))
        .arg(card.CardNo)
        .arg(card.Side)
        .arg(card.FieldNo)
        .arg(card.X)
        .arg(card.Y)
        .arg(card.Damage)
        .arg(int(card.SpiritDoubled))
        .arg(card.Comment, card.Comment2)
        .toStdString();
}

// The slot a lookup must find, read slot by slot: the lowest in use that holds the number and
// whose card fits; a miss hands back slot 1024.
template <typename Fits>
int ScannedSlot(const FieldTable& field, int fieldNo, Fits fits)
{
    // The reference model for the randomized test. It never changes the table, while the real
    // lookups compact and write InsertSlot when they miss.
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (field[slot].InUse && field[slot].FieldNo == fieldNo && fits(field[slot]))
            return slot;
    return InsertSlot;
}

} // namespace

// Slots 1 and 3 keep their Flash cards once freed, so the test shows that compaction skips stale
// data instead of relying on cleared slots.
TEST_F(FieldStore, CompactionKeepsTheOrderAndClearsOnlyTheOwnSelection)
{
    // [A, free, B (own, selected), free, C (other side)]; the free slots carry stale cards.
    Lay({{0, Dragon, 0, 0}, {1, Flash, 0, 9}, {2, Sword, -1, 1}, {3, Flash, 1, 9}, {4, Kingdom, 1, 0, 200, 210}});
    field[1].InUse = false;
    field[3].InUse = false;
    // Taken before compaction so the moved card can be compared field by field afterwards.
    const FieldCard c = field[4];

    CompactField(field);

    EXPECT_EQ(InUseCount(), 3);
    EXPECT_EQ(field[0].CardNo, Dragon);
    EXPECT_EQ(field[1].CardNo, Sword);
    // The own selected card (-1) comes out as a plain own card (0). Clearing the selection is part
    // of compaction.
    EXPECT_EQ(field[1].Side, 0);
    EXPECT_EQ(Describe(field[2]), Describe(c)) << "the other side's card moves whole, its Side kept";
    // The slots left behind are only marked free: the former C still lies in slot 4.
    FieldCard staleC = c;
    staleC.InUse = false;
    // Compaction copies cards down rather than moving them out: the old slot of C still holds its
    // data, only marked free.
    EXPECT_EQ(Describe(field[4]), Describe(staleC));
    // With no card of side -1 left, the lookup answers with ScratchSlot, its value for no
    // selection.
    EXPECT_EQ(FindSelectedCard(field), ScratchSlot);
}

TEST_F(FieldStore, LowestFreeCardNoCountsOnlyOwnCardsOnTheField)
{
    struct Case {
        const char* what;
        QList<Laid> laid;
        int expected;
    };
    // The second case shows that a selected card (-1) holds its number like an own card (0). The
    // third shows that the other side's number fills no gap. The last shows that the slot position
    // does not matter, only the numbers in use.
    const Case cases[] = {
        {"empty field", {}, 0},
        {"own 0, 1, 3", {{0, Dragon, 0, 0}, {1, Dragon, -1, 1}, {2, Dragon, 0, 3}}, 2},
        {"own 0, 1, 3 and the other side's 2", {{0, Dragon, 0, 0}, {1, Dragon, 0, 1}, {2, Dragon, 0, 3}, {3, Sword, 1, 2}}, 2},
        {"only the other side's 0", {{0, Sword, 1, 0}}, 0},
        {"own 0 in a higher slot", {{7, Sword, 0, 0}}, 1},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.Lay(c.laid);
        EXPECT_EQ(LowestFreeCardNo(f.table.Field), c.expected) << c.what;
    }

    // A freed card gives its number back; a stale number in a free slot takes nothing.
    Lay({{0, Dragon, 0, 0}, {1, Dragon, 0, 1}});
    // Slot 0 still carries FieldNo 0, but free slots are not counted, so 0 is the lowest free
    // number again.
    field[0].InUse = false;
    EXPECT_EQ(LowestFreeCardNo(field), 0);

    // The scratch slot is no card of the field.
    FieldFixture scratch;
    scratch.Lay({{ScratchSlot, Dragon, 0, 0}});
    EXPECT_EQ(LowestFreeCardNo(scratch.table.Field), 0);

    // Every number taken: 1024, the highest.
    FieldFixture full;
    // Slot s gets number InsertSlot - s, so every slot holds a distinct own number.
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        full.Lay({{slot, Dragon, 0, InsertSlot - slot}});
    EXPECT_EQ(LowestFreeCardNo(full.table.Field), 1024);
    // InsertSlot carries number InsertSlot - InsertSlot = 0, so freeing it makes 0 the answer.
    full.table.Field[InsertSlot].InUse = false; // number 0
    EXPECT_EQ(LowestFreeCardNo(full.table.Field), 0);
}

TEST_F(FieldStore, TheSelectedCardIsTheHighestSelectedOwnCard)
{
    EXPECT_EQ(FindSelectedCard(field), ScratchSlot);
    Lay({{5, Dragon, -1, 0}, {7, Sword, 0, 1}, {8, Sword, 1, 2}, {9, Kingdom, -1, 3}});
    // Slots 5 and 9 are both selected; the higher slot wins.
    EXPECT_EQ(FindSelectedCard(field), 9);
    field[9].InUse = false;
    EXPECT_EQ(FindSelectedCard(field), 5);
    field[5].Side = 0;
    EXPECT_EQ(FindSelectedCard(field), ScratchSlot);

    // The scratch slot is never the selection, even when something wrote into it.
    Lay({{ScratchSlot, Dragon, -1, 4}});
    EXPECT_EQ(FindSelectedCard(field), ScratchSlot);
}

TEST_F(FieldStore, LookupsFindTheCardOnTheSideTheLineNames)
{
    // Own 7, the other side's 7, own selected 8, the other side's 8 twice (first one wins).
    const QList<Laid> layout{{0, Dragon, 0, 7}, {1, Sword, 1, 7}, {2, Kingdom, -1, 8}, {3, Flash, 1, 8}, {4, Dawn, 1, 8}};
    struct Case {
        const char* what;
        std::function<int(FieldTable&)> lookup;
        int expected;
    };
    // FindFieldSlot takes the sender's view of the side: 0 or -1 (the sender's own) finds our
    // side-1 card, and 1 finds our card of side 0 or -1. FindFieldSlotExact matches the side as
    // stored, and FindOtherSideSlot matches side 1 only. With duplicates, the lowest slot answers.
    const Case cases[] = {
        {"sender names its own 7 (side 0)", [](FieldTable& f) { return FindFieldSlot(f, 7, 0); }, 1},
        {"sender names its own 7 (side -1)", [](FieldTable& f) { return FindFieldSlot(f, 7, -1); }, 1},
        {"sender names our 7", [](FieldTable& f) { return FindFieldSlot(f, 7, 1); }, 0},
        {"sender names our selected 8", [](FieldTable& f) { return FindFieldSlot(f, 8, 1); }, 2},
        {"sender names its own 8", [](FieldTable& f) { return FindFieldSlot(f, 8, 0); }, 3},
        {"exact side 0", [](FieldTable& f) { return FindFieldSlotExact(f, 7, 0); }, 0},
        {"exact side 1", [](FieldTable& f) { return FindFieldSlotExact(f, 7, 1); }, 1},
        {"exact side -1", [](FieldTable& f) { return FindFieldSlotExact(f, 8, -1); }, 2},
        {"other side 7", [](FieldTable& f) { return FindOtherSideSlot(f, 7); }, 1},
        {"other side 8", [](FieldTable& f) { return FindOtherSideSlot(f, 8); }, 3},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.Lay(layout);
        EXPECT_EQ(c.lookup(f.table.Field), c.expected) << c.what;
        // Unlike a miss, a hit must leave the selected card at slot 2 untouched.
        EXPECT_EQ(f.table.Field[2].Side, -1) << c.what << ": a hit changes nothing";
    }
}

TEST_F(FieldStore, ALookupThatMissesCompactsAndHandsBackSlot1024)
{
    // Own 7 and the other side's 5, with a gap and a selection.
    const QList<Laid> layout{{0, Dragon, -1, 7}, {2, Sword, 1, 5}};
    struct Case {
        const char* what;
        std::function<int(FieldTable&)> lookup;
        int fieldNo;
    };
    const Case cases[] = {
        {"the other side has no 7", [](FieldTable& f) { return FindFieldSlot(f, 7, 0); }, 7},
        {"we have no 5", [](FieldTable& f) { return FindFieldSlot(f, 5, 1); }, 5},
        {"no own 7 with side 0 exactly", [](FieldTable& f) { return FindFieldSlotExact(f, 7, 0); }, 7},
        {"the other side has no 7 (no side)", [](FieldTable& f) { return FindOtherSideSlot(f, 7); }, 7},
        {"nobody has 12", [](FieldTable& f) { return FindOtherSideSlot(f, 12); }, 12},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.Lay(layout);
        // The scratch slot holds the very number searched for on side 1, so a miss proves that it
        // is never consulted.
        f.Lay({{ScratchSlot, Flash, 1, c.fieldNo}});
        FieldTable& field = f.table.Field;
        // A miss returns InsertSlot with FieldNo already written and InUse still false, after
        // compacting: Sword slides from slot 2 to 1, and the selected slot 0 drops to side 0.
        EXPECT_EQ(c.lookup(field), InsertSlot) << c.what;
        EXPECT_EQ(field[InsertSlot].FieldNo, c.fieldNo) << c.what;
        EXPECT_FALSE(field[InsertSlot].InUse) << c.what;
        EXPECT_EQ(field[1].CardNo, Sword) << c.what << ": compacted";
        EXPECT_EQ(field[0].Side, 0) << c.what << ": the selection is cleared";
    }
}

TEST_F(FieldStore, ReceivedAttributesChangeTheirField)
{
    FieldCard start;
    start.InUse = true;
    start.CardNo = Dragon;
    start.Side = 1;
    start.FieldNo = 5;
    start.X = 40;
    start.Y = 50;
    start.Damage = 2;
    start.SpiritDoubled = true;
    start.Comment = QStringLiteral("消耗");
    start.Comment2 = QStringLiteral("能力使用");

    struct Case {
        const char* attribute; // as the line carries it after "(5/-1),", with its CR
        int sideClass;
        std::function<void(FieldCard&)> change;
    };
    // As this table has it: VIEW,-1 sets FieldNo to the passed number and clears both comments,
    // and it sets Side to 0 only for side class 0. Any other VIEW value frees the slot. X and Y
    // round halves to even (150.5 to 150, 151.5 to 152) and clamp at ±1048576. TEXT keeps
    // everything after the first comma. Unparsable numbers read as 0. X2,-1 shows no change
    // because start is already doubled. CTL and unknown keys change nothing.
    const Case cases[] = {
        {"VIEW,-1\r", 1, [](FieldCard& c) { c.FieldNo = 9, c.Comment.clear(), c.Comment2.clear(); }},
        {"VIEW,-1\r", 0, [](FieldCard& c) { c.Side = 0, c.FieldNo = 9, c.Comment.clear(), c.Comment2.clear(); }},
        {"VIEW,0\r", 1, [](FieldCard& c) { c.InUse = false, c.Side = 0, c.FieldNo = -1; }},
        {"VIEW,x\r", 1, [](FieldCard& c) { c.InUse = false, c.Side = 0, c.FieldNo = -1; }},
        {"NO,9999\r", 1, [](FieldCard& c) { c.CardNo = 9999; }},
        {"NO,-2\r", 1, [](FieldCard& c) { c.CardNo = -2; }},
        {"X,150.5\r", 1, [](FieldCard& c) { c.X = 150; }},
        {"X,151.5\r", 1, [](FieldCard& c) { c.X = 152; }},
        {"X,-16\r", 1, [](FieldCard& c) { c.X = -16; }},
        {"Y,90.5\r", 1, [](FieldCard& c) { c.Y = 90; }},
        {"Y,1000\r", 1, [](FieldCard& c) { c.Y = 1000; }},
        // Positions stay where adding a card's size cannot overflow.
        {"X,1048576\r", 1, [](FieldCard& c) { c.X = 1048576; }},
        {"X,1048577\r", 1, [](FieldCard& c) { c.X = 1048576; }},
        {"X,2147483647\r", 1, [](FieldCard& c) { c.X = 1048576; }},
        {"Y,-2147483648\r", 1, [](FieldCard& c) { c.Y = -1048576; }},
        {"Y,2147483648\r", 1, [](FieldCard&) {}},
        {"TEXT,使用済\r", 1, [](FieldCard& c) { c.Comment = QStringLiteral("使用済"); }},
        {"TEXT,a,b\r", 1, [](FieldCard& c) { c.Comment = QStringLiteral("a,b"); }},
        {"TEXT,\r", 1, [](FieldCard& c) { c.Comment.clear(); }},
        {"TEX2,能力\r", 1, [](FieldCard& c) { c.Comment2 = QStringLiteral("能力"); }},
        {"TEX2,\r", 1, [](FieldCard& c) { c.Comment2.clear(); }},
        {"DMG,7\r", 1, [](FieldCard& c) { c.Damage = 7; }},
        {"DMG,0\r", 1, [](FieldCard& c) { c.Damage = 0; }},
        {"X2,0\r", 1, [](FieldCard& c) { c.SpiritDoubled = false; }},
        {"X2,-1\r", 1, [](FieldCard&) {}},
        {"CTL,0\r", 1, [](FieldCard&) {}},
        {"ZZZ,3\r", 1, [](FieldCard&) {}},
        {"X,abc\r", 1, [](FieldCard& c) { c.X = 0; }},
        {"Y,\r", 1, [](FieldCard& c) { c.Y = 0; }},
        {"DMG,?\r", 1, [](FieldCard& c) { c.Damage = 0; }},
        {"NO,zz\r", 1, [](FieldCard& c) { c.CardNo = 0; }},
        {"X2,no\r", 1, [](FieldCard& c) { c.SpiritDoubled = false; }},
    };
    for (const Case& c : cases) {
        const QString attribute = QString::fromUtf8(c.attribute);
        SCOPED_TRACE(attribute.toStdString());
        // Each case starts slot 3 from the same card, so one case's change cannot leak into the
        // next.
        field[3] = start;
        FieldCard expected = start;
        c.change(expected);
        ApplyFieldAttribute(field, 3, 9, c.sideClass, attribute);
        EXPECT_EQ(Describe(field[3]), Describe(expected));
    }

    // "X2" with any value but 0 doubles; "VIEW" makes a free slot a card of the given side.
    field[3] = start;
    // Cleared first, because start already has SpiritDoubled set and the change would not show
    // otherwise.
    field[3].SpiritDoubled = false;
    ApplyFieldAttribute(field, 3, 5, 1, u"X2,2\r");
    EXPECT_TRUE(field[3].SpiritDoubled);
    field[3].InUse = false;
    // VIEW on a free slot brings it into use with the number passed in, 6 here.
    ApplyFieldAttribute(field, 3, 6, 1, u"VIEW,-1\r");
    EXPECT_TRUE(field[3].InUse);
    EXPECT_EQ(field[3].FieldNo, 6);
}

TEST_F(FieldStore, ACommentLineFromThePeerSetsItsCard)
{
    // ">FLD,3(5/-1),TEXT,消耗" + CR LF: the receiver splits at the LF and finds the other side's 5.
    Lay({{0, Dragon, 0, 5}, {1, Sword, 1, 5}});
    // Side -1 is the sender's own card, so the lookup lands on our side-1 card at slot 1, not the
    // own 5 at slot 0.
    const int slot = FindFieldSlot(field, 5, -1);
    ASSERT_EQ(slot, 1);
    ApplyFieldAttribute(field, slot, 5, 1, u"TEXT,消耗\r");
    EXPECT_EQ(field[1].Comment, QStringLiteral("消耗"));
    EXPECT_TRUE(field[0].Comment.isEmpty());
    ApplyFieldAttribute(field, slot, 5, 1, u"TEXT,\r");
    EXPECT_TRUE(field[1].Comment.isEmpty());
}

TEST_F(FieldStore, WholeTableLines)
{
    Lay({{0, Dragon, 0, 0, 100, 100, QStringLiteral("使用済")},
         {1, Sword, 1, 0, 100, 100, QStringLiteral("使用済")},
         {2, Kingdom, -1, 1, 100, 100, QStringLiteral("消耗")},
         {3, Flash, 1, 1, 100, 100, QStringLiteral("使用済み")},
         {InsertSlot, Hill, 1, 2, 100, 100, QStringLiteral("使用済")}});

    // Only comments equal to 使用済 are cleared, on either side and in InsertSlot too. 使用済み, which
    // only starts with it, stays.
    ClearUsedComments(field);
    EXPECT_TRUE(field[0].Comment.isEmpty());
    EXPECT_TRUE(field[1].Comment.isEmpty());
    EXPECT_TRUE(field[InsertSlot].Comment.isEmpty());
    EXPECT_EQ(field[2].Comment, QStringLiteral("消耗"));
    EXPECT_EQ(field[3].Comment, QStringLiteral("使用済み"));

    FreeAllSlots(field);
    EXPECT_EQ(InUseCount(), 0);
    EXPECT_EQ(FindSelectedCard(field), ScratchSlot);
    EXPECT_EQ(LowestFreeCardNo(field), 0);
}

TEST_F(FieldStore, TheOtherSidesCardIsBroughtToTheTopKeepingTheOthersInOrder)
{
    // A full table; slot 3 holds the other side's 4, and an own 4 lies below it.
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        Lay({{slot, slot, 0, slot + 100}});
    // Slot 1 gets an own 4 and slot 3 the other side's 4, so only the side-1 card qualifies.
    Lay({{1, 1, 0, 4}, {3, 3, 1, 4}});

    BringOtherSideCardToTop(field, 4);

    // The card from slot 3 ends at InsertSlot. Slots above 3 shift down by one, so slot s now
    // holds card s + 1, while slots 1 and 2 stay put.
    EXPECT_EQ(field[InsertSlot].CardNo, 3);
    EXPECT_EQ(field[InsertSlot].Side, 1);
    EXPECT_EQ(field[1].CardNo, 1);
    EXPECT_EQ(field[2].CardNo, 2);
    for (int slot = 3; slot < InsertSlot; ++slot)
        ASSERT_EQ(field[slot].CardNo, slot + 1) << "slot " << slot;
    EXPECT_EQ(InUseCount(), FieldSlots);

    // Naming a card that is not there moves nothing but the gaps away.
    FieldFixture sparse;
    sparse.Lay({{0, Dragon, 0, 4}, {5, Sword, 1, 2}});
    // The only 4 here is our own, so nothing rises, but the gap still closes: Sword moves from
    // slot 5 to 1.
    BringOtherSideCardToTop(sparse.table.Field, 4);
    EXPECT_EQ(sparse.table.Field[0].CardNo, Dragon);
    EXPECT_EQ(sparse.table.Field[1].CardNo, Sword);
    EXPECT_EQ(sparse.InUseCount(), 2);
}

TEST_F(FieldStore, TheScratchSlotIsNeverFoundOrCounted)
{
    Lay({{ScratchSlot, Dragon, 1, 3}});
    EXPECT_EQ(FindOtherSideSlot(field, 3), InsertSlot);
    EXPECT_EQ(FindFieldSlot(field, 3, 0), InsertSlot);
    EXPECT_EQ(FindFieldSlotExact(field, 3, 1), InsertSlot);
    // Switched to side 0 so the side-1 FindFieldSlot lookup below would match it if the scratch
    // slot were searched.
    field[ScratchSlot].Side = 0;
    EXPECT_EQ(FindFieldSlot(field, 3, 1), InsertSlot);
    EXPECT_EQ(LowestFreeCardNo(field), 0);
    CompactField(field);
    EXPECT_EQ(InUseCount(), 0);
}

TEST_F(FieldStore, LookupsAnswerAsAScanOfEverySlotWhateverWasWritten)
{
    // Few numbers, so that slots share them, and numbers no field gives out.
    const int numbers[] = {0, 1, 2, 3, 1023, 1024, 1025, -1, -32768, 32767};
    // A fixed seed keeps every run, and any failure, reproducible.
    std::mt19937 random(22);
    const auto any = [&random](int count) { return int(random() % unsigned(count)); };
    const auto number = [&] { return numbers[any(std::size(numbers))]; };
    const auto slot = [&] { return any(FieldSlots); };
    // About two writes in three leave the slot in use, with a side of -1, 0 or 1.
    const auto write = [&](FieldTable& f) {
        FieldCard& card = f[slot()];
        card.InUse = any(3) != 0;
        card.FieldNo = std::int16_t(number());
        card.Side = std::int16_t(any(3) - 1);
    };
    struct Step {
        const char* what;
        std::function<void(FieldTable&)> run;
        int weight;
    };
    const Step steps[] = {
        {"one slot written", write, 40},
        {"a slot copied over another", [&](FieldTable& f) { f[slot()] = f[slot()]; }, 10},
        {"a slot reset", [&](FieldTable& f) { f.ResetSlot(slot()); }, 3},
        {"many slots written", [&](FieldTable& f) { for (int i = any(300); i >= 0; --i) write(f); }, 3},
        {"a card written through a kept reference", [&](FieldTable& f) {
             // The reference is taken before another slot is written and used afterwards, so
             // lookups must see changes made through a reference obtained earlier.
             FieldCard& card = f[slot()];
             card.FieldNo = std::int16_t(number());
             f[slot()].InUse = true;
             card.InUse = true;
         }, 5},
        {"compacted", [](FieldTable& f) { CompactField(f); }, 2},
        {"a card moved to the top", [&](FieldTable& f) { MoveToTop(f, slot()); }, 5},
        {"all freed", [](FieldTable& f) { FreeAllSlots(f); }, 1},
        {"reset", [](FieldTable& f) { f.Reset(); }, 1},
        {"copied", [](FieldTable& f) { f = FieldTable(f); }, 2},
    };
    int total = 0;
    for (const Step& step : steps)
        total += step.weight;
    for (int run = 0; run < 20000; ++run) {
        // Weighted pick: weights are subtracted until the rest falls inside one step. With 45, the
        // write step (40) leaves 5, which falls inside the copy step (10).
        int pick = any(total);
        const Step* step = steps;
        while (pick >= step->weight)
            pick -= (step++)->weight;
        step->run(field);
        // One number in eight lies in -35000..34999, beyond what the int16 FieldNo can hold, so
        // such a lookup should find nothing.
        const int fieldNo = any(8) == 0 ? any(70000) - 35000 : number();
        // Side 2, outside the stored range, counts as a positive side in the FindFieldSlot scan.
        const int side = any(4) - 1;
        int expected = 0;
        int found = 0;
        switch (any(3)) {
        case 0:
            // The expected slot is scanned before the lookup runs, because a missing lookup
            // compacts the table and writes InsertSlot.
            expected = ScannedSlot(field, fieldNo, [](const FieldCard& c) { return c.Side > 0; });
            found = FindOtherSideSlot(field, fieldNo);
            break;
        case 1:
            expected = ScannedSlot(field, fieldNo, [side](const FieldCard& c) { return c.Side == side; });
            found = FindFieldSlotExact(field, fieldNo, side);
            break;
        default:
            expected = ScannedSlot(field, fieldNo, [side](const FieldCard& c) { return side <= 0 ? c.Side > 0 : c.Side <= 0; });
            found = FindFieldSlot(field, fieldNo, side);
        }
        // ASSERT stops at the first divergence, naming the step and run that led to it.
        ASSERT_EQ(found, expected) << "after " << step->what << ", run " << run;
    }
}
