#include "field/FieldRenderer.h"

#include "FieldFixture.h"
#include "support/StoredPictures.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <utility>

static void PrintTo(const QColor& colour, std::ostream* out) { *out << colour.name().toStdString(); }

namespace {

const QSize kSize(400, 300);
const QColor kGreen(0, 0xFF, 0);      // 0x00FF00
const QColor kYellow(0xFF, 0xFF, 0);  // 0x00FFFF
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0, 0, 0);
const QColor kDarkRed(0xC0, 0, 0);    // 0x0000C0
const QColor kBlue(0, 0, 0xFF);       // 0xFF0000
const QColor kRed(0xFF, 0, 0);        // 0x0000FF
const QColor kMagenta(0xFF, 0, 0xFF);
const QColor kCyan(0, 0xFF, 0xFF);
const QColor kGrey(0x80, 0x80, 0x80);

QImage Solid(const QColor& colour, QSize size = QSize(20, 24))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

struct FieldRendering : ::testing::Test, FieldFixture {
    FieldRendering()
    {
        // Plain faces without text unless a test asks for it, so a pixel shows face or frame.
        CardTable& cards = table.Cards.Cards;
        cards[Dragon].BackColour = 0x00FF00;
        cards[Dragon].TextColour = -1;
        cards[Sword].BackColour = 0x00FFFF;
        cards[Sword].TextColour = -1;
    }

    QImage Draw() const { return DrawField(table, kSize); }
    // A corner of the field no card in these tests reaches.
    static QColor Background(const QImage& image) { return image.pixelColor(kSize.width() - 5, kSize.height() - 5); }
};

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The first and last white column of the row between the two columns, or {-1, -1}.
std::pair<int, int> WhiteRun(const QImage& image, int row, int from, int to)
{
    std::pair<int, int> run{-1, -1};
    for (int x = from; x <= to; ++x) {
        if (image.pixelColor(x, row) != kWhite)
            continue;
        if (run.first < 0)
            run.first = x;
        run.second = x;
    }
    return run;
}

// True when every pixel of the rectangle (inclusive) has the colour.
bool Uniform(const QImage& image, QRect rect, const QColor& colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

} // namespace

