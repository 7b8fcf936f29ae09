/*
 * Checks what happens when an own field card is dropped on the deck, hand, temporary pile or
 * trash, and when a new game clears the field. Each case builds a fresh FieldFixture, lays cards
 * with LayAndDrag, calls one drop function on its table, and then compares the host lines, the
 * four zones, the log and the field slots. A drag from the field names its card by field number,
 * not by slot. The other side's card with the same number therefore sits in a lower slot, to show
 * that only the own card is taken.
 */
#include "zones/Drops.h"

#include "FieldFixture.h"
#include "zones/DeckFiles.h"
#include "zones/NewGame.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every zone holds cards, so a card that arrives is seen at its place.
const ZoneCards kZones{{101, 102}, {103}, {104}, {105}};

// Gives TEST_F its fixture; the table-driven tests still build one FieldFixture per case so no
// state carries over between cases.
struct FieldDropsOnZones : ::testing::Test, FieldFixture {
};

// The dragged own card has field number 7 in slot 1; the other side's 7 lies below it and
// another own card above it.
void LayAndDrag(FieldFixture& f, int cardNo)
{
    // Slot 1 and the other side's slot 0 share field number 7, and slot 2 holds the selected own
    // card, so the removal line names slot 1 as "1(7)".
    f.Lay({{0, Dragon, 1, 7}, {1, cardNo, 0, 7}, {2, Sword, -1, 2}});
    f.SetZones(kZones);
    f.table.Drag.DragSource = DragFromField;
    // DragIndex holds the field number, not the slot.
    f.table.Drag.DragIndex = 7;
}

using Drop = std::function<void(Table&)>;
// The lambdas bind the bottom flag so every drop fits one void(Table&) signature; top puts the
// card first in the deck list, bottom last.
const Drop kDeckTop = [](Table& t) { DropOnDeck(t, false); };
const Drop kDeckBottom = [](Table& t) { DropOnDeck(t, true); };
const Drop kHand = DropOnHand;
const Drop kTemp = DropOnTemp;
const Drop kTrash = DropOnTrash;

} // namespace

