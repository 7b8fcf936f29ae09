/*
 * Exercises the field commands a player applies to the selected card or to the whole field. A
 * command that acts changes the slot in table.Field, sends its protocol lines to the host,
 * announces a log line and asks for one field repaint. A refused command does none of these.
 * Table-driven tests make a new FieldFixture per case, so no laid cards, sent bytes or ui counters
 * carry over. Commands are wrapped as std::function, so those that take a flag or a text fit the
 * same tables.
 */
#include "field/FieldCommands.h"

#include "FieldFixture.h"

#include <QMap>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct FieldCommands : ::testing::Test, FieldFixture {
};

// The card the commands act on lies in slot 2 with field number 6, selected; below it another
// selected own card and the other side's card with the same field number.
struct Target {
    int cardNo = Dragon;
    int damage = 0;
    QString comment = {};
    QString comment2 = {};
    bool doubled = false;
};

void LayAroundTarget(FieldFixture& f, const Target& t)
{
    // Slot 1 shares field number 6 with the target but lies on side 1; the tests check it is never
    // touched.
    f.Lay({{0, Sword, -1, 1}, {1, Dragon, 1, 6}, {2, t.cardNo, -1, 6, 120, 200, t.comment, t.comment2, t.damage, t.doubled}});
}

using Command = std::function<void(Table&)>;

const Command kExhaust = ExhaustCard;
const Command kRecover = RecoverCard;
const Command kAddDamage = AddDamage;
const Command kRemoveDamage = RemoveDamage;
// The false flag lets the Ghost use an ability, while the true flag refuses it, as the Ghost cases
// show. The same holds for cancelling.
const Command kImage4 = [](Table& t) { UseAbility(t, false); };
const Command kPowerOn = [](Table& t) { UseAbility(t, true); };
const Command kImage3 = [](Table& t) { CancelAbility(t, false); };
const Command kPowerOff = [](Table& t) { CancelAbility(t, true); };
const Command kDouble = DoubleSpirit;
const Command kSingle = SingleSpirit;
const Command kFaceDown = TurnFaceDown;
const Command kSickly = [](Table& t) { CommentCard(t, QStringLiteral("病弱")); };
const Command kRadio = [](Table& t) { CommentCard(t, QStringLiteral("電波")); };
const Command kTyped = [](Table& t) { CommentCard(t, QStringLiteral("囮だ")); };

} // namespace