TEST_F(FieldRendering, FramesTellTheSelectedCardOwnCardsAndTheOtherSide)
{
    struct Case {
        const char* what;
        int side;
        QColor outer;
        QColor second;
    };
    const Case cases[] = {
        {"selected own card", -1, kDarkRed, kDarkRed},
        {"own card", 0, kBlue, kBlue},
        {"other side's card", 1, kBlack, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        f.table.Cards.Cards[Dragon].BackColour = 0x00FF00;
        f.table.Cards.Cards[Dragon].TextColour = -1;
        const int X = 40;
        const int Y = 30;
        f.Lay({{0, Dragon, c.side, 0, X, Y}});
        const QImage image = DrawField(f.table, kSize);
        const QColor background = Background(image);
        // Left and right edges at mid height: the card is 57 pixels wide.
        EXPECT_EQ(At(image, X - 1, Y + 30), background);
        EXPECT_EQ(At(image, X, Y + 30), c.outer);
        EXPECT_EQ(At(image, X + 1, Y + 30), c.second);
        EXPECT_EQ(At(image, X + 2, Y + 30), kGreen);
        EXPECT_EQ(At(image, X + 54, Y + 30), kGreen);
        EXPECT_EQ(At(image, X + 55, Y + 30), c.second);
        EXPECT_EQ(At(image, X + 56, Y + 30), c.outer);
        EXPECT_EQ(At(image, X + 57, Y + 30), background);
        // Top and bottom edges at mid width: 65 pixels high.
        EXPECT_EQ(At(image, X + 28, Y - 1), background);
        EXPECT_EQ(At(image, X + 28, Y), c.outer);
        EXPECT_EQ(At(image, X + 28, Y + 1), c.second);
        EXPECT_EQ(At(image, X + 28, Y + 2), kGreen);
        EXPECT_EQ(At(image, X + 28, Y + 63), c.second);
        EXPECT_EQ(At(image, X + 28, Y + 64), c.outer);
        EXPECT_EQ(At(image, X + 28, Y + 65), background);
    }
}

TEST_F(FieldRendering, AHigherSlotIsDrawnOverALowerOne)
{
    Lay({{0, Dragon, 1, 0, 20, 20}, {1, Sword, 1, 1, 40, 30}});
    EXPECT_EQ(At(Draw(), 50, 50), kYellow);
    Lay({{0, Sword, 1, 1, 40, 30}, {1, Dragon, 1, 0, 20, 20}});
    EXPECT_EQ(At(Draw(), 50, 50), kGreen);
}

TEST_F(FieldRendering, FacesComeFromPicturesOrTheFaceColour)
{
    struct Case {
        const char* what;
        int cardNo;
        QList<std::pair<int, QColor>> pictures;
        QColor face;
    };
    const Case cases[] = {
        {"face colour without a picture", Dragon, {}, kGreen},
        {"the card's picture", Dragon, {{Dragon, kMagenta}}, kMagenta},
        {"another card's picture is not used", Sword, {{Dragon, kMagenta}}, kYellow},
        {"the Ghost's picture", GhostCard, {{GhostCard, kCyan}}, kCyan},
        {"own face-down card with the back", DragonDown, {{UnknownFaceDown, kGrey}, {Dragon, kMagenta}}, kGrey},
        {"own face-down card without the back", DragonDown, {{Dragon, kMagenta}}, kBlue},
        {"other side's face-down card with the back", UnknownFaceDown, {{UnknownFaceDown, kGrey}}, kGrey},
        {"other side's face-down card without the back", UnknownFaceDown, {}, kBlue},
        {"a number without a record", 77, {}, kBlack},
    };
    table.Cards.Cards[GhostCard].TextColour = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.Pictures.Clear();
        for (const auto& [no, colour] : c.pictures)
            table.Pictures.SetFace(no, Solid(colour));
        Lay({{0, c.cardNo, 1, 0, 60, 50}});
        const QImage image = Draw();
        // Everything inside the black frame is face: no name, no text on face-down cards.
        EXPECT_TRUE(Uniform(image, QRect(QPoint(61, 51), QPoint(115, 113)), c.face)) << "centre " << At(image, 88, 82).name().toStdString();
        EXPECT_EQ(At(image, 60, 80), kBlack);
    }
}

TEST_F(FieldRendering, TextIsDrawnUnlessTheTextColourIsMinusOne)
{
    CardRecord& dragon = table.Cards.Cards[Dragon];
    dragon.BackColour = 0xFFFFFF;
    Lay({{0, Dragon, 1, 0, 60, 50}});
    const QRect inside(QPoint(61, 51), QPoint(115, 113));

    dragon.TextColour = -1;
    EXPECT_TRUE(Uniform(Draw(), inside, kWhite));
    dragon.TextColour = 0x000000;
    EXPECT_FALSE(Uniform(Draw(), inside, kWhite));
}

TEST_F(FieldRendering, TheCommentSitsCentredOnAWhiteStrip)
{
    // The strip starts one row above y = round(Y + 12.5), halves to the even row, and ends on
    // the row before round(y + 9.5).
    struct Case {
        int X;
        int Y;
        int top;    // y - 1
        int bottom; // round(y + 9.5) - 1
    };
    const Case cases[] = {{20, 100, 111, 121}, {120, 101, 113, 123}, {220, 103, 115, 125}};
    for (const Case& c : cases)
        Lay({{c.X / 100, Dragon, 1, c.X / 100, c.X, c.Y, QStringLiteral("消耗")}});
    const QImage image = Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "card at Y " << c.Y);
        const auto [left, right] = WhiteRun(image, c.top, c.X + 1, c.X + 55);
        ASSERT_GE(left, 0) << "no strip on row " << c.top;
        EXPECT_NEAR((left + right) / 2.0, c.X + 28, 1.0) << "centred on the card";
        EXPECT_EQ(WhiteRun(image, c.top - 1, c.X + 1, c.X + 55).first, -1);
        for (int row = c.top; row <= c.bottom; ++row)
            EXPECT_EQ(At(image, left, row), kWhite) << "row " << row;
        EXPECT_EQ(At(image, left, c.bottom + 1), kGreen);
    }
}