TEST_F(FieldDropsOnZones, AnOwnFieldCardLeavesTheFieldForTheZone)
{
    struct Case {
        const char* what;
        Drop drop;
        int cardNo;
        ZoneCards after;
        QString log;
    };
    // ZoneCards lists deck, hand, temporary pile and trash. Hand appends, while temporary pile and
    // trash prepend. A face-down card goes back under its own number (DragonDown returns as
    // Dragon). The log hides its name for deck, hand and temporary pile but names it for the
    // trash. Ghost and Monster leave every zone as it was.
    const Case cases[] = {
        {"deck top", kDeckTop, Dragon, {{Dragon, 101, 102}, {103}, {104}, {105}}, QStringLiteral("場から[赤い竜]をデッキに戻しました")},
        {"deck top face down", kDeckTop, DragonDown, {{Dragon, 101, 102}, {103}, {104}, {105}},
         QStringLiteral("場から[裏のカード]をデッキに戻しました")},
        {"deck bottom face down", kDeckBottom, DragonDown, {{101, 102, Dragon}, {103}, {104}, {105}},
         QStringLiteral("場から[裏のカード]をデッキの一番後ろに戻しました")},
        {"deck bottom", kDeckBottom, Kingdom, {{101, 102, Kingdom}, {103}, {104}, {105}},
         QStringLiteral("場から[はるかなる草原の王国]をデッキの一番後ろに戻しました")},
        {"hand", kHand, Sword, {{101, 102}, {103, Sword}, {104}, {105}}, QStringLiteral("場から[魔法の小剣]を手札に戻しました")},
        {"hand face down", kHand, DragonDown, {{101, 102}, {103, Dragon}, {104}, {105}}, QStringLiteral("場から[裏のカード]を手札に戻しました")},
        {"temporary pile", kTemp, Flash, {{101, 102}, {103}, {Flash, 104}, {105}}, QStringLiteral("場から[閃光]をテンポラリに送りました")},
        {"temporary pile face down", kTemp, DragonDown, {{101, 102}, {103}, {Dragon, 104}, {105}},
         QStringLiteral("場から裏のカードをテンポラリに送りました")},
        {"trash", kTrash, Kingdom, {{101, 102}, {103}, {104}, {Kingdom, 105}},
         QStringLiteral("場から[はるかなる草原の王国]をごみ箱に送りました")},
        {"trash face down names the card", kTrash, DragonDown, {{101, 102}, {103}, {104}, {Dragon, 105}},
         QStringLiteral("場から[赤い竜]をごみ箱に送りました")},
        {"Ghost on the trash", kTrash, GhostCard, kZones, QStringLiteral("場から[ゴースト]を捨てました")},
        {"Monster on the trash", kTrash, MonsterCard, kZones, QStringLiteral("場から[モンスター]を捨てました")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        LayAndDrag(f, c.cardNo);
        c.drop(f.table);
        // Exactly one host line goes out: slot 1, field number 7, VIEW 0.
        EXPECT_EQ(f.Sent(), Wire({QStringLiteral(">FLD,1(7),VIEW,0")}));
        EXPECT_EQ(f.Zones(), c.after);
        EXPECT_EQ(f.Announced(), QStringList{c.log});
        EXPECT_FALSE(f.table.Field[1].InUse);
        EXPECT_TRUE(f.table.Field[0].InUse) << "the other side's 7 stays";
        EXPECT_TRUE(f.table.Field[2].InUse);
        // One repaint per drop and no message box.
        EXPECT_EQ(f.ui.FieldRepaints, 1);
        EXPECT_TRUE(f.ui.Messages.isEmpty());
    }
}

// Tokens, and own cards whose number names no card (a peer may hand over any 16-bit number),
// never enter a pile.
constexpr int kNoPileCards[] = {GhostCard, MonsterCard, 4999, UnknownFaceDown, 10000, 15000, 32767, -3, -32768};

TEST_F(FieldDropsOnZones, TokensStayOnTheFieldExceptForTheTrash)
{
    struct Case {
        const char* what;
        Drop drop;
    };
    // Unlike the trash, every one of these drops must leave the card in place, with nothing sent,
    // nothing shown and no repaint.
    const Case cases[] = {{"deck top", kDeckTop}, {"deck bottom", kDeckBottom}, {"hand", kHand}, {"temporary pile", kTemp}};
    for (const int token : kNoPileCards) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "token " << token << " on the " << c.what);
            FieldFixture f;
            LayAndDrag(f, token);
            c.drop(f.table);
            EXPECT_TRUE(f.wire.ToHost.isEmpty());
            EXPECT_TRUE(f.ui.Shown.isEmpty());
            EXPECT_EQ(f.Zones(), kZones);
            EXPECT_TRUE(f.table.Field[1].InUse);
            EXPECT_EQ(f.ui.FieldRepaints, 0);
        }
    }
}

TEST_F(FieldDropsOnZones, ACardThatNamesNoCardLeavesTheGameFromTheTrash)
{
    // The same removal line goes out as for a real card, but no zone gains a card, and the single
    // log line uses the discarding wording that Ghost and Monster also get.
    for (const int cardNo : kNoPileCards) {
        SCOPED_TRACE(cardNo);
        FieldFixture f;
        LayAndDrag(f, cardNo);
        DropOnTrash(f.table);
        EXPECT_EQ(f.Sent(), Wire({QStringLiteral(">FLD,1(7),VIEW,0")}));
        EXPECT_EQ(f.Zones(), kZones);
        EXPECT_FALSE(f.table.Field[1].InUse);
        ASSERT_EQ(f.Announced().size(), 1);
        EXPECT_TRUE(f.Announced()[0].endsWith(QStringLiteral("]を捨てました"))) << f.Announced()[0].toStdString();
    }
}

