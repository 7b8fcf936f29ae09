/*
 * DeckSheetTexts lays out the deck sheet as texts with a position in centimetres and a point size,
 * checked here without painting, and PaintDeckSheet draws them, checked on an image.
 * AskBeforeDeckSheet's size checks run as cases, each with a fresh TableFixture and editor.
 * kMeasures gives the font measures fixed values so every expected position is plain arithmetic.
 */
#include "decks/DeckSheet.h"

#include "app/CardDatabase.h"
#include "decks/DeckEditor.h"
#include "support/RecordingUi.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The first value is added to the heading's x (1.4 + 3.25) and the second is taken from each row's
// y.
const SheetMeasures kMeasures{3.25, 0.45};

// Sets NameHalf1 to the first two characters of each name and FullName to all of it.
CardTable Named(std::initializer_list<std::pair<int, QString>> names)
{
    CardTable cards;
    for (const auto& [cardNo, name] : names) {
        cards[cardNo].NameHalf1 = name.left(2);
        cards[cardNo].FullName = name;
    }
    return cards;
}

QStringList RowTexts(const QList<SheetText>& texts)
{
    QStringList rows;
    for (const SheetText& text : texts)
        if (text.PointSize == 11)
            rows.append(text.Text);
    return rows;
}

// A row for a further copy of the card on the row above shows this ditto mark.
const QString kDitto = QStringLiteral("    〃");

} // namespace

TEST(DeckSheet, RowsNameEachCardsFirstCopyAndTheTopOfTheRightColumn)
{
    const CardTable cards = Named({{1, QStringLiteral("赤竜")}, {2, QStringLiteral("小剣")}, {3, QStringLiteral("草原")}});
    // 4 copies, then 26 + 2 copies across the column break, then 28 copies to fill the page.
    const QList<SheetText> texts = DeckSheetTexts({{1, 4}, {2, 28}, {3, 28}}, nullptr, cards, kMeasures);
    // 4 + 28 + 28 copies give 60 rows, 30 to a column. The left column holds four rows of card 1
    // and 26 of card 2; row 30 opens the right column and names card 2 again though its copies
    // continue, and card 3 starts at row 32.
    const QStringList rows = RowTexts(texts);
    ASSERT_EQ(rows.size(), 60);
    EXPECT_EQ(rows.mid(0, 5), (QStringList{QStringLiteral(" 赤竜"), kDitto, kDitto, kDitto, QStringLiteral(" 小剣")}));
    EXPECT_EQ(rows[29], kDitto);
    EXPECT_EQ(rows[30], QStringLiteral(" 小剣"));
    EXPECT_EQ(rows[31], kDitto);
    EXPECT_EQ(rows[32], QStringLiteral(" 草原"));

    // The heading after the tournament's name; rows 0.65 cm apart, their foot 0.1 cm above the line.
    EXPECT_EQ(texts[0], (SheetText{QStringLiteral("　Ｄｅｃｋ　Ｓｈｅｅｔ"), {1.4 + 3.25, 1.0}, 18}));
    // Row n's text sits at y 6 + 0.65n less the second measure and 0.1, so row 1 is at 6.1, in the
    // left column at x 3.
    EXPECT_EQ(texts[1].AtCm, QPointF(3, 6 + 0.65 - 0.45 - 0.1));
    EXPECT_EQ(texts[30].AtCm, QPointF(3, 6 + 0.65 * 30 - 0.45 - 0.1));
    // Row 31, the right column's first, is back at row 1's height but at x 13.
    EXPECT_EQ(texts[31].AtCm, QPointF(13, 6 + 0.65 - 0.45 - 0.1));
    EXPECT_EQ(texts.size(), 61) << "no side-board line unless asked for";
}

TEST(DeckSheet, TheSideBoardLineKeepsItsCommaAndLosesFullWidthBlanks)
{
    const CardTable cards = Named({{1, QStringLiteral("赤竜　　")}, {2, QStringLiteral("小剣")}});
    const QList<DeckRow> side{{1, 2}, {2, 1}};
    const QList<SheetText> texts = DeckSheetTexts({}, &side, cards, kMeasures);
    // Each side card is written as name, copies in brackets and a comma, the last one included, at
    // (1.5, 26.0) in 8 points, with the full-width blanks after "赤竜" gone.
    EXPECT_EQ(texts.last(), (SheetText{QStringLiteral("赤竜(2),小剣(1),"), {1.5, 26.0}, 8}));
}

TEST(DeckSheet, TheChecksAskAndRefuseByTheDecksAndTheSideBoardsSize)
{
    struct Case {
        const char* name;
        int deck, side;
        bool printSide;
        std::optional<bool> result;
        QStringList messages, questions;
    };
    // The side board question comes first and the short deck question second.
    const QStringList sideAndShort{PrintSideQuestion, ShortDeckQuestion};
    // Over sixty cards is refused with a message before any question. Otherwise the side board
    // question is asked, a deck under sixty also asks whether to print anyway, and more than ten
    // side cards are refused when the side board is to be printed. The result carries the side
    // board answer, or nullopt for a refusal.
    const Case cases[] = {
        {"61 cards", 61, 0, true, std::nullopt, {DeckOverSixtyMessage}, {}},
        {"60 cards ask only about the side board", 60, 11, false, false, {}, {PrintSideQuestion}},
        {"59 cards ask whether to print anyway", 59, 10, true, true, {}, sideAndShort},
        {"11 side cards when the side board is printed", 60, 11, true, std::nullopt, {SideOverTenMessage}, {PrintSideQuestion}},
    };
    for (const Case& c : cases) {
        TableFixture fixture;
        // One answer serves every question the check asks.
        fixture.ui.YesNoAnswer = c.printSide;
        DeckEditor editor;
        editor.Deck.Rows = {{Dragon, c.deck}};
        // The side board is split over two lines, so its size counts the copies of both: c.side -
        // 1 plus 1.
        editor.Side.Rows = {{Sword, c.side - 1}, {Kingdom, 1}};
        EXPECT_EQ(AskBeforeDeckSheet(fixture.table, editor), c.result) << c.name;
        EXPECT_EQ(fixture.ui.Messages, c.messages) << c.name;
        EXPECT_EQ(fixture.ui.Questions, c.questions) << c.name;
    }
}

TEST(DeckSheet, TheFormLiesUnderTheTexts)
{
    // A page of 1 dot per millimetre: the form is stretched over it, the heading stays readable.
    QImage page(210, 297, QImage::Format_RGB32);
    // 1000 dots per metre is one dot per millimetre, so the 210 by 297 image is a page measured in
    // millimetres.
    page.setDotsPerMeterX(1000);
    page.setDotsPerMeterY(1000);
    page.fill(Qt::white);
    QImage form(20, 20, QImage::Format_RGB32);
    form.fill(QColor(200, 220, 255));
    QPainter painter(&page);
    PaintDeckSheet(painter, form, DeckSheetTexts({}, nullptr, CardTable{}, MeasureSheetFonts(page)));
    painter.end();
    // Mid-page has the 20 by 20 form's colour, so the form was stretched across the page.
    EXPECT_EQ(page.pixelColor(100, 150), QColor(200, 220, 255));
    bool dark = false;
    // A dark pixel 10 to 19 mm down, where the heading is drawn at 1.0 cm, shows the text lies
    // over the form.
    for (int x = 40; x < 200 && !dark; ++x)
        for (int y = 10; y < 20 && !dark; ++y)
            dark = page.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(dark) << "the heading is drawn over the form";
}