TEST_F(FieldRendering, TheSmallViewShrinksPositionsAndSizesByTwoThirds)
{
    table.View.SmallCards = true;
    Lay({{0, Dragon, 0, 0, 90, 60}});
    const QImage image = Draw();
    const QColor background = Background(image);
    // Drawn at (60, 40), 38 × 43 pixels, with the own card's blue frame.
    EXPECT_EQ(At(image, 59, 60), background);
    EXPECT_EQ(At(image, 60, 60), kBlue);
    EXPECT_EQ(At(image, 61, 60), kBlue);
    EXPECT_EQ(At(image, 62, 60), kGreen);
    EXPECT_EQ(At(image, 96, 60), kBlue);
    EXPECT_EQ(At(image, 97, 60), kBlue);
    EXPECT_EQ(At(image, 98, 60), background);
    EXPECT_EQ(At(image, 75, 39), background);
    EXPECT_EQ(At(image, 75, 40), kBlue);
    EXPECT_EQ(At(image, 75, 42), kGreen);
    EXPECT_EQ(At(image, 75, 82), kBlue);
    EXPECT_EQ(At(image, 75, 83), background);
}

TEST_F(FieldRendering, TheSmallViewShowsTheFirstCharactersOfComments)
{
    // "能力使用" shows as "能力" in the small view: its strip is as wide as that of "能力".
    const auto stripWidth = [this](bool small, int strip) {
        table.View.SmallCards = small;
        const QImage image = Draw();
        const int scale = small ? 2 : 3;
        // Second comment strips: small at round(y0 + 20) - 1, full at round(Y + 29.5) - 1.
        const int row = small ? 20 + 20 - 1 : 30 + 30 - 1;
        const int x0 = strip * 100 * scale / 3;
        const auto [left, right] = WhiteRun(image, row, x0 + 1, x0 + (small ? 36 : 55));
        return left < 0 ? 0 : right - left + 1;
    };
    Lay({{0, Dragon, 1, 0, 0, 30, {}, QStringLiteral("能力使用")}, {1, Dragon, 1, 1, 100, 30, {}, QStringLiteral("能力")}});
    EXPECT_GT(stripWidth(false, 0), stripWidth(false, 1));
    EXPECT_GT(stripWidth(true, 1), 0);
    EXPECT_EQ(stripWidth(true, 0), stripWidth(true, 1));
}

TEST_F(FieldRendering, LongCommentsKeepTheCacheWithinItsBudget)
{
    // A peer may send comments of any length: twenty of 20 000 characters would keep some
    // 180 MB of strips if every strip were kept.
    for (int i = 0; i < 20; ++i)
        Lay({{i, Dragon, 1, i, 10 + 15 * i, 100, QString(20000, QChar(u'消' + i)), QString(20000, QChar(u'能' + i))}});
    const QImage image = Draw();
    EXPECT_LE(table.FieldCache.Bytes(), qsizetype(56) << 20);
    // The strips are drawn all the same: the last card's first comment crosses it, and the whole
    // field's width.
    const int left = 10 + 15 * 19;
    EXPECT_EQ(At(image, left + 28, 111), kWhite);
    EXPECT_FALSE(Uniform(image, QRect(QPoint(left, 112), QPoint(left + 56, 120)), kWhite)) << "the strip's text";
    EXPECT_EQ(At(image, 0, 111), kWhite);
    EXPECT_EQ(At(image, kSize.width() - 1, 111), kWhite);
    // The next repaint draws no strip anew.
    const int made = table.FieldCache.Comments.Made();
    Draw();
    EXPECT_EQ(table.FieldCache.Comments.Made(), made);
    EXPECT_LE(table.FieldCache.Bytes(), qsizetype(56) << 20);
}