TEST_F(FieldDropsOnZones, ACardNoLongerOnTheFieldMovesNothing)
{
    // The other side's 7 is no card of ours to take.
    Lay({{0, Dragon, 1, 7}});
    SetZones(kZones);
    table.Drag.DragSource = DragFromField;
    table.Drag.DragIndex = 7;
    // Each drop looks for own field number 7, finds none and must neither send a line nor touch
    // the zones.
    for (const Drop& drop : {kDeckTop, kHand, kTemp, kTrash})
        drop(table);
    EXPECT_TRUE(wire.ToHost.isEmpty());
    EXPECT_EQ(Zones(), kZones);
    EXPECT_TRUE(table.Field[0].InUse);
}

TEST_F(FieldDropsOnZones, ANewGameTakesOnlyTheOwnCardsOffTheField)
{
    // Own cards sit in slots 0, 2 and 4 with field numbers 3, 5 and 0; the other side's card in
    // slot 1 also carries 3 and must stay.
    Lay({{0, Dragon, 0, 3}, {1, Sword, 1, 3}, {2, Kingdom, -1, 5, 300, 40}, {4, DragonDown, 0, 0, 20, 20}});
    Lay({{3, Flash, 0, 9}});
    // Slot 3 is laid and then freed, so a free slot between used ones must produce no removal
    // line.
    table.Field[3].InUse = false;
    // The deck file lists Flash with a count of 2, so the new deck is {Flash, Flash}.
    Folder.WriteBytes(QStringLiteral("a.dec"), WriteDeckFile({QStringLiteral("版"), QString(), {{Flash, 2}}, {}}));
    ui.FileToOpen = Folder.FilePath(QStringLiteral("a.dec"));

    NewGame(table);

    // The removals go out before anything else, with the letter i where the slot would be.
    const QList<QByteArray> expected = Wire({QStringLiteral(">FLD,i(3),VIEW,0"), QStringLiteral(">FLD,i(5),VIEW,0"),
                                             QStringLiteral(">FLD,i(0),VIEW,0")});
    // The removals go out in slot order, 0, 2, 4 giving numbers 3, 5, 0, as the first three host
    // lines and the only field lines.
    ASSERT_GE(AllSent().size(), 3);
    EXPECT_EQ(AllSent().mid(0, 3), expected);
    EXPECT_EQ(Sent(), expected);

    const FieldTable& field = table.Field;
    EXPECT_EQ(InUseCount(), 1);
    EXPECT_TRUE(field[1].InUse);
    EXPECT_EQ(field[1].CardNo, Sword);
    EXPECT_EQ(field[1].Side, 1);
    // Each cleared slot is reset to card 0, side 0 and position 100 + 10 × slot; slot 4, laid at
    // (20, 20), ends at (140, 140).
    for (const int slot : {0, 2, 4}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        EXPECT_FALSE(field[slot].InUse);
        EXPECT_EQ(field[slot].CardNo, 0);
        EXPECT_EQ(field[slot].Side, 0);
        EXPECT_EQ(field[slot].X, 100 + 10 * slot);
        EXPECT_EQ(field[slot].Y, 100 + 10 * slot);
    }
    EXPECT_EQ(Zones().Deck, (QList<int>{Flash, Flash}));
    EXPECT_GE(ui.FieldRepaints, 1);

    // Cancelling the file dialog leaves the field as it was.
    FieldFixture cancelled;
    cancelled.Lay({{0, Dragon, 0, 3}});
    // With no file to open, NewGame sends nothing and slot 0 stays in use.
    cancelled.ui.FileToOpen.clear();
    NewGame(cancelled.table);
    EXPECT_TRUE(cancelled.wire.ToHost.isEmpty());
    EXPECT_TRUE(cancelled.table.Field[0].InUse);
}
