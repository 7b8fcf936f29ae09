/*
 * Tests the card text parser and the file loader against hand-made input: a sample with one card
 * of each type, a text with only a version line, spirit values past 16 bits, bad card headers,
 * text cut short, binary garbage and a sweep of every 16-bit card number. Parse runs
 * ParseCardDatabase on a fresh CardData, while the file tests write card.txt into a TestFolder and
 * call LoadCardDatabase on its path. The checks rely on the name menu being keyed by card number
 * plus one, with the ghost and dummy entries at its two ends.
 */
#include "app/CardDatabase.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Starts from a default CardData, so the tokens and placeholders checked below can only come from
// parsing.
CardData Parse(const QString& text)
{
    CardData data;
    ParseCardDatabase(text, data);
    return data;
}

// A header such as "12C105" reads as card 12, type letter C, serial 105, and which lines follow
// depends on the letter. A quoted rules text may run over several lines, and the blank lines
// between cards are skipped.
const QString kCards = QStringLiteral(
    "V1.00\r\n"
    "12C105\r\n"
    "あいうえおかきくけこさし/全名前\r\n"
    "3\r\n"
    "\r\n"                   // empty cost of a character
    "人間・剣士\r\n"
    "１２３４５\r\n"
    "\"斬る、払う、突く\"\r\n"
    "12B\r\n"
    "\r\n\r\n"               // blank lines between cards
    "300T\r\n"
    "五文字名前\r\n"
    "2\r\n"
    "２\r\n"
    "妖精\r\n"
    "１１１１１\r\n"
    "\"一行目\r\n二行目\"\r\n"
    "3\r\n"
    "400I7\r\n"
    "八文字のアイテム\r\n"
    "\r\n"                   // an item keeps an empty cost
    "武器\r\n"
    "攻防\r\n"
    "２１\r\n"
    "装備する\r\n"
    "4\r\n"
    "600V\r\n"
    "疾風\r\n"
    "１速攻\r\n"
    "引く\r\n"
    "0\r\n"
    "601V\r\n"
    "一字\r\n"
    "３\r\n"
    "捨てる\r\n"
    "5\r\n"
    "800B3\r\n"
    "決戦\r\n"
    "戦場\r\n"
    "攻防\r\n"
    "４４\r\n"
    "勝つ\r\n"
    "F\r\n"
    "900F\r\n"
    "草原\r\n"
    "１\r\n"
    "地形\r\n"
    "\r\n"
    "\r\n"
    "広い\r\n"
    "B\r\n");

} // namespace

