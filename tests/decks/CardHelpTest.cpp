/*
 * Checks the card help. ShowCardHelp fills table.CardHelp with a title, body and picture for a
 * card number, and CardHelpListLines lists the cards of the file. SendCardHelpContent announces
 * the shown help as remarks, and SwitchFaceDownReading flips ura_card_read and says so. The
 * fixture parses a card file that has only a first line and adds a tag card by hand. The recording
 * UI counts help changes and keeps the lines shown.
 */
#include "decks/CardHelp.h"

#include "app/CardDatabase.h"
#include "support/RecordingUi.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A four-digit card number, used to check that titles and picture names are not cut to three
// digits.
constexpr int Thousands = 1234;

struct CardHelp : ::testing::Test, TableFixture {
    CardHelp()
    {
        // A card file with no cards still brings the tokens and the face-down placeholders.
        ParseCardDatabase(QStringLiteral("版1\r\n"), table.Cards);
        // Cards are kept by number, and TypeTag gives this card the tag kind in its title.
        CardRecord& card = table.Cards.Cards[Thousands];
        card.TypeCode = TypeTag;
        card.NameHalf1 = QStringLiteral("双子");
        card.FullName = QStringLiteral("双子の騎士");
        card.Cost = QStringLiteral("４");
        card.StatNames = QStringLiteral("力早賢根感");
        card.StatValues = QStringLiteral("２２２２２");
    }

    // Saves a 2x2 picture of one colour in the fixture's folder, so the colour of the pixel that
    // is loaded shows which file was read. A failed ASSERT here leaves only this helper.
    void SavePicture(const QString& name, const QColor& colour) const
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(Folder.FilePath(name)));
    }
};

// The dragon's body, expected both for the dragon and for the player's own face-down dragon.
const QString kDragonBody = QStringLiteral("コスト３\r\nタイプ竜族\r\n気力2\r\n力早賢根感\r\n３２１２１\r\n登場時、カードを１枚引く\r\n");

} // namespace

