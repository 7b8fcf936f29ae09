/*
 * Tests the pointer handling of the field: hit testing, tool tips, dropping hand and pile cards
 * onto the field, moving field cards, double clicks and right-click selection. A drop first fills
 * table.Drag with source zone, index and last_flag, or takes them from BeginFieldDrag, then calls
 * DropOnField, which returns whether anything happened. The tests compare the host lines against
 * the helpers below, the card in InsertSlot, the zones and the log. In every expected line the
 * prefix is the slot, followed by the field number in parentheses. The tests expect a placed or
 * moved card to land in InsertSlot as the selected own card.
 */
#include "field/FieldPointer.h"

#include "FieldFixture.h"

#include <QPointF>
#include <gtest/gtest.h>

namespace {

// Adds Drag() to FieldFixture; tests that need differently set-up tables build further
// FieldFixture objects in their body.
struct FieldPointer : ::testing::Test, FieldFixture {
    // Sets up a drag from a zone as a mouse press would: index is the position within that zone,
    // and lastFlag marks a drag taken from the pile's end.
    void Drag(DragSourceZone source, int index, bool lastFlag = false)
    {
        table.Drag.DragSource = source;
        table.Drag.DragIndex = std::int16_t(index);
        table.Drag.last_flag = lastFlag;
    }
};

// The nine lines of a card put on the field from a zone, in the order that zone sends them.
QStringList HandLines(int fieldNo, const QString& no, const QString& x, const QString& y, const QString& text)
{
    // 1024 is the InsertSlot prefix. A hand card sends DMG, TEX2, X2 and CTL before TEXT, so its
    // exhausted comment comes last.
    const QString head = QStringLiteral(">FLD,1024(%1),").arg(fieldNo);
    return {head + QStringLiteral("VIEW,-1"), head + QStringLiteral("NO,") + no, head + QStringLiteral("X,") + x,
            head + QStringLiteral("Y,") + y, head + QStringLiteral("DMG,0"), head + QStringLiteral("TEX2,"),
            head + QStringLiteral("X2,0"), head + QStringLiteral("CTL,0"), head + QStringLiteral("TEXT,") + text};
}

QStringList PileLines(int fieldNo, const QString& no, const QString& x, const QString& y)
{
    // Pile cards send the same nine fields in a different order, with TEXT straight after Y and
    // always empty.
    const QString head = QStringLiteral(">FLD,1024(%1),").arg(fieldNo);
    return {head + QStringLiteral("VIEW,-1"), head + QStringLiteral("NO,") + no, head + QStringLiteral("X,") + x,
            head + QStringLiteral("Y,") + y, head + QStringLiteral("TEXT,"), head + QStringLiteral("TEX2,"),
            head + QStringLiteral("DMG,0"), head + QStringLiteral("X2,0"), head + QStringLiteral("CTL,0")};
}

QStringList WithCompaction(QStringList lines)
{
    // Every drop from a zone is preceded by >LASTF, which goes with the compaction that deselects
    // the field before the new card is inserted.
    lines.prepend(QStringLiteral(">LASTF"));
    return lines;
}

} // namespace