TEST_F(FieldRendering, TheBackgroundPictureIsStretchedOnlyWhenAsked)
{
    table.Pictures.FieldBackground = Solid(kCyan, QSize(40, 30));
    struct Case {
        bool scale;
        bool small;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "stretched " << c.scale << " small " << c.small);
        table.View.ScaleBackground = c.scale;
        table.View.SmallCards = c.small;
        const QImage image = Draw();
        EXPECT_EQ(At(image, 0, 0), kCyan);
        EXPECT_EQ(At(image, 39, 29), kCyan);
        EXPECT_EQ(At(image, 40, 10) == kCyan, c.scale);
        EXPECT_EQ(At(image, 10, 30) == kCyan, c.scale);
        EXPECT_EQ(At(image, kSize.width() - 1, kSize.height() - 1) == kCyan, c.scale);
    }
}

TEST_F(FieldRendering, TheOtherPlayersAreaIsOutlinedOnceItsSizeIsKnown)
{
    const auto redPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == kRed ? 1 : 0;
        return count;
    };
    EXPECT_EQ(redPixels(Draw()), 0) << "32000 × 32000 lies outside the picture";

    // The rectangle from (-1, -1) to (299, 199): its right and bottom lines fall on column 298
    // and row 198, as every rectangle's far corner is left out.
    table.PeerFieldWidth = 300;
    table.PeerFieldHeight = 200;
    QImage image = Draw();
    EXPECT_EQ(At(image, 298, 0), kRed);
    EXPECT_EQ(At(image, 298, 100), kRed);
    EXPECT_EQ(At(image, 298, 198), kRed);
    EXPECT_NE(At(image, 299, 100), kRed);
    EXPECT_NE(At(image, 297, 100), kRed);
    EXPECT_EQ(At(image, 0, 198), kRed);
    EXPECT_EQ(At(image, 150, 198), kRed);
    EXPECT_NE(At(image, 150, 199), kRed);
    EXPECT_NE(At(image, 150, 197), kRed);
    EXPECT_NE(At(image, 298, 199), kRed);
    EXPECT_EQ(redPixels(image), 299 + 199 - 1) << "only the right and bottom lines are inside the picture";

    // In the small view the far corner is (round(199), round(132⅓)): lines on column 198, row 131.
    table.View.SmallCards = true;
    image = Draw();
    EXPECT_EQ(At(image, 198, 50), kRed);
    EXPECT_EQ(At(image, 50, 131), kRed);
    EXPECT_NE(At(image, 50, 132), kRed);
    EXPECT_NE(At(image, 298, 100), kRed);
}

TEST_F(FieldRendering, TheScratchSlotIsNeverDrawn)
{
    Lay({{ScratchSlot, Dragon, 0, 0, 100, 100}});
    const QImage image = Draw();
    EXPECT_TRUE(Uniform(image, QRect(90, 90, 80, 80), Background(image)));
}

TEST_F(FieldRendering, RepaintingKeepsThePictureAndTellsTheScreen)
{
    Lay({{0, Dragon, 0, 0}, {1, Kingdom, 1, 0}, {2, Sword, -1, 1}});
    table.Field[2].InUse = false;
    RepaintField(table);
    EXPECT_EQ(ui.FieldRepaints, 1);
    EXPECT_EQ(table.FieldPicture.size(), QSize(529, 405));
    EXPECT_EQ(ui.CardsOnField, (QSet<int>{Dragon, Kingdom}));
    EXPECT_TRUE(ui.FieldCardMenuEnabled);

    table.Field[0].InUse = false;
    table.Field[1].InUse = false;
    RepaintField(table);
    EXPECT_EQ(ui.FieldRepaints, 2);
    EXPECT_TRUE(ui.CardsOnField.isEmpty());
    EXPECT_FALSE(ui.FieldCardMenuEnabled);
}

namespace {

// A picture whose every pixel differs from its neighbours, so a change in scaling shows.
QImage Pattern(QSize size, int hue)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHsv((hue + x * 3 + y) % 360, 60 + (x * 7 + y * 5) % 190, 120 + (x ^ y) % 130));
    return image;
}