TEST_F(FieldCommands, EachSelectedCardCommandChangesSendsAndAnnounces)
{
    const QString exhausted = QStringLiteral("消耗");
    const QString used = QStringLiteral("使用済");
    const QString ability = QStringLiteral("能力使用");
    struct Case {
        const char* what;
        Command command;
        Target before;
        QString line; // empty: refused
        QString log;
        // Applied to a copy of the slot before the command runs, which gives the field expected
        // afterwards. An empty change means the card must stay as laid.
        std::function<void(FieldCard&)> change;
    };
    // Refusals include damage at the int16 maximum, damage below 0, doubling a doubled card, and
    // turning face down the Ghost, the Monster or a card already face down. Exhausting card 799
    // writes 消耗 but card 800 writes 使用済, as does a face-down card. A typed comment goes into both
    // lines unchanged.
    const Case cases[] = {
        {"exhaust a character", kExhaust, {}, QStringLiteral(">FLD,2(6/-1),TEXT,消耗"), QStringLiteral("[赤い竜]を消耗させました"),
         [&](FieldCard& c) { c.Comment = exhausted; }},
        {"exhaust card 799", kExhaust, {Dawn}, QStringLiteral(">FLD,2(6/-1),TEXT,消耗"), QStringLiteral("[夜明け]を消耗させました"),
         [&](FieldCard& c) { c.Comment = exhausted; }},
        {"exhaust battle card 800", kExhaust, {Hill}, QStringLiteral(">FLD,2(6/-1),TEXT,使用済"),
         QStringLiteral("[決戦の丘]を使用しました"), [&](FieldCard& c) { c.Comment = used; }},
        {"exhaust a face-down card", kExhaust, {DragonDown}, QStringLiteral(">FLD,2(6/-1),TEXT,使用済"),
         QStringLiteral("[裏のカード]を使用しました"), [&](FieldCard& c) { c.Comment = used; }},
        {"recover", kRecover, {Dragon, 0, exhausted}, QStringLiteral(">FLD,2(6/-1),TEXT,"),
         QStringLiteral("[赤い竜]を待機状態にしました"), [](FieldCard& c) { c.Comment.clear(); }},
        {"damage + 1", kAddDamage, {}, QStringLiteral(">FLD,2(6),DMG,1"), QStringLiteral("[赤い竜]のダメージを＋１(1)します"),
         [](FieldCard& c) { c.Damage = 1; }},
        {"damage + 1 at the top", kAddDamage, {Dragon, std::numeric_limits<std::int16_t>::max()}, {}, {}, {}},
        {"damage - 1", kRemoveDamage, {Dragon, 2}, QStringLiteral(">FLD,2(6),DMG,1"), QStringLiteral("[赤い竜]のダメージを－１(1)します"),
         [](FieldCard& c) { c.Damage = 1; }},
        {"damage - 1 at 0", kRemoveDamage, {}, {}, {}, {}},
        {"ability icon on the Ghost", kImage4, {GhostCard}, QStringLiteral(">FLD,2(6/-1),TEX2,能力使用"),
         QStringLiteral("[ゴースト]が能力を使います"), [&](FieldCard& c) { c.Comment2 = ability; }},
        {"ability menu on the Ghost", kPowerOn, {GhostCard}, {}, {}, {}},
        {"ability menu", kPowerOn, {}, QStringLiteral(">FLD,2(6/-1),TEX2,能力使用"), QStringLiteral("[赤い竜]が能力を使います"),
         [&](FieldCard& c) { c.Comment2 = ability; }},
        {"ability menu on the Monster", kPowerOn, {MonsterCard}, QStringLiteral(">FLD,2(6/-1),TEX2,能力使用"),
         QStringLiteral("[モンスター]が能力を使います"), [&](FieldCard& c) { c.Comment2 = ability; }},
        {"cancel icon on the Ghost", kImage3, {GhostCard, 0, {}, ability}, QStringLiteral(">FLD,2(6/-1),TEX2,"),
         QStringLiteral("[ゴースト]の能力使用を取り消します"), [](FieldCard& c) { c.Comment2.clear(); }},
        {"cancel menu on the Ghost", kPowerOff, {GhostCard, 0, {}, ability}, {}, {}, {}},
        {"cancel menu", kPowerOff, {Dragon, 0, {}, ability}, QStringLiteral(">FLD,2(6/-1),TEX2,"),
         QStringLiteral("[赤い竜]の能力使用を取り消します"), [](FieldCard& c) { c.Comment2.clear(); }},
        {"double", kDouble, {}, QStringLiteral(">FLD,2(6),X2,-1"), QStringLiteral("[赤い竜]の気力を２倍にします"),
         [](FieldCard& c) { c.SpiritDoubled = true; }},
        {"double a doubled card", kDouble, {Dragon, 0, {}, {}, true}, {}, {}, {}},
        {"single", kSingle, {Dragon, 0, {}, {}, true}, QStringLiteral(">FLD,2(6),X2,0"), QStringLiteral("[赤い竜]の気力を１倍にします"),
         [](FieldCard& c) { c.SpiritDoubled = false; }},
        {"single a card not doubled", kSingle, {}, {}, {}, {}},
        {"face down", kFaceDown, {}, QStringLiteral(">FLD,2(6),NO,9999"), QStringLiteral("[赤い竜]のカードを裏にしました"),
         [](FieldCard& c) { c.CardNo = DragonDown; }},
        {"face down the Ghost", kFaceDown, {GhostCard}, {}, {}, {}},
        {"face down the Monster", kFaceDown, {MonsterCard}, {}, {}, {}},
        {"face down a face-down card", kFaceDown, {DragonDown}, {}, {}, {}},
        {"comment 病弱", kSickly, {}, QStringLiteral(">FLD,2(6/-1),TEXT,病弱"), QStringLiteral("[赤い竜]は病弱です"),
         [](FieldCard& c) { c.Comment = QStringLiteral("病弱"); }},
        {"comment 電波", kRadio, {Dragon, 0, exhausted}, QStringLiteral(">FLD,2(6/-1),TEXT,電波"), QStringLiteral("[赤い竜]は電波です"),
         [](FieldCard& c) { c.Comment = QStringLiteral("電波"); }},
        {"typed comment", kTyped, {}, QStringLiteral(">FLD,2(6/-1),TEXT,囮だ"), QStringLiteral("[赤い竜]は囮だです"),
         [](FieldCard& c) { c.Comment = QStringLiteral("囮だ"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        LayAroundTarget(f, c.before);
        FieldCard expected = f.table.Field[2];
        if (c.change)
            c.change(expected);
        c.command(f.table);

        const FieldCard& card = f.table.Field[2];
        EXPECT_EQ(card.CardNo, expected.CardNo);
        EXPECT_EQ(card.Damage, expected.Damage);
        EXPECT_EQ(card.Comment, expected.Comment);
        EXPECT_EQ(card.Comment2, expected.Comment2);
        EXPECT_EQ(card.SpiritDoubled, expected.SpiritDoubled);
        // Side -1 is the selection mark, and no command may clear it.
        EXPECT_EQ(card.Side, -1) << "the selection stays";
        // Compared with an empty string, since slot 1 was laid without comments.
        EXPECT_EQ(f.table.Field[1].Comment, QString()) << "the other side's 6 is not touched";
        if (c.line.isEmpty()) {
            EXPECT_TRUE(f.wire.ToHost.isEmpty());
            EXPECT_TRUE(f.Announced().isEmpty());
            EXPECT_EQ(f.ui.FieldRepaints, 0);
        } else {
            // The field line goes first, then the log line and the status line.
            const QList<QByteArray> all = f.AllSent();
            // Exactly three lines: the field change, the log line with the player's prefix, and a
            // >DATA status line.
            ASSERT_EQ(all.size(), 3);
            EXPECT_EQ(all[0], Cp932(c.line + QStringLiteral("\r\n")));
            EXPECT_EQ(all[1], Cp932(QStringLiteral(" <太郎:") + c.log + QStringLiteral("\r\n")));
            EXPECT_TRUE(all[2].startsWith(">DATA,"));
            // Acted-on commands repaint once, never per line.
            EXPECT_EQ(f.ui.FieldRepaints, 1);
        }
        EXPECT_TRUE(f.ui.Messages.isEmpty());
    }
}

TEST_F(FieldCommands, DamageStepsOneAtATime)
{
    LayAroundTarget(*this, {});
    // Damage goes 0 to 1 to 2 and back to 1. Each step sends a DMG line with the new total and a
    // log line with the change and the total.
    AddDamage(table);
    AddDamage(table);
    RemoveDamage(table);
    EXPECT_EQ(table.Field[2].Damage, 1);
    EXPECT_EQ(Sent(), Wire({QStringLiteral(">FLD,2(6),DMG,1"), QStringLiteral(">FLD,2(6),DMG,2"), QStringLiteral(">FLD,2(6),DMG,1")}));
    EXPECT_EQ(Announced(), QStringList({QStringLiteral("[赤い竜]のダメージを＋１(1)します"), QStringLiteral("[赤い竜]のダメージを＋１(2)します"),
                                        QStringLiteral("[赤い竜]のダメージを－１(1)します")}));
}

TEST_F(FieldCommands, WithoutASelectedCardNothingHappens)
{
    const Command commands[] = {
        kExhaust, kRecover, kAddDamage, kRemoveDamage, kImage4, kPowerOn, kImage3, kPowerOff, kDouble, kSingle,
        kFaceDown, kSickly, SendSelectedToTrash, [](Table& t) { ReturnSelectedToDeck(t, false); },
        [](Table& t) { ReturnSelectedToDeck(t, true); }, HandOverControl,
    };
    // Own and other cards, none selected; a free slot still carries a stale selection.
    Lay({{0, Dragon, 0, 0, 100, 100, {}, QStringLiteral("能力使用"), 1, true}, {1, Sword, 1, 0}, {2, Kingdom, -1, 1}});
    table.Field[2].InUse = false;
    SetZones({{Flash}, {}, {}, {}});
    for (const Command& command : commands)
        command(table);
    // CommentCard reports by its return value whether a selected card was found.
    EXPECT_FALSE(CommentCard(table, QStringLiteral("病弱")));
    EXPECT_TRUE(wire.ToHost.isEmpty());
    EXPECT_TRUE(ui.Shown.isEmpty());
    EXPECT_TRUE(ui.Messages.isEmpty());
    EXPECT_EQ(ui.FieldRepaints, 0);
    // Only slots 0 and 1 remain in use; the freed slot 2 stays freed, and no command put anything
    // on the field.
    EXPECT_EQ(InUseCount(), 2);
    EXPECT_EQ(table.Field[0].Damage, 1);
    EXPECT_EQ(Zones(), (ZoneCards{{Flash}, {}, {}, {}}));

    // Once slot 1 is selected, an empty comment is still accepted: it sends an empty TEXT and
    // announces the bare sentence.
    Lay({{1, Sword, -1, 0}});
    EXPECT_TRUE(HasSelectedCard(table));
    EXPECT_TRUE(CommentCard(table, QString()));
    EXPECT_EQ(Sent(), Wire({QStringLiteral(">FLD,1(0/-1),TEXT,")}));
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("[魔法の小剣]はです")});
}

TEST_F(FieldCommands, TheSelectedCardGoesToTheTrashOrTheDeck)
{
    // Cards 100 to 119, so a bottom return lands at index 20.
    QList<int> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(100 + i);
    struct Case {
        const char* what;
        Command command;
        int cardNo;
        QList<int> deckBefore;
        QList<int> deckAfter;
        QList<int> trashAfter;
        QString log; // empty: refused
    };
    // A face-down card enters a pile as the card it hides, and a top return goes before the
    // existing cards. The Ghost cannot return to the deck, but it can be thrown away without
    // entering the trash. The Monster and numbers that name no card never enter a pile.
    const Case cases[] = {
        {"face-down card to the trash", SendSelectedToTrash, DragonDown, {101}, {101}, {Dragon, Flash},
         QStringLiteral("場から[裏のカード]をごみ箱に送りました")},
        {"character to the trash", SendSelectedToTrash, Kingdom, {101}, {101}, {Kingdom, Flash},
         QStringLiteral("場から[はるかなる草原の王国]をごみ箱に送りました")},
        {"Ghost to the trash", SendSelectedToTrash, GhostCard, {101}, {101}, {Flash}, QStringLiteral("場から[ゴースト]を捨てました")},
        {"face-down card to the deck top", [](Table& t) { ReturnSelectedToDeck(t, false); }, DragonDown, {101, 102},
         {Dragon, 101, 102}, {Flash}, QStringLiteral("場から[裏のカード]をデッキに戻しました")},
        {"card to the deck bottom", [](Table& t) { ReturnSelectedToDeck(t, true); }, Sword, twenty, twenty + QList<int>{Sword},
         {Flash}, QStringLiteral("場から[魔法の小剣]をデッキの一番後ろに戻しました")},
        {"face-down card to an empty deck's bottom", [](Table& t) { ReturnSelectedToDeck(t, true); }, DragonDown, {},
         {Dragon}, {Flash}, QStringLiteral("場から[裏のカード]をデッキの一番後ろに戻しました")},
        {"Ghost to the deck top", [](Table& t) { ReturnSelectedToDeck(t, false); }, GhostCard, {101}, {101}, {Flash}, {}},
        {"Ghost to the deck bottom", [](Table& t) { ReturnSelectedToDeck(t, true); }, GhostCard, {101}, {101}, {Flash}, {}},
        // The Monster, and a number handed over that names no card, never enter a pile.
        {"Monster to the trash", SendSelectedToTrash, MonsterCard, {101}, {101}, {Flash}, QStringLiteral("場から[モンスター]を捨てました")},
        {"Monster to the deck top", [](Table& t) { ReturnSelectedToDeck(t, false); }, MonsterCard, {101}, {101}, {Flash}, {}},
        {"unknown face-down number to the trash", SendSelectedToTrash, UnknownFaceDown, {101}, {101}, {Flash},
         QStringLiteral("場から[裏のカード]を捨てました")},
        {"number 15000 to the trash", SendSelectedToTrash, 15000, {101}, {101}, {Flash}, QStringLiteral("場から[]を捨てました")},
        {"number 15000 to the deck top", [](Table& t) { ReturnSelectedToDeck(t, false); }, 15000, {101}, {101}, {Flash}, {}},
        {"number 4999 to the deck bottom", [](Table& t) { ReturnSelectedToDeck(t, true); }, 4999, {101}, {101}, {Flash}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        LayAroundTarget(f, {c.cardNo});
        // The trash starts with Flash, so each case shows where the new card goes in relation to
        // it.
        f.SetZones({c.deckBefore, {}, {}, {Flash}});
        c.command(f.table);
        EXPECT_EQ(f.Zones(), (ZoneCards{c.deckAfter, {}, {}, c.trashAfter}));
        // A refused move sends nothing and leaves the slot in use.
        if (c.log.isEmpty()) {
            EXPECT_TRUE(f.wire.ToHost.isEmpty());
            EXPECT_TRUE(f.table.Field[2].InUse);
            continue;
        }
        // Removal sends a single VIEW,0 line for the slot.
        EXPECT_EQ(f.Sent(), Wire({QStringLiteral(">FLD,2(6),VIEW,0")}));
        EXPECT_EQ(f.Announced(), QStringList{c.log});
        EXPECT_FALSE(f.table.Field[2].InUse);
        EXPECT_TRUE(f.table.Field[1].InUse);
        EXPECT_EQ(f.ui.FieldRepaints, 1);
    }

    // At the bottom of twenty cards: entry 20, the end mark at 21.
    FieldFixture f;
    LayAroundTarget(f, {Sword});
    f.SetZones({twenty, {}, {}, {}});
    ReturnSelectedToDeck(f.table, true);
    EXPECT_EQ(f.table.Zones.DeckPile[20], Sword);
    EXPECT_EQ(f.table.Zones.DeckPile[21], -1);
}

TEST_F(FieldCommands, HandingOverSendsTheCardWhole)
{
    LayAroundTarget(*this, {Dragon, 2, QStringLiteral("消耗"), {}, true});
    HandOverControl(table);
    // The card leaves with VIEW,0 and is rebuilt for the other side by one MAKE line carrying its
    // number, position, damage and comments.
    EXPECT_EQ(wire.ToHost, Cp932(QStringLiteral(">FLD,2(6),VIEW,0\r\n>MAKE,12,120,200,-1,2,,,,消耗,,,,\r\n")));
    EXPECT_FALSE(table.Field[2].InUse);
    EXPECT_TRUE(ui.Shown.isEmpty()) << "the receiver announces it";
    EXPECT_EQ(ui.FieldRepaints, 1);

    // A face-down card goes with its identity; the second comment comes last.
    FieldFixture down;
    LayAroundTarget(down, {DragonDown, 0, {}, QStringLiteral("能力使用")});
    HandOverControl(down.table);
    EXPECT_EQ(down.Sent(), Wire({QStringLiteral(">FLD,2(6),VIEW,0"), QStringLiteral(">MAKE,5012,120,200,0,0,,,,,,,,能力使用")}));

    FieldFixture alone;
    // With no role, the handover is refused with the not-connected message and the card stays.
    alone.table.Net.Role = RoleNone;
    LayAroundTarget(alone, {});
    HandOverControl(alone.table);
    EXPECT_EQ(alone.ui.Messages, QStringList{NotConnectedMessage});
    EXPECT_TRUE(alone.table.Field[2].InUse);
    EXPECT_EQ(alone.ui.FieldRepaints, 0);
}

TEST_F(FieldCommands, TokensArePutOnTheFieldSelected)
{
    struct Case {
        int token;
        QString name;
    };
    for (const Case& c : {Case{GhostCard, QStringLiteral("ゴースト")}, Case{MonsterCard, QStringLiteral("モンスター")}}) {
        SCOPED_TRACE(c.name.toStdString());
        FieldFixture f;
        // Own 0 below a gap, so the token is number 1 and the table closes up first.
        f.Lay({{0, Sword, 1, 0}, {2, Dragon, -1, 0, 300, 200}});
        PutTokenOnField(f.table, c.token);
        // The token's lines name slot 1024 and field number 1, the lowest number slot 0 leaves
        // free.
        const QString head = QStringLiteral(">FLD,1024(1),");
        // >LASTF comes first, then one line per field of the new card, in this order.
        EXPECT_EQ(f.Sent(), Wire({QStringLiteral(">LASTF"), head + QStringLiteral("VIEW,-1"), head + QStringLiteral("NO,%1").arg(c.token),
                                  head + QStringLiteral("X2,0"), head + QStringLiteral("X,100"), head + QStringLiteral("Y,100"),
                                  head + QStringLiteral("TEX2,"), head + QStringLiteral("TEXT,"), head + QStringLiteral("DMG,0"),
                                  head + QStringLiteral("CTL,0")}));
        EXPECT_EQ(f.Announced(), QStringList{u'[' + c.name + QStringLiteral("]を場に出しました")});
        const FieldCard& token = f.table.Field[InsertSlot];
        EXPECT_TRUE(token.InUse);
        EXPECT_EQ(token.CardNo, c.token);
        EXPECT_EQ(QPoint(token.X, token.Y), QPoint(100, 100));
        // The new token becomes the selected card.
        EXPECT_EQ(FindSelectedCard(f.table.Field), InsertSlot);
        EXPECT_EQ(f.table.Field[1].CardNo, Dragon);
        // The Dragon has moved up from slot 2 into the gap and has lost its selection mark.
        EXPECT_EQ(f.table.Field[1].Side, 0);
        EXPECT_EQ(f.ui.FieldRepaints, 1);
    }
}

TEST_F(FieldCommands, ATokenTakesTheLowestFreeNumber)
{
    // As for cards from the zones: the token's own slot does not count while it is numbered.
    PutTokenOnField(table, GhostCard);
    EXPECT_EQ(table.Field[InsertSlot].FieldNo, 0);
    ASSERT_GE(Sent().size(), 2);
    EXPECT_EQ(Sent()[1], Cp932(QStringLiteral(">FLD,1024(0),VIEW,-1\r\n")));

    FieldFixture second;
    // An own card that holds number 1 still leaves 0 free for the token.
    second.Lay({{0, Sword, 0, 1}});
    PutTokenOnField(second.table, MonsterCard);
    EXPECT_EQ(second.table.Field[InsertSlot].FieldNo, 0);
}

TEST_F(FieldCommands, RecoveringAllClearsMarksLineByLine)
{
    const QString exhausted = QStringLiteral("消耗");
    const QString used = QStringLiteral("使用済");
    const QString ability = QStringLiteral("能力使用");
    // Slots 1 and 3 hold the battle card on each side, so both sides' marks on them are cleared.
    // Slot 2 is the other side's exhausted card and keeps its mark, while slot 4 holds a comment
    // that recovery leaves alone.
    const QList<Laid> layout{
        {0, Dragon, 0, 0, 100, 100, exhausted, ability},
        {1, Hill, -1, 1, 100, 100, used},
        {2, Dragon, 1, 0, 100, 100, exhausted},
        {3, Hill, 1, 1, 100, 100, used, ability},
        {4, Sword, 0, 2, 100, 100, QStringLiteral("病弱")},
        {5, Sword, 0, 3, 100, 100, used, ability},
    };
    struct Case {
        bool ownExhausted;
        QStringList lines;
        QString log;
        QString ownExhaustedAfter;
    };
    // For each slot, TEX2 is cleared before TEXT; a final >BATTLE follows. With false, own
    // exhausted cards keep 消耗, but their ability mark is still cleared.
    const Case cases[] = {
        {true,
         {QStringLiteral(">FLD,0(0/0),TEX2,"), QStringLiteral(">FLD,0(0/0),TEXT,"), QStringLiteral(">FLD,1(1/-1),TEXT,"),
          QStringLiteral(">FLD,3(1/1),TEX2,"), QStringLiteral(">FLD,3(1/1),TEXT,"), QStringLiteral(">BATTLE")},
         QStringLiteral("バトルカードと自分のカードを回復させました"), {}},
        {false,
         {QStringLiteral(">FLD,0(0/0),TEX2,"), QStringLiteral(">FLD,1(1/-1),TEXT,"), QStringLiteral(">FLD,3(1/1),TEX2,"),
          QStringLiteral(">FLD,3(1/1),TEXT,"), QStringLiteral(">BATTLE")},
         QStringLiteral("バトルカードを回復させました"), exhausted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownExhausted ? "all" : "all but characters");
        FieldFixture f;
        f.Lay(layout);
        // Slot 5 is freed, so none of its marks may be sent.
        f.table.Field[5].InUse = false;
        RecoverAll(f.table, c.ownExhausted);
        EXPECT_EQ(f.Sent(), Wire(c.lines));
        EXPECT_EQ(f.Announced(), QStringList{c.log});
        const FieldTable& field = f.table.Field;
        EXPECT_EQ(field[0].Comment, c.ownExhaustedAfter);
        EXPECT_TRUE(field[1].Comment.isEmpty());
        EXPECT_EQ(field[2].Comment, exhausted) << "the other side's exhausted card stays";
        EXPECT_TRUE(field[3].Comment.isEmpty());
        EXPECT_EQ(field[4].Comment, QStringLiteral("病弱"));
        for (int slot = 0; slot <= 4; ++slot)
            EXPECT_TRUE(field[slot].Comment2.isEmpty()) << "slot " << slot;
        EXPECT_EQ(f.ui.FieldRepaints, 1);
    }
}

TEST_F(FieldCommands, ClearingTheWholeFieldAsksFirst)
{
    Lay({{0, Dragon, 0, 0}, {1, Sword, 1, 0}, {InsertSlot, Kingdom, -1, 1}});
    ui.OkCancelAnswer = false;
    // A refused question sends nothing and leaves all three cards, including the one in
    // InsertSlot.
    ClearWholeField(table);
    EXPECT_EQ(ui.Questions, QStringList{QStringLiteral("場をクリアします。よろしいですか？")});
    EXPECT_TRUE(wire.ToHost.isEmpty());
    EXPECT_EQ(InUseCount(), 3);

    ui.OkCancelAnswer = true;
    ClearWholeField(table);
    // Acceptance sends one >FDCLR and frees every slot, InsertSlot included.
    EXPECT_EQ(Sent(), Wire({QStringLiteral(">FDCLR")}));
    EXPECT_EQ(InUseCount(), 0);
    EXPECT_EQ(Announced(),
              QStringList{QStringLiteral("場にある全てのカードを破棄しました。ゲームを続ける場合はデッキの読み込みから始めて下さい")});
    EXPECT_EQ(ui.FieldRepaints, 1);
}

TEST_F(FieldCommands, VictoryPointsStayWithinSixteenBits)
{
    struct Case {
        int start;
        int delta;
        int after;
        QString log; // empty: refused
    };
    // The count is an int16. A step that would pass 32767 or -32768 is refused, and the count
    // stays where it was.
    const Case cases[] = {
        {0, 1, 1, QStringLiteral("勝利点を＋１（1）します")},
        {0, -1, -1, QStringLiteral("勝利点を－１（-1）します")},
        {-3, 1, -2, QStringLiteral("勝利点を＋１（-2）します")},
        {32766, 1, 32767, QStringLiteral("勝利点を＋１（32767）します")},
        {32767, 1, 32767, {}},
        {-32768, -1, -32768, {}},
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.table.VictoryPoints = std::int16_t(c.start);
        ChangeVictoryPoints(f.table, c.delta);
        EXPECT_EQ(f.table.VictoryPoints, c.after);
        if (c.log.isEmpty()) {
            EXPECT_TRUE(f.wire.ToHost.isEmpty()) << c.start;
            continue;
        }
        // No line of its own: the status line after the log line carries the new value.
        EXPECT_EQ(f.wire.ToHost, Cp932(QStringLiteral(" <太郎:%1\r\n>DATA, 0,0,%2,529,405,0\r\n").arg(c.log).arg(c.after)));
    }
}

TEST_F(FieldCommands, CoinAndDieThrowsAreAnnounced)
{
    QSet<QString> coin;
    // 200 tosses give both faces with high odds; only the set of announced lines is compared.
    for (int i = 0; i < 200; ++i)
        TossCoin(table);
    for (const QString& line : Announced())
        coin.insert(line);
    EXPECT_EQ(coin, (QSet<QString>{QStringLiteral("コイントス・・・表です"), QStringLiteral("コイントス・・・裏です")}));

    FieldFixture dice;
    for (int i = 0; i < 600; ++i)
        RollDice(dice.table);
    QMap<QString, int> rolls;
    for (const QString& line : dice.Announced())
        ++rolls[line];
    QStringList faces;
    for (int face = 1; face <= 6; ++face)
        faces.append(QStringLiteral("ダイスロール・・・ %1です").arg(face));
    EXPECT_EQ(rolls.keys(), faces);
    // 600 rolls average 100 per face, so more than 50 for each checks that no face is rare.
    for (const QString& face : faces)
        EXPECT_GT(rolls.value(face), 50) << face.toStdString();
    // Throws are only announced; no field line is sent.
    EXPECT_TRUE(dice.Sent().isEmpty());

    // The same seed throws the same dice.
    FieldFixture again;
    for (int i = 0; i < 600; ++i)
        RollDice(again.table);
    EXPECT_EQ(again.Announced(), dice.Announced());
}