TEST_F(FieldPointer, TheHitTestFindsTheTopmostCardStrictlyInside)
{
    // Card 0 spans 100 < x < 157, 100 < y < 165; card 1 lies over it from (120, 110).
    Lay({{0, Dragon, 0, 0, 100, 100}, {1, Sword, 1, 1, 120, 110}, {2, Kingdom, 0, 2, 100, 100}});
    // Slot 2 lies exactly over card 0 in a higher slot, but as a free slot it must never win the
    // hit test.
    table.Field[2].InUse = false;
    struct Case {
        QPointF point;
        int slot;
    };
    // (130, 130) is inside both cards, so the higher slot 1 wins; (120, 130) is on card 1's left
    // edge, so card 0 is found; (100, 130) on card 0's edge misses.
    const Case cases[] = {
        {{101, 101}, 0},    {{100, 130}, -1},    {{156.5, 105}, 0}, {{157, 105}, -1}, {{130, 100}, -1},
        {{130, 164.9}, 1},  {{110, 165}, -1},    {{130, 130}, 1},   {{176.9, 174.9}, 1}, {{177, 150}, -1},
        {{120, 130}, 0},    {{300, 300}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldHitTest(table, c.point), c.slot) << c.point.x() << ", " << c.point.y();

    // Small view: (150, 150) is drawn at (100, 100), 38 × 43⅓, not rounded for the test.
    FieldFixture small;
    // The small view scales by 2/3: 150 → 100, 57 → 38 and 65 → 43.33, so y = 143.3 is inside and
    // 143.34 is not, and the stored corner (151, 151) lies outside the drawn card.
    small.table.View.SmallCards = true;
    small.Lay({{0, Dragon, 0, 0, 150, 150}});
    const Case smallCases[] = {
        {{100.5, 120}, 0}, {{100, 120}, -1}, {{137.9, 120}, 0}, {{138, 120}, -1},
        {{120, 143.3}, 0}, {{120, 143.34}, -1}, {{151, 151}, -1}, {{120, 100}, -1},
    };
    for (const Case& c : smallCases)
        EXPECT_EQ(FieldHitTest(small.table, c.point), c.slot) << "small view " << c.point.x() << ", " << c.point.y();

    FieldFixture empty;
    // An empty field has nothing to hit and returns -1.
    EXPECT_EQ(FieldHitTest(empty.table, {120, 120}), -1);
}

TEST_F(FieldPointer, ToolTipsNameTheCardAndShowTheSpiritOfCharacters)
{
    struct Case {
        int cardNo;
        int damage;
        bool doubled;
        QString tip;
    };
    // Characters, tags and face-down cards show a spirit. It is cut to a whole number before
    // doubling: 2.5 shows 2, doubled 4. Face-down placeholders show 0, and damage above 0 adds a
    // DMG suffix. Other cards show only their name, whatever their damage or doubling.
    const Case cases[] = {
        {Dragon, 0, false, QStringLiteral("赤い竜：気力2")},
        {Dragon, 2, true, QStringLiteral("赤い竜：気力4(DMG2)")},
        {Guard, 0, true, QStringLiteral("影の衛兵：気力24")},
        {Halfway, 0, false, QStringLiteral("半端者：気力2")},
        {Halfway, 0, true, QStringLiteral("半端者：気力4")},
        {GhostCard, 1, false, QStringLiteral("ゴースト：気力1(DMG1)")},
        {DragonDown, 0, false, QStringLiteral("裏のカード：気力0")},
        {UnknownFaceDown, 0, false, QStringLiteral("裏のカード：気力0")},
        {Sword, 3, true, QStringLiteral("魔法の小剣")},
        {Kingdom, 0, false, QStringLiteral("はるかなる草原の王国")},
        {Hill, 0, false, QStringLiteral("決戦の丘")},
    };
    for (const Case& c : cases) {
        // Slot 5 is relaid for each case; Lay overwrites every field, so nothing from the previous
        // case remains.
        Lay({{5, c.cardNo, 1, 0, 100, 100, {}, {}, c.damage, c.doubled}});
        EXPECT_EQ(FieldToolTip(table, 5), c.tip);
    }
    // A miss gives -1, whose tip is empty.
    EXPECT_EQ(FieldToolTip(table, FieldHitTest(table, {10, 10})), QString());

    // The largest spirit a card file gives, doubled.
    table.Cards.Cards[Guard].Spirit = QStringLiteral("32767");
    Lay({{5, Guard, 1, 0, 100, 100, {}, {}, 0, true}});
    EXPECT_EQ(FieldToolTip(table, 5), QStringLiteral("影の衛兵：気力65534"));
}

TEST_F(FieldPointer, AHandCardDroppedOnTheFieldIsSentLineByLine)
{
    Lay({{0, Sword, -1, 0}});
    SetZones({{}, {Dragon, Guard}, {}, {}});
    Drag(DragFromHand, 0);

    // Own number 0 is taken, so the card gets field number 1 and goes to InsertSlot at the drop
    // point.
    ASSERT_TRUE(DropOnField(table, {100, 60}, false, false));

    QByteArray expected;
    for (const QByteArray& line : Wire(WithCompaction(HandLines(1, QStringLiteral("12"), QStringLiteral("100"),
                                                                 QStringLiteral("60"), QString()))))
        expected += line;
    // After the field lines come a log line, starting with a space and the player's name, and a
    // DATA line; Sent() filters both out, so this test compares the raw bytes instead.
    expected += Cp932(QStringLiteral(" <太郎:手札から[赤い竜]を場に出しました\r\n>DATA, 1,0,0,529,405,0\r\n"));
    EXPECT_EQ(wire.ToHost, expected);

    const FieldCard& card = table.Field[InsertSlot];
    EXPECT_TRUE(card.InUse);
    EXPECT_EQ(card.CardNo, Dragon);
    EXPECT_EQ(card.FieldNo, 1);
    EXPECT_EQ(card.Side, -1);
    EXPECT_EQ(QPoint(card.X, card.Y), QPoint(100, 60));
    EXPECT_TRUE(card.Comment.isEmpty());
    EXPECT_EQ(FindSelectedCard(table.Field), InsertSlot);
    EXPECT_EQ(table.Field[0].Side, 0) << "the compaction before it deselects";
    // The dropped card is removed from the hand by its index.
    EXPECT_EQ(Zones().Hand, QList<int>{Guard});
    EXPECT_EQ(ui.FieldRepaints, 1);
}

TEST_F(FieldPointer, TheHandDecidesFaceAndReadinessByKeysAndCardNumber)
{
    struct Case {
        const char* what;
        int card;
        bool ctrl;
        bool shift;
        QString no;
        int stored;
        QString comment;
        QString log;
    };
    const QString exhausted = QStringLiteral("消耗");
    // Shift exhausts a character, and tags and field cards come down exhausted even without keys.
    // Ctrl puts the card face down: 9999 is sent instead of its number, FaceDownBase + card is
    // stored, it is exhausted, and the log hides its name.
    const Case cases[] = {
        {"character", Dragon, false, false, QStringLiteral("12"), Dragon, {}, QStringLiteral("手札から[赤い竜]を場に出しました")},
        {"character with Shift", Dragon, false, true, QStringLiteral("12"), Dragon, exhausted,
         QStringLiteral("手札から[赤い竜]を場に出しました")},
        {"tag", Guard, false, false, QStringLiteral("300"), Guard, exhausted, QStringLiteral("手札から[影の衛兵]を場に出しました")},
        {"field card", Kingdom, false, false, QStringLiteral("456"), Kingdom, exhausted,
         QStringLiteral("手札から[はるかなる草原の王国]を場に出しました")},
        {"character with Ctrl", Dragon, true, false, QStringLiteral("9999"), DragonDown, exhausted,
         QStringLiteral("手札からカードを裏のまま場に出しました")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        // The other side's 0 does not count as taken but the own 0 does, so every new card gets
        // number 1.
        f.Lay({{0, Sword, 1, 0}, {1, Sword, 0, 0}});
        // The hand is {Flash, card} and index 1 is dragged, so only the dragged card may leave and
        // Flash must remain.
        f.SetZones({{}, {Flash, c.card}, {}, {}});
        f.table.Drag.DragSource = DragFromHand;
        f.table.Drag.DragIndex = 1;
        ASSERT_TRUE(DropOnField(f.table, {40, 50}, c.ctrl, c.shift));
        EXPECT_EQ(f.Sent(), Wire(WithCompaction(HandLines(1, c.no, QStringLiteral("40"), QStringLiteral("50"), c.comment))));
        EXPECT_EQ(f.table.Field[InsertSlot].CardNo, c.stored);
        EXPECT_EQ(f.table.Field[InsertSlot].Comment, c.comment);
        EXPECT_EQ(f.Announced(), QStringList{c.log});
        EXPECT_EQ(f.Zones().Hand, QList<int>{Flash});
    }
}

TEST_F(FieldPointer, ANewCardTakesTheLowestFreeNumber)
{
    // The slot the new card goes into must not count as taken while its number is looked up,
    // or number 0 would never be handed out.
    struct Case {
        const char* what;
        QList<Laid> laid;
        int fieldNo;
    };
    // The lowest number no own card uses: other side's numbers are ignored, and a gap is filled,
    // as 0, 1, 3 taken gives 2.
    const Case cases[] = {
        {"empty field", {}, 0},
        {"own card 1 only", {{0, Sword, 0, 1}}, 0},
        {"only the other side's 0", {{0, Sword, 1, 0}}, 0},
        {"own 0, 1 and 3", {{0, Sword, 0, 0}, {1, Sword, 0, 1}, {2, Sword, -1, 3}}, 2},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.Lay(c.laid);
        f.SetZones({{}, {Dragon}, {}, {}});
        f.table.Drag.DragSource = DragFromHand;
        f.table.Drag.DragIndex = 0;
        ASSERT_TRUE(DropOnField(f.table, {40, 50}, false, false));
        EXPECT_EQ(f.table.Field[InsertSlot].FieldNo, c.fieldNo) << c.what;
        ASSERT_FALSE(f.Sent().size() < 2);
        // Sent()[1] is the VIEW line right after >LASTF.
        EXPECT_EQ(f.Sent()[1], Cp932(QStringLiteral(">FLD,1024(%1),VIEW,-1\r\n").arg(c.fieldNo))) << c.what;
    }
}

TEST_F(FieldPointer, PileCardsDroppedOnTheFieldAreSentAndAnnouncedBySource)
{
    const ZoneCards zones{{Dragon, Sword, Kingdom}, {}, {Flash, Guard, Dragon}, {Flash, Sword}};
    struct Case {
        const char* what;
        DragSourceZone source;
        int index;
        bool lastFlag;
        bool ctrl;
        QString no;
        int stored;
        QString log;
        ZoneCards after;
    };
    const Case cases[] = {
        {"trash", DragFromTrash, 1, false, false, QStringLiteral("34"), Sword, QStringLiteral("ごみ箱から[魔法の小剣]を場に出しました"),
         {{Dragon, Sword, Kingdom}, {}, {Flash, Guard, Dragon}, {Flash}}},
        {"trash with Ctrl stays face up", DragFromTrash, 0, false, true, QStringLiteral("600"), Flash,
         QStringLiteral("ごみ箱から[閃光]を場に出しました"), {{Dragon, Sword, Kingdom}, {}, {Flash, Guard, Dragon}, {Sword}}},
        {"deck top", DragFromDeck, 0, false, false, QStringLiteral("12"), Dragon, QStringLiteral("デッキから[赤い竜]を場に出しました"),
         {{Sword, Kingdom}, {}, {Flash, Guard, Dragon}, {Flash, Sword}}},
        {"deck bottom by the icon", DragFromDeck, 2, true, false, QStringLiteral("456"), Kingdom,
         QStringLiteral("デッキの最後から[はるかなる草原の王国]を場に出しました"), {{Dragon, Sword}, {}, {Flash, Guard, Dragon}, {Flash, Sword}}},
        {"deck viewer line", DragFromDeck, 1, false, false, QStringLiteral("34"), Sword, QStringLiteral("デッキから[魔法の小剣]を場に出しました"),
         {{Dragon, Kingdom}, {}, {Flash, Guard, Dragon}, {Flash, Sword}}},
        {"deck top face down", DragFromDeck, 0, false, true, QStringLiteral("9999"), DragonDown,
         QStringLiteral("デッキからカードを裏のまま場に出しました"), {{Sword, Kingdom}, {}, {Flash, Guard, Dragon}, {Flash, Sword}}},
        {"deck bottom face down", DragFromDeck, 2, true, true, QStringLiteral("9999"), FaceDownBase + Kingdom,
         QStringLiteral("デッキの最後からカードを裏のまま場に出しました"), {{Dragon, Sword}, {}, {Flash, Guard, Dragon}, {Flash, Sword}}},
        {"deck viewer line face down", DragFromDeck, 1, false, true, QStringLiteral("9999"), FaceDownBase + Sword,
         QStringLiteral("デッキの最後からカードを裏のまま場に出しました"), {{Dragon, Kingdom}, {}, {Flash, Guard, Dragon}, {Flash, Sword}}},
        {"temporary top", DragFromTemp, 0, false, false, QStringLiteral("600"), Flash, QStringLiteral("テンポラリから[閃光]を場に出しました"),
         {{Dragon, Sword, Kingdom}, {}, {Guard, Dragon}, {Flash, Sword}}},
        {"temporary bottom by the icon", DragFromTemp, 2, true, false, QStringLiteral("12"), Dragon,
         QStringLiteral("テンポラリの最後から[赤い竜]を場に出しました"), {{Dragon, Sword, Kingdom}, {}, {Flash, Guard}, {Flash, Sword}}},
        {"temporary top face down", DragFromTemp, 0, false, true, QStringLiteral("9999"), FaceDownBase + Flash,
         QStringLiteral("テンポラリからカードを裏のまま場に出しました"), {{Dragon, Sword, Kingdom}, {}, {Guard, Dragon}, {Flash, Sword}}},
        {"temporary line face down", DragFromTemp, 1, false, true, QStringLiteral("9999"), FaceDownBase + Guard,
         QStringLiteral("テンポラリの最後からカードを裏のまま場に出しました"), {{Dragon, Sword, Kingdom}, {}, {Flash, Dragon}, {Flash, Sword}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        f.Lay({{0, Sword, 0, 0}});
        f.SetZones(zones);
        f.table.Drag.DragSource = c.source;
        f.table.Drag.DragIndex = std::int16_t(c.index);
        f.table.Drag.last_flag = c.lastFlag;
        // Shift is passed as false; pile drops leave the comment empty either way.
        ASSERT_TRUE(DropOnField(f.table, {200, 150}, c.ctrl, false));
        EXPECT_EQ(f.Sent(), Wire(WithCompaction(PileLines(1, c.no, QStringLiteral("200"), QStringLiteral("150")))));
        const FieldCard& card = f.table.Field[InsertSlot];
        EXPECT_EQ(card.CardNo, c.stored);
        EXPECT_TRUE(card.Comment.isEmpty()) << "only the hand exhausts";
        EXPECT_EQ(card.Side, -1);
        EXPECT_EQ(f.Announced(), QStringList{c.log});
        EXPECT_EQ(f.Zones(), c.after);
    }
}

TEST_F(FieldPointer, TheGridCutsToMultiplesOfEightAfterTheGrabOffset)
{
    // With the grid on, the new corner is the drop point minus the grab offset, cut towards zero
    // to a multiple of 8.
    table.View.Grid = true;
    Lay({{0, Dragon, 0, 3, 200, 100}, {1, Sword, 1, 3, 300, 100}, {2, Flash, 0, 0, 400, 300}});
    // Grabbed 10 pixels right of the left edge and 5 below the top, dropped at (30, 50).
    BeginFieldDrag(table, 0, {210, 105});
    EXPECT_EQ(table.Drag.DragSource, DragFromField);
    EXPECT_EQ(table.Drag.DragIndex, 3);
    ASSERT_TRUE(DropOnField(table, {30, 50}, false, false));
    // A move sends only X, Y and SEL, named by the card's slot before the move; the other side's 3
    // is not touched.
    EXPECT_EQ(Sent(), Wire({QStringLiteral(">FLD,0(3),X,16"), QStringLiteral(">FLD,0(3),Y,40"), QStringLiteral(">SEL,0(3)")}));
    EXPECT_EQ(QPoint(table.Field[InsertSlot].X, table.Field[InsertSlot].Y), QPoint(16, 40));

    // Cut towards zero: 5 - 10 = -5 lands on 0, not on -8.
    wire.Clear();
    // The moved card now lies in InsertSlot at (16, 40), and a press at (26, 45) gives the same
    // (10, 5) offset.
    BeginFieldDrag(table, InsertSlot, {26, 45});
    ASSERT_TRUE(DropOnField(table, {5, 2}, false, false));
    EXPECT_EQ(Sent(), Wire({QStringLiteral(">FLD,1024(3),X,0"), QStringLiteral(">FLD,1024(3),Y,0"), QStringLiteral(">SEL,1024(3)")}));

    // A pile's card is placed by its corner: the last grab offset plays no part.
    wire.Clear();
    // The hand card lands at (30, 55) cut to (24, 48); it gets field number 1, the lowest free own
    // number beside 0 and 3.
    SetZones({{}, {Dragon}, {}, {}});
    Drag(DragFromHand, 0);
    ASSERT_TRUE(DropOnField(table, {30, 55}, false, false));
    // Sent() begins with >LASTF, VIEW and NO, so X and Y are its fourth and fifth lines.
    EXPECT_EQ(Sent().mid(3, 2), Wire({QStringLiteral(">FLD,1024(1),X,24"), QStringLiteral(">FLD,1024(1),Y,48")}));
}

TEST_F(FieldPointer, SmallViewDropsAreScaledToFullSize)
{
    struct Case {
        QPointF point;
        QString x;
        QString y;
        QPoint stored;
    };
    // Small-view points are multiplied by 3/2: (101, 61) becomes (151.5, 91.5), sent with the
    // fraction but stored rounded to (152, 92).
    const Case cases[] = {
        {{100, 60}, QStringLiteral("150"), QStringLiteral("90"), {150, 90}},
        {{101, 61}, QStringLiteral("151.5"), QStringLiteral("91.5"), {152, 92}},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.table.View.SmallCards = true;
        f.Lay({{0, Sword, 0, 0}});
        f.SetZones({{}, {Dragon}, {}, {}});
        f.table.Drag.DragSource = DragFromHand;
        f.table.Drag.DragIndex = 0;
        ASSERT_TRUE(DropOnField(f.table, c.point, false, false));
        EXPECT_EQ(f.Sent().mid(3, 2), Wire({QStringLiteral(">FLD,1024(1),X,") + c.x, QStringLiteral(">FLD,1024(1),Y,") + c.y}));
        EXPECT_EQ(QPoint(f.table.Field[InsertSlot].X, f.table.Field[InsertSlot].Y), c.stored);
    }

    // A card grabbed in the small view keeps its grab point: (60, 40) drawn, pressed at (70, 50).
    FieldFixture f;
    f.table.View.SmallCards = true;
    // Stored at (90, 60), the card is drawn at (60, 40); the press at (70, 50) is 10 drawn pixels
    // in, which is 15 at full size.
    f.Lay({{0, Dragon, 0, 2, 90, 60}});
    BeginFieldDrag(f.table, 0, {70, 50});
    EXPECT_EQ(f.table.GrabOffset, QPoint(15, 15));
    // (110, 90) × 3/2 = (165, 135), and subtracting (15, 15) gives (150, 120).
    ASSERT_TRUE(DropOnField(f.table, {110, 90}, false, false));
    EXPECT_EQ(f.Sent(), Wire({QStringLiteral(">FLD,0(2),X,150"), QStringLiteral(">FLD,0(2),Y,120"), QStringLiteral(">SEL,0(2)")}));
}

TEST_F(FieldPointer, AMovedCardGoesOnTopAsTheOnlySelectedOwnCard)
{
    Lay({{0, Dragon, 0, 3, 100, 100}, {1, Sword, 1, 3, 110, 100}, {2, Kingdom, -1, 5}, {3, Flash, 0, 6}});
    // Grabbed 5 pixels in and dropped at (305, 205), the corner becomes (300, 200).
    BeginFieldDrag(table, 0, {105, 105});
    ASSERT_TRUE(DropOnField(table, {305, 205}, false, false));

    EXPECT_EQ(Sent(), Wire({QStringLiteral(">FLD,0(3),X,300"), QStringLiteral(">FLD,0(3),Y,200"), QStringLiteral(">SEL,0(3)")}));
    EXPECT_TRUE(Announced().isEmpty());
    const FieldTable& field = table.Field;
    // The cards above slot 0 each move down one slot, Kingdom loses its selection, and the moved
    // card becomes the only selected own card, in InsertSlot with its field number kept.
    EXPECT_EQ(field[0].CardNo, Sword);
    EXPECT_EQ(field[0].Side, 1);
    EXPECT_EQ(field[1].CardNo, Kingdom);
    EXPECT_EQ(field[1].Side, 0);
    EXPECT_EQ(field[2].CardNo, Flash);
    EXPECT_EQ(field[InsertSlot].CardNo, Dragon);
    EXPECT_EQ(field[InsertSlot].FieldNo, 3);
    EXPECT_EQ(QPoint(field[InsertSlot].X, field[InsertSlot].Y), QPoint(300, 200));
    EXPECT_EQ(FindSelectedCard(field), InsertSlot);
    int selected = 0;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        selected += field[slot].InUse && field[slot].Side == -1 ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(InUseCount(), 4);
    EXPECT_EQ(ui.FieldRepaints, 1);
}

TEST_F(FieldPointer, AMoveTooFarOutIsIgnored)
{
    // The card's new corner; 529 × 405 field: accepted from -16 to 513 across, -16 to 389 down,
    // and in the small view up to (529 - 16) × 3/2 and (405 - 16) × 3/2.
    struct Case {
        bool small;
        QPointF drop;
        bool moved;
    };
    // In the small view the bounds are checked after scaling by 3/2: 513 → 769.5 passes and 513.5
    // → 770.25 fails; -10.6 → -15.9 passes and -11 → -16.5 fails.
    const Case cases[] = {
        {false, {-16, 50}, true},     {false, {-16.5, 50}, false}, {false, {513, 50}, true},
        {false, {513.5, 50}, false},  {false, {50, -16}, true},    {false, {50, -16.5}, false},
        {false, {50, 389}, true},     {false, {50, 389.5}, false}, {true, {513, 50}, true},
        {true, {513.5, 50}, false},   {true, {50, 389}, true},     {true, {50, 389.5}, false},
        {true, {-10.6, 50}, true},    {true, {-11, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.small ? "small " : "full ") << c.drop.x() << ", " << c.drop.y());
        FieldFixture f;
        f.table.View.SmallCards = c.small;
        f.Lay({{0, Dragon, 0, 0, 300, 300}, {1, Sword, -1, 1}});
        // Pressed on the drawn corner, so the grab offset is 0.
        BeginFieldDrag(f.table, 0, c.small ? QPointF(200, 200) : QPointF(300, 300));
        ASSERT_EQ(f.table.GrabOffset, QPoint(0, 0));
        EXPECT_EQ(DropOnField(f.table, c.drop, false, false), c.moved);
        // A refused move returns false, sends nothing, skips the repaint, leaves the card in slot
        // 0 and keeps slot 1 as the selected card.
        EXPECT_EQ(f.Sent().size(), c.moved ? 3 : 0);
        EXPECT_EQ(f.ui.FieldRepaints, c.moved ? 1 : 0);
        EXPECT_EQ(f.table.Field[c.moved ? InsertSlot : 0].CardNo, Dragon);
        if (!c.moved) {
            EXPECT_EQ(FindSelectedCard(f.table.Field), 1);
        }
    }
}

TEST_F(FieldPointer, WatchingIgnoresDropsAndDoubleClicks)
{
    // While watching, each drop returns false and the double click has no effect, so the wire,
    // zones, field and repaint count stay as they were.
    table.Watching = true;
    Lay({{0, Dragon, 0, 0, 100, 100}});
    SetZones({{Sword}, {Dragon}, {}, {}});
    Drag(DragFromHand, 0);
    EXPECT_FALSE(DropOnField(table, {300, 200}, false, false));
    Drag(DragFromDeck, 0);
    EXPECT_FALSE(DropOnField(table, {300, 200}, true, false));
    BeginFieldDrag(table, 0, {110, 110});
    EXPECT_FALSE(DropOnField(table, {300, 200}, false, false));
    FieldDoubleClick(table, {120, 120});

    EXPECT_TRUE(wire.ToHost.isEmpty());
    EXPECT_TRUE(ui.Shown.isEmpty());
    EXPECT_EQ(Zones(), (ZoneCards{{Sword}, {Dragon}, {}, {}}));
    EXPECT_EQ(InUseCount(), 1);
    EXPECT_EQ(table.Field[0].X, 100);
    EXPECT_TRUE(table.Field[0].Comment.isEmpty());
    EXPECT_EQ(ui.FieldRepaints, 0);
}

TEST_F(FieldPointer, DoubleClicksUseExhaustRecoverAndTurnUp)
{
    struct Case {
        const char* what;
        int cardNo;
        int side;
        QString comment;
        int cardAfter;
        QString commentAfter;
        QStringList lines;
        QStringList log;
    };
    const QString used = QStringLiteral("使用済");
    const QString exhausted = QStringLiteral("消耗");
    // A double click toggles a battle card of either side between used and empty, and an own
    // character or Ghost between exhausted and empty. Any other comment counts as not empty and is
    // cleared. Other side's characters and face-down cards are left alone. An own face-down card
    // is turned up: NO goes out with its real number 12 and the comment is cleared. Lines give
    // slot 0, then field number/side.
    const Case cases[] = {
        {"own battle card", Hill, 0, {}, Hill, used, {QStringLiteral(">FLD,0(4/0),TEXT,使用済")},
         {QStringLiteral("[決戦の丘]を使用しました")}},
        {"other side's battle card", Hill, 1, {}, Hill, used, {QStringLiteral(">FLD,0(4/1),TEXT,使用済")},
         {QStringLiteral("[決戦の丘]を使用しました")}},
        {"other side's used battle card", Hill, 1, used, Hill, {}, {QStringLiteral(">FLD,0(4/1),TEXT,")},
         {QStringLiteral("[決戦の丘]を待機状態にしました")}},
        {"own character", Dragon, 0, {}, Dragon, exhausted, {QStringLiteral(">FLD,0(4/0),TEXT,消耗")},
         {QStringLiteral("[赤い竜]を消耗させました")}},
        {"own selected exhausted character", Dragon, -1, exhausted, Dragon, {}, {QStringLiteral(">FLD,0(4/-1),TEXT,")},
         {QStringLiteral("[赤い竜]を待機状態にしました")}},
        {"own character with a typed comment", Dragon, 0, QStringLiteral("囮"), Dragon, {}, {QStringLiteral(">FLD,0(4/0),TEXT,")},
         {QStringLiteral("[赤い竜]を待機状態にしました")}},
        {"own Ghost", GhostCard, 0, {}, GhostCard, exhausted, {QStringLiteral(">FLD,0(4/0),TEXT,消耗")},
         {QStringLiteral("[ゴースト]を消耗させました")}},
        {"other side's character", Dragon, 1, {}, Dragon, {}, {}, {}},
        {"own face-down card", DragonDown, 0, exhausted, Dragon, {},
         {QStringLiteral(">FLD,0(4/0),NO,12"), QStringLiteral(">FLD,0(4/0),TEXT,")},
         {QStringLiteral("カードを表にしました。[赤い竜]です")}},
        {"other side's face-down card", UnknownFaceDown, 1, exhausted, UnknownFaceDown, exhausted, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        f.Lay({{0, c.cardNo, c.side, 4, 100, 100, c.comment}});
        // (120, 120) is inside the card laid at (100, 100).
        FieldDoubleClick(f.table, {120, 120});
        EXPECT_EQ(f.table.Field[0].CardNo, c.cardAfter);
        EXPECT_EQ(f.table.Field[0].Comment, c.commentAfter);
        EXPECT_EQ(f.Sent(), Wire(c.lines));
        EXPECT_EQ(f.Announced(), c.log);
    }

    // Beside every card nothing happens.
    Lay({{0, Dragon, 0, 4, 100, 100}});
    // x = 100 is on the card's edge, and the hit test needs a point strictly inside.
    FieldDoubleClick(table, {100, 120});
    EXPECT_TRUE(wire.ToHost.isEmpty());
    EXPECT_TRUE(table.Field[0].Comment.isEmpty());
}

TEST_F(FieldPointer, ARightClickAddsAnOwnCardToTheSelection)
{
    Lay({{0, Dragon, -1, 0}, {1, Sword, 0, 1}, {2, Kingdom, 1, 0}});
    // Slot 1 joins the selection while slot 0 keeps its own; the other side's slot 2 and
    // ScratchSlot change none of the three laid slots.
    SelectForMenu(table, 1);
    SelectForMenu(table, 2);
    SelectForMenu(table, ScratchSlot);
    EXPECT_EQ(table.Field[0].Side, -1);
    EXPECT_EQ(table.Field[1].Side, -1);
    EXPECT_EQ(table.Field[2].Side, 1);
    // With slots 0 and 1 both selected, FindSelectedCard is expected to return slot 1.
    EXPECT_EQ(FindSelectedCard(table.Field), 1);
}