// A field with every kind of card a game shows: with and without pictures, face down, each
// side and the selected card, damage, comments of each length, a doubled spirit, hidden texts,
// no text, a number without a record; a crowd of overlapping cards; a background picture and
// the other player's area.
void FillFixedField(FieldFixture& f)
{
    CardTable& cards = f.table.Cards.Cards;
    for (int no : {Dragon, Sword, Kingdom, GhostCard, MonsterCard, Guard, Halfway, Dawn, Hill}) {
        CardRecord& card = cards[no];
        card.NameHalf2 = QStringLiteral("（二行目）");
        card.TypeLine = QStringLiteral("竜・飛行");
        card.StatNames = QStringLiteral("力早賢");
        card.StatValues = QStringLiteral("１２３");
        card.BackColour = 0x20A0E0 + no;
        card.TextColour = no == Kingdom ? 0x0000FF : 0x000000;
    }
    cards[Dragon].NameHalf1 = QStringLiteral("赤い竜");
    cards[Dragon].TypeCode = TypeCharacter;
    cards[Dragon].Spirit = QStringLiteral("5");
    cards[Sword].NameHalf1 = QStringLiteral("魔法の小剣");
    cards[Sword].DisplayFlags = HideStats;
    cards[Kingdom].NameHalf1 = QStringLiteral("はるかなる草原の王国");
    cards[Hill].TextColour = -1;
    cards[Halfway].DisplayFlags = HideNames | HideTypeLine;
    f.table.Pictures.SetFace(Dragon, Pattern(QSize(256, 256), 0));
    f.table.Pictures.SetFace(Guard, Pattern(QSize(90, 140), 200));
    f.table.Pictures.SetFace(UnknownFaceDown, Pattern(QSize(120, 160), 120));
    // A picture with see-through parts, as a PNG may have.
    QImage glass = Pattern(QSize(64, 64), 300).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < glass.height(); ++y)
        for (int x = 0; x < glass.width(); ++x) {
            QColor colour = glass.pixelColor(x, y);
            colour.setAlpha((x + y) * 2);
            glass.setPixelColor(x, y, colour);
        }
    f.table.Pictures.SetFace(Kingdom, glass);
    f.table.Pictures.FieldBackground = Pattern(QSize(300, 200), 60);
    f.table.PeerFieldWidth = 640;
    f.table.PeerFieldHeight = 480;

    const int kinds[] = {Dragon, Sword, Kingdom, GhostCard, MonsterCard, Guard, Halfway, Dawn, Hill, DragonDown, UnknownFaceDown, 77};
    const QString comments[] = {{}, QStringLiteral("消耗"), QStringLiteral("能力使用"), QString(300, u'長')};
    int slot = FirstSlot;
    for (int i = 0; i < 24; ++i, ++slot)
        f.Lay({{slot, kinds[i % 12], i % 3 - 1, slot, 10 + (i % 6) * 95, 20 + (i / 6) * 110, comments[i % 4],
                comments[(i + 1) % 4].left(4), i % 4, i % 5 == 0}});
    // A crowd lying over each other, as late in a long game.
    for (int i = 0; i < 200; ++i, ++slot)
        f.Lay({{slot, kinds[(i * 7) % 12], i % 2, slot, 560 + (i * 37) % 230, 380 + (i * 53) % 210,
                i % 9 == 0 ? comments[1] : QString(), {}, i % 3}});
}

} // namespace

// The fixed field drawn now is the one stored, pixel for pixel, in both views.
TEST(FieldPicture, TheFixedFieldIsDrawnPixelForPixelAsStored)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small cards" : "full-size cards");
        FieldFixture f;
        FillFixedField(f);
        f.table.View.SmallCards = small;
        f.table.View.ScaleBackground = small;
        const QString stored = small ? QStringLiteral("fixed-field-small.png") : QStringLiteral("fixed-field.png");
        // Twice: the second drawing comes from what the first kept.
        for (int round = 0; round < 2; ++round) {
            const PictureComparison compared = CompareWithStored(DrawField(f.table, QSize(800, 600)), stored);
            EXPECT_TRUE(compared.Problem.isEmpty()) << "round " << round << ": " << compared.Problem.toStdString();
        }
    }
}