TEST(LoadCardDatabase, ReadsEveryTypeWithItsItems)
{
    const CardData data = Parse(kCards);
    EXPECT_EQ(data.CardTextVersion, QStringLiteral("V1.00"));

    // The name line splits into five characters for each half, and the text after the slash
    // becomes the full name. The empty cost comes back as a full-width space, and stat names that
    // the text never gives read 力早賢根感.
    const CardRecord& hero = data.Cards[12];
    EXPECT_EQ(hero.TypeCode, TypeCharacter);
    EXPECT_EQ(hero.SerialNo, 105);
    EXPECT_EQ(hero.NameHalf1, QStringLiteral("あいうえお"));
    EXPECT_EQ(hero.NameHalf2, QStringLiteral("かきくけこ"));
    EXPECT_EQ(hero.FullName, QStringLiteral("全名前"));
    EXPECT_EQ(hero.Spirit, QStringLiteral("3"));
    EXPECT_EQ(hero.Cost, QStringLiteral("　"));
    EXPECT_EQ(hero.TypeLine, QStringLiteral("人間・剣士"));
    EXPECT_EQ(hero.StatNames, QStringLiteral("力早賢根感"));
    EXPECT_EQ(hero.StatValues, QStringLiteral("１２３４５"));
    EXPECT_EQ(hero.RulesText, QStringLiteral("斬る、払う、突く"));
    EXPECT_EQ(hero.EditionCodes, QStringLiteral("12B"));
    EXPECT_EQ(hero.BackColour, 0x00FF00);
    EXPECT_EQ(data.CardNameMenu.value(13), QStringLiteral("あいうえおかきくけこさし"));
    // Card 12 sits at key 13, card 600 at 601 and card 900 at 901, between the ghost entry at 0
    // and the dummy at 5000.
    EXPECT_EQ(data.CardNameMenu.keys(), QList<int>({0, 13, 301, 401, 601, 602, 801, 901, 5000}));

    // A tag header with no serial gives -1. Its five-character name fills only the first half and
    // doubles as the full name, and the quoted rules keep their inner line break.
    const CardRecord& tag = data.Cards[300];
    EXPECT_EQ(tag.TypeCode, TypeTag);
    EXPECT_EQ(tag.SerialNo, -1);
    EXPECT_EQ(tag.NameHalf1, QStringLiteral("五文字名前"));
    EXPECT_EQ(tag.NameHalf2, QString());
    EXPECT_EQ(tag.FullName, QStringLiteral("五文字名前"));
    EXPECT_EQ(tag.RulesText, QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(tag.BackColour, 0xFFC980);

    // Unlike the character, the item keeps its empty cost empty and has no spirit. Its
    // eight-character name splits five and three.
    const CardRecord& item = data.Cards[400];
    EXPECT_EQ(item.TypeCode, TypeItem);
    EXPECT_EQ(item.SerialNo, 7);
    EXPECT_EQ(item.Name(), QStringLiteral("八文字のアイテム"));
    EXPECT_EQ(item.NameHalf2, QStringLiteral("アイテム").right(3));
    EXPECT_EQ(item.Cost, QString());
    EXPECT_EQ(item.StatNames, QStringLiteral("攻防"));
    EXPECT_EQ(item.Spirit, QString());

    // An event's cost line gives the cost as its first character and the type line as the rest. So
    // "１速攻" gives "１" and "速攻", while "３" alone leaves the type line empty.
    EXPECT_EQ(data.Cards[600].TypeCode, TypeEvent);
    EXPECT_EQ(data.Cards[600].Cost, QStringLiteral("１"));
    EXPECT_EQ(data.Cards[600].TypeLine, QStringLiteral("速攻"));
    EXPECT_EQ(data.Cards[600].RulesText, QStringLiteral("引く"));
    EXPECT_EQ(data.Cards[601].Cost, QStringLiteral("３"));
    EXPECT_EQ(data.Cards[601].TypeLine, QString());

    // The battle text gives no blank cost line, yet its cost still reads as a full-width space.
    const CardRecord& battle = data.Cards[800];
    EXPECT_EQ(battle.TypeCode, TypeBattle);
    EXPECT_EQ(battle.Cost, QStringLiteral("　"));
    EXPECT_EQ(battle.TypeLine, QStringLiteral("戦場"));
    EXPECT_EQ(battle.StatValues, QStringLiteral("４４"));
    EXPECT_EQ(battle.BackColour, 0x6060FF);

    // The field card's blank lines leave it with no stat names, and its rules and edition lines
    // still land in their own fields.
    const CardRecord& field = data.Cards[900];
    EXPECT_EQ(field.TypeCode, TypeField);
    EXPECT_EQ(field.StatNames, QString());
    EXPECT_EQ(field.RulesText, QStringLiteral("広い"));
    EXPECT_EQ(field.EditionCodes, QStringLiteral("B"));
    EXPECT_EQ(field.BackColour, 0xDB97FF);
}

TEST(LoadCardDatabase, DefinesTheTokensPlaceholdersAndMenuEnds)
{
    // Only a version line is given, so the ghost and monster tokens and the face-down entries all
    // come from the parser itself.
    const CardData data = Parse(QStringLiteral("v\r\n"));
    const CardRecord& ghost = data.Cards[GhostCard];
    EXPECT_EQ(ghost.NameHalf1, QStringLiteral("ゴースト"));
    EXPECT_EQ(ghost.Spirit, QStringLiteral("1"));
    EXPECT_EQ(ghost.Cost, QStringLiteral("-"));
    EXPECT_EQ(ghost.StatValues, QStringLiteral("１１１１１"));
    // Only the start, the end and the number of line breaks are pinned: five breaks means six
    // lines of rules.
    EXPECT_TRUE(ghost.RulesText.startsWith(QStringLiteral("[魔族]・召還時は待機状態でフィールドに出る\r\n・ダウン")));
    EXPECT_TRUE(ghost.RulesText.endsWith(QStringLiteral("ゴースト自体はフィールドに残る")));
    EXPECT_EQ(ghost.RulesText.count(QStringLiteral("\r\n")), 5);
    const CardRecord& monster = data.Cards[MonsterCard];
    EXPECT_EQ(monster.Name(), QStringLiteral("モンスター"));
    EXPECT_EQ(monster.Spirit, QStringLiteral("6"));
    EXPECT_EQ(monster.Cost, QStringLiteral("０"));
    EXPECT_EQ(monster.StatValues, QStringLiteral("３３３３３"));
    EXPECT_EQ(monster.RulesText, QString());
    // Three numbers from 5000 up to 9999 all read as face-down cards with no type and the same
    // background.
    for (int no : {5000, 7321, 9999}) {
        EXPECT_EQ(data.Cards[no].Name(), QStringLiteral("裏のカード"));
        EXPECT_EQ(data.Cards[no].BackColour, 0xFF0000);
        EXPECT_EQ(data.Cards[no].TypeCode, TypeNone);
    }
    EXPECT_EQ(data.CardNameMenu.firstKey(), CardNameMenuGhost);
    EXPECT_EQ(data.CardNameMenu.lastKey(), CardNameMenuDummy);
    EXPECT_EQ(data.CardNameMenu.value(CardNameMenuDummy), QStringLiteral("ダミー"));
}

TEST(LoadCardDatabase, KeepsASpiritWithinSixteenBits)
{
    // Doubled on the field, a spirit must still fit: one beyond 16 bits is kept at the end of the
    // range; one within it stays as written.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("2147483647"), QStringLiteral("32767")}, {QStringLiteral("2000000000"), QStringLiteral("32767")},
        {QStringLiteral("32768"), QStringLiteral("32767")},      {QStringLiteral("-99999"), QStringLiteral("-32768")},
        {QStringLiteral("32767"), QStringLiteral("32767")},      {QStringLiteral("2.5"), QStringLiteral("2.5")},
        {QStringLiteral("なし"), QStringLiteral("なし")},
    };
    // Each case wraps the spirit in a one-card text for card 0. Text that is no whole number, such
    // as "2.5" or "なし", is kept exactly as written.
    for (const auto& [written, kept] : cases) {
        const CardData data = Parse(QStringLiteral("版\r\n0C\r\n主人公\r\n") + written + QStringLiteral("\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n"));
        EXPECT_EQ(data.Cards[0].Spirit, kept) << written.toStdString();
    }
}