TEST_F(CardHelp, ShowsTitleAndBodyOfEachKindOfCard)
{
    // card is the number passed in, and shown is the number ShownCard must hold afterwards.
    struct Case {
        int card;
        int shown;
        QString title;
        QString body;
    };
    const Case cases[] = {
        {Dragon, Dragon, QStringLiteral("012:燃える赤い竜（キャラカード）"), kDragonBody},
        {Sword, Sword, QStringLiteral("034:古き魔法の小剣（アイテムカード）"),
         QStringLiteral("コスト１\r\nタイプ武器\r\n\r\n\r\n装備したキャラの力＋１\r\n")},
        {Kingdom, Kingdom, QStringLiteral("456:はるかなる草原の王国（フィールドカード）"),
         QStringLiteral("コスト２\r\nタイプ土地\r\n\r\n\r\n全てのキャラの早＋１\r\n\r\nこのカードは場に１枚まで\r\n")},
        {Flash, Flash, QStringLiteral("600:閃光（イベントカード）"),
         QStringLiteral("コスト０\r\nタイプ魔法\r\n\r\n\r\nキャラ１体を消耗させる\r\n")},
        {Thousands, Thousands, QStringLiteral("1234:双子の騎士（タッグカード）"),
         QStringLiteral("コスト４\r\n力早賢根感\r\n２２２２２\r\n\r\n")},
        {GhostCard, GhostCard, QStringLiteral("-001:（キャラカード）"),
         QStringLiteral("コスト-\r\nタイプ-\r\n気力1\r\n力早賢根感\r\n１１１１１\r\n[魔族]・召還時は待機状態でフィールドに出る\r\n")},
        {MonsterCard, MonsterCard, QStringLiteral("-002:（キャラカード）"),
         QStringLiteral("コスト０\r\nタイプ-\r\n気力6\r\n力早賢根感\r\n３３３３３\r\n\r\n")},
        // The player's own face-down cards read as what they are, without a type.
        {FaceDownBase + Dragon, Dragon, QStringLiteral("012:燃える赤い竜"), kDragonBody},
        {FaceDownBase + Sword, Sword, QStringLiteral("034:古き魔法の小剣"),
         QStringLiteral("コスト１\r\nタイプ武器\r\n\r\n\r\n装備したキャラの力＋１\r\n")},
        // Nothing is known of the other side's face-down card.
        {UnknownFaceDown, UnknownFaceDown, QStringLiteral("9999:"), QStringLiteral("\r\n\r\n\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << c.card);
        // A different card is shown first, so that every case is a change and the final count is
        // two per case.
        ShowCardHelp(table, Dragon == c.card ? Flash : Dragon); // something else first
        ShowCardHelp(table, c.card);
        EXPECT_EQ(table.CardHelp.ShownCard, c.shown);
        EXPECT_EQ(table.CardHelp.Title, c.title);
        // Only the start of the ghost token's body is fixed.
        if (c.card == GhostCard)
            EXPECT_TRUE(table.CardHelp.Body.startsWith(c.body)) << table.CardHelp.Body.toStdString();
        else
            EXPECT_EQ(table.CardHelp.Body, c.body);
    }
    // Ten cases with two changes each give 20.
    EXPECT_EQ(ui.CardHelpChanges, 2 * int(std::size(cases)));
}

TEST_F(CardHelp, KeepsShowingTheLastCardForNumbersWithoutOne)
{
    ShowCardHelp(table, Dragon);
    // With face-down reading off, the own face-down sword is refused like 13, 4999, -3 and 10000,
    // which have no card. Each call keeps the dragon shown and clears a pending pile drag, and the
    // change count stays at 1.
    table.ura_card_read = false;
    for (int card : {FaceDownBase + Sword, 13, 4999, -3, 10000}) {
        table.Drag.PileDragPending = true;
        ShowCardHelp(table, card);
        EXPECT_EQ(table.CardHelp.ShownCard, Dragon) << card;
        EXPECT_EQ(table.CardHelp.Title, QStringLiteral("012:燃える赤い竜（キャラカード）")) << card;
        EXPECT_EQ(table.CardHelp.Body, kDragonBody) << card;
        EXPECT_FALSE(table.Drag.PileDragPending) << card;
    }
    EXPECT_EQ(ui.CardHelpChanges, 1);

    // With reading back on, the same number shows the sword under its own title, with no kind in
    // brackets.
    table.ura_card_read = true;
    ShowCardHelp(table, FaceDownBase + Sword);
    EXPECT_EQ(table.CardHelp.Title, QStringLiteral("034:古き魔法の小剣"));
}

TEST_F(CardHelp, LoadsTheHelpPictureOfTheProgramFolder)
{
    // Help pictures are named H plus the ThreeDigits number as png, bmp or jpg, and the lower-case
    // h9999.png is still found for the unknown face-down card.
    SavePicture(QStringLiteral("H012.png"), Qt::red);
    SavePicture(QStringLiteral("H-001.bmp"), Qt::green);
    SavePicture(QStringLiteral("H1234.jpg"), Qt::blue);
    SavePicture(QStringLiteral("h9999.png"), Qt::white);
    // A c file is a card face, so the sword gets no help picture.
    SavePicture(QStringLiteral("c034.png"), Qt::yellow); // a card face, not a help picture
    // A file that is not a picture leaves the picture null, but the title is still set.
    Folder.WriteBytes(QStringLiteral("H600.png"), QByteArray("not a picture"));

    ShowCardHelp(table, Dragon);
    EXPECT_EQ(table.CardHelp.Picture.pixelColor(0, 0), QColor(Qt::red));
    ShowCardHelp(table, Sword);
    EXPECT_TRUE(table.CardHelp.Picture.isNull());
    ShowCardHelp(table, GhostCard);
    EXPECT_EQ(table.CardHelp.Picture.pixelColor(0, 0), QColor(Qt::green));
    ShowCardHelp(table, Flash);
    EXPECT_TRUE(table.CardHelp.Picture.isNull());
    EXPECT_EQ(table.CardHelp.Title, QStringLiteral("600:閃光（イベントカード）"));
    ShowCardHelp(table, Thousands);
    EXPECT_GT(table.CardHelp.Picture.pixelColor(0, 0).blue(), 200); // JPEG is lossy
    // The own face-down dragon uses the dragon's picture.
    ShowCardHelp(table, FaceDownBase + Dragon);
    EXPECT_EQ(table.CardHelp.Picture.pixelColor(0, 0), QColor(Qt::red));
    ShowCardHelp(table, UnknownFaceDown);
    EXPECT_EQ(table.CardHelp.Picture.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(CardHelp, ListsEveryCardOfTheFile)
{
    // Cards are listed in number order, as the ThreeDigits number and the short name; 1234 shows
    // NameHalf1 rather than FullName. Negative token numbers and 9999 are not listed.
    EXPECT_EQ(CardHelpListLines(table.Cards),
              (QStringList{QStringLiteral("012 赤い竜"), QStringLiteral("034 魔法の小剣"),
                           QStringLiteral("456 はるかなる草原の王国"), QStringLiteral("600 閃光"),
                           QStringLiteral("1234 双子")}));
}

TEST_F(CardHelp, SendsTheTitleAndEveryLineThatHasText)
{
    // An unusual colour, so that every shown line can be checked to carry the player's own remark
    // colour.
    table.Colours.OwnRemarkColour = 0x010203;
    ShowCardHelp(table, Kingdom);
    SendCardHelpContent(table);
    // Blank body lines are skipped, and each line with text becomes one remark.
    EXPECT_EQ(Announced(), (QStringList{QStringLiteral("発言「456:はるかなる草原の王国（フィールドカード）」"),
                                        QStringLiteral("発言「コスト２」"), QStringLiteral("発言「タイプ土地」"),
                                        QStringLiteral("発言「全てのキャラの早＋１」"),
                                        QStringLiteral("発言「このカードは場に１枚まで」")}));
    for (const LogLine& line : ui.Shown)
        EXPECT_EQ(line.TextColour, 0x010203);
    // The remarks go to the host in code page 932, and a DATA line comes between the title and the
    // first body line.
    EXPECT_TRUE(wire.ToHost.startsWith(Cp932(QStringLiteral(" <太郎:発言「456:はるかなる草原の王国（フィールドカード）」\r\n"
                                                            ">DATA, 0,0,0,529,405,0\r\n <太郎:発言「コスト２」\r\n"))));

    // Clearing the shown lines keeps the second check to the dragon's remarks only, all seven
    // lines of which have text.
    ui.Shown.clear();
    ShowCardHelp(table, Dragon);
    SendCardHelpContent(table);
    EXPECT_EQ(Announced(), (QStringList{QStringLiteral("発言「012:燃える赤い竜（キャラカード）」"),
                                        QStringLiteral("発言「コスト３」"), QStringLiteral("発言「タイプ竜族」"),
                                        QStringLiteral("発言「気力2」"), QStringLiteral("発言「力早賢根感」"),
                                        QStringLiteral("発言「３２１２１」"), QStringLiteral("発言「登場時、カードを１枚引く」")}));
}

TEST_F(CardHelp, SwitchesFaceDownReadingAndSaysSo)
{
    // Reading starts on, and each switch flips it and announces the new state.
    ASSERT_TRUE(table.ura_card_read);
    SwitchFaceDownReading(table);
    EXPECT_FALSE(table.ura_card_read);
    SwitchFaceDownReading(table);
    EXPECT_TRUE(table.ura_card_read);
    EXPECT_EQ(Announced(), (QStringList{QStringLiteral("裏のカードをカードヘルプで見えなくします"),
                                        QStringLiteral("裏のカードをカードヘルプで見えるようにします")}));
}

TEST(ThreeDigits, PadsToThreeDigits)
{
    // Numbers are zero-padded to three digits, longer ones stay as they are, and the sign of a
    // negative comes before the padding: -1 gives -001.
    EXPECT_EQ(ThreeDigits(0), QStringLiteral("000"));
    EXPECT_EQ(ThreeDigits(12), QStringLiteral("012"));
    EXPECT_EQ(ThreeDigits(1234), QStringLiteral("1234"));
    EXPECT_EQ(ThreeDigits(-1), QStringLiteral("-001"));
    EXPECT_EQ(ThreeDigits(9999), QStringLiteral("9999"));
}