// Each case puts card 0, then one bad or odd entry, then card 1. Card 0 must always be kept, and
// card 1 loads only if parsing carries on past that entry.
TEST(LoadCardDatabase, StopsWhereTheFileGoesWrong)
{
    const QString card0 = QStringLiteral("0C\r\n甲\r\n1\r\n１\r\n型\r\n１１１１１\r\n文\r\n1\r\n");
    struct Case {
        const char* what;
        QString text;
        bool card1Loaded;
    };
    const QString card1 = QStringLiteral("1C\r\n乙\r\n1\r\n１\r\n型\r\n１１１１１\r\n文\r\n1\r\n");
    // A number past the file's range such as 4999, a negative number, a second card 0, a serial
    // over 32767 and a 400-digit number all stop parsing. An unknown letter instead uses up one
    // line and parsing goes on.
    const Case cases[] = {
        {"number out of range", QStringLiteral("4999C\r\nx\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n") + card1, false},
        {"negative number", QStringLiteral("-3C\r\nx\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n") + card1, false},
        {"repeated number", QStringLiteral("0C\r\n丙\r\n1\r\n１\r\n型\r\n１１１１１\r\n文\r\n1\r\n") + card1, false},
        {"serial beyond 16 bits", QStringLiteral("5C99999\r\nx\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n") + card1, false},
        {"unknown letter takes one item", QStringLiteral("7X\r\n0F\r\n") + card1, true},
        {"number too long for any width", QString(400, u'9') + QStringLiteral("C\r\nx\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n") + card1, false},
    };
    for (const Case& c : cases) {
        const CardData data = Parse(QStringLiteral("v\r\n") + card0 + c.text);
        EXPECT_EQ(data.Cards[0].Name(), QStringLiteral("甲")) << c.what;
        EXPECT_EQ(data.Cards[1].IsCard(), c.card1Loaded) << c.what;
    }
    // The one line taken by an unknown letter lands in the edition codes. Still, the entry is no
    // card and gets no menu line.
    const CardData unknown = Parse(QStringLiteral("v\r\n7X\r\n0F\r\n"));
    EXPECT_EQ(unknown.Cards[7].EditionCodes, QStringLiteral("0F"));
    EXPECT_FALSE(unknown.Cards[7].IsCard());
    EXPECT_FALSE(unknown.CardNameMenu.contains(8));
}

TEST(LoadCardDatabase, KeepsWhatWasReadWhenTheFileEndsInsideACard)
{
    // The text stops after the spirit line. The name, spirit and serial read so far are kept, and
    // the cost that was never reached stays empty.
    const CardData data = Parse(QStringLiteral("v\r\n3C42\r\n途中\r\n2\r\n"));
    EXPECT_EQ(data.Cards[3].Name(), QStringLiteral("途中"));
    EXPECT_EQ(data.Cards[3].Spirit, QStringLiteral("2"));
    EXPECT_EQ(data.Cards[3].Cost, QString());
    EXPECT_EQ(data.Cards[3].SerialNo, 42);
    // A number item that is no number counts as card 0.
    EXPECT_TRUE(Parse(QStringLiteral("v\r\nC\r\n零\r\n")).Cards[0].IsCard());
}

TEST(LoadCardDatabase, ReadsCodePage932AndLoadsNothingWithoutAFile)
{
    TestFolder folder;
    CardData missing;
    // With no card.txt nothing is parsed, so even the ghost token is absent and the menu holds
    // only its two end entries.
    LoadCardDatabase(missing, folder.Path());
    EXPECT_FALSE(missing.Cards[GhostCard].IsCard());
    EXPECT_FALSE(missing.Cards[9999].IsCard());
    EXPECT_EQ(missing.CardNameMenu.keys(), QList<int>({CardNameMenuGhost, CardNameMenuDummy}));

    // The last line has no line break and is still read as the edition codes.
    folder.Write(QStringLiteral("card.txt"), QStringLiteral("版\r\n0C1\r\n霧島ノア～\r\n1\r\n１\r\n型\r\n１１１１１\r\n文\r\n1"));
    CardData data;
    LoadCardDatabase(data, folder.Path());
    EXPECT_EQ(data.CardTextVersion, QStringLiteral("版"));
    EXPECT_EQ(data.Cards[0].Name(), QStringLiteral("霧島ノア～"));
    EXPECT_EQ(data.Cards[0].EditionCodes, QStringLiteral("1"));
}

TEST(LoadCardDatabase, KeepsWhatCameBeforeBinaryGarbage)
{
    // A card, then bytes that are no card: loading stops there with the card, the tokens and the
    // placeholders, and nothing made up from the garbage.
    QByteArray bytes = Cp932(QStringLiteral("版\r\n0C7\r\n主人公\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\nZ"));
    // Because 7919 is odd, i*7919 mod 256 runs through all 256 byte values every 256 steps, 16
    // times in all. The garbage is the same on every run.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 7919) % 256));
    TestFolder folder;
    folder.WriteBytes(QStringLiteral("card.txt"), bytes);
    CardData data;
    LoadCardDatabase(data, folder.Path());
    EXPECT_EQ(data.CardTextVersion, QStringLiteral("版"));
    EXPECT_EQ(data.Cards[0].Name(), QStringLiteral("主人公"));
    EXPECT_EQ(data.Cards[0].SerialNo, 7);
    EXPECT_EQ(data.Cards[0].RulesText, QStringLiteral("文"));
    for (int cardNo = 1; cardNo <= LastFileCard; ++cardNo)
        ASSERT_FALSE(data.Cards[cardNo].IsCard()) << cardNo;
    // Card 0's entry at key 1 is the only one between the two ends, so nothing was made from the
    // garbage.
    EXPECT_EQ(data.CardNameMenu.keys(), (QList<int>{CardNameMenuGhost, 1, CardNameMenuDummy}));
    EXPECT_EQ(data.Cards[GhostCard].Name(), QStringLiteral("ゴースト"));
    EXPECT_EQ(data.Cards[UnknownFaceDown].Name(), QStringLiteral("裏のカード"));
}

TEST(LoadCardDatabase, MakesOnlyWellFormedCardsOfBinaryGarbage)
{
    // Whatever bytes the file holds, each card taken from them has a number of the file's range,
    // a type, and a name that fits its two halves; the tokens are there.
    // Pieces of cards, separators and stray bytes in a scrambled order, so that some cards
    // come out of the garbage and most of it is not one.
    const QList<QByteArray> pieces = {"12C", "300T3", "4998F", "5000I", "-3V", "1B99999", "C", ",", "\r\n", "\r\n",
                                      "\"", "\x82\xa0\x82\xa2", "\xff", "&H7F", "\x00", "長い長い名前の/カード",
                                      "１２３４５", "0"};
    // The piece is chosen by (i*seed + i/7) mod 18. The slow i/7 term shifts the cycle every seven
    // steps, and each seed gives another order.
    for (const int seed : {7919, 131, 251}) {
        SCOPED_TRACE(seed);
        QByteArray garbage("版\r\n");
        for (int i = 0; i < 20000; ++i)
            garbage += pieces[(i * seed + i / 7) % pieces.size()];
        TestFolder folder;
        folder.WriteBytes(QStringLiteral("card.txt"), garbage);
        CardData data;
        LoadCardDatabase(data, folder.Path());
        // Every menu entry other than the two ends must belong to a card in the file's range with
        // a type from character to field. Its halves must be at most five characters each, and its
        // name must equal the first ten characters of the menu text.
        for (auto entry = data.CardNameMenu.cbegin(); entry != data.CardNameMenu.cend(); ++entry) {
            const int cardNo = entry.key() - 1;
            if (entry.key() == CardNameMenuGhost || entry.key() == CardNameMenuDummy)
                continue;
            ASSERT_TRUE(cardNo >= 0 && cardNo <= LastFileCard) << cardNo;
            const CardRecord& card = data.Cards[cardNo];
            EXPECT_TRUE(card.TypeCode >= TypeCharacter && card.TypeCode <= TypeField) << cardNo;
            EXPECT_LE(card.NameHalf1.size(), 5);
            EXPECT_LE(card.NameHalf2.size(), 5);
            EXPECT_EQ(card.Name(), entry.value().left(10));
        }
        // The reverse check: each loaded card has its menu entry at its number plus one.
        for (int cardNo = 0; cardNo <= LastFileCard; ++cardNo)
            if (data.Cards[cardNo].IsCard()) {
                ASSERT_TRUE(data.CardNameMenu.contains(cardNo + 1)) << cardNo;
            }
        EXPECT_EQ(data.Cards[GhostCard].Name(), QStringLiteral("ゴースト"));
        EXPECT_EQ(data.Cards[MonsterCard].Name(), QStringLiteral("モンスター"));
        EXPECT_GT(data.CardNameMenu.size(), 2) << "some cards come out of the pieces";
    }
}

TEST(CardTable, EverySixteenBitNumberReadsARecord)
{
    CardData data;
    ParseCardDatabase(QStringLiteral("版\r\n0C\r\n主人公\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n"), data);
    const CardTable& cards = data.Cards;
    // Every 16-bit number, negative ones included, can index the table. Any number that Contains
    // rejects gives a record that is no card.
    for (int no = -32768; no <= 32767; ++no) {
        const CardRecord& record = cards[no];
        if (!CardTable::Contains(no)) {
            ASSERT_FALSE(record.IsCard()) << no;
        }
    }
    EXPECT_EQ(cards[0].Name(), QStringLiteral("主人公"));
    EXPECT_EQ(cards[5000].Name(), QStringLiteral("裏のカード"));
    EXPECT_EQ(cards[10000].Name(), QString());
    EXPECT_EQ(cards[-3].Name(), QString());
}
