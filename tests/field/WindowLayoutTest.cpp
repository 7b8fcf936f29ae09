/*
 * Tests how the main window places its controls, how the two splitters drag, where the toolbar
 * icons go and which file name a field save proposes. ComputeWindowLayout turns a LayoutInput into
 * a WindowLayout. Describe flattens every placed rectangle into one string, so each case compares
 * a single line. The splitter tests give exact clamping limits, and the save-name tests run
 * against real files in a temporary folder.
 */
#include "field/WindowLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// Formats a rectangle as "x,y wxh", the form used in every expected string below.
QString Place(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// One line per control, so a failing case shows which control moved.
QString Describe(const WindowLayout& layout)
{
    // The two splitters are labelled Image7 and Image8 here: logSplitter and handSplitter
    // respectively.
    return QStringLiteral("log %1 hand %2 | chat %3 | log %4 | check %5 | list %6 | hand %7 | field %8 | "
                          "toolbar %9 | Image7 %10 | Image8 %11")
        .arg(layout.logHeight)
        .arg(layout.handWidth)
        .arg(Place(layout.chat), Place(layout.log), Place(layout.check), Place(layout.list), Place(layout.hand),
             Place(layout.field), Place(layout.toolbar), Place(layout.logSplitter), Place(layout.handSplitter));
}

// A 752 × 480 inner area with log height 57, hand width 225, a 121 × 20 check box and a connection
// list 9 wide; the other cases change one field of this.
LayoutInput Typical()
{
    return {QSize(752, 480), 26, 57, 40, 225, QSize(121, 20), 9};
}

// Creates an empty file, or truncates an existing one, so that a name counts as taken. A failing
// ASSERT here ends only this helper, though the test still fails.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(ComputeWindowLayout, PlacesEveryControl)
{
    struct Case {
        const char* what;
        LayoutInput input;
        const char* expected;
    };
    // Builds a variant of Typical() by letting the lambda edit one field.
    auto with = [](auto change) {
        LayoutInput input = Typical();
        change(input);
        return input;
    };
    // In the typical case the chat line sits at 480 − 26 = 454, the log above it at 454 − 57 =
    // 397, and the panes run from 40 down to 393 (353 high). When the log or hand would leave
    // under 30 pixels, the panes or field are cut to 28: a log of 382 puts it at 72, which leaves
    // 72 − 40 − 4 = 28.
    const Case cases[] = {
        {"typical window", Typical(),
         "log 57 hand 225 | chat 0,454 621x26 | log 0,397 750x57 | check 631,460 121x20 | list 621,397 9x57 | "
         "hand 0,40 225x353 | field 227,40 523x353 | toolbar 0,0 752x41 | Image7 0,394 752x5 | Image8 222,0 5x480"},
        {"connection list 10 wide is still the hidden one", with([](LayoutInput& in) { in.listWidth = 10; }),
         "log 57 hand 225 | chat 0,454 621x26 | log 0,397 750x57 | check 631,460 121x20 | list 621,397 10x57 | "
         "hand 0,40 225x353 | field 227,40 523x353 | toolbar 0,0 752x41 | Image7 0,394 752x5 | Image8 222,0 5x480"},
        {"connection list 11 wide narrows the log", with([](LayoutInput& in) { in.listWidth = 11; }),
         "log 57 hand 225 | chat 0,454 621x26 | log 0,397 736x57 | check 631,460 121x20 | list 621,397 11x57 | "
         "hand 0,40 225x353 | field 227,40 523x353 | toolbar 0,0 752x41 | Image7 0,394 752x5 | Image8 222,0 5x480"},
        {"huge log is cut back", with([](LayoutInput& in) { in.logHeight = 400; }),
         "log 382 hand 225 | chat 0,454 621x26 | log 0,72 750x382 | check 631,460 121x20 | list 621,72 9x382 | "
         "hand 0,40 225x28 | field 227,40 523x28 | toolbar 0,0 752x41 | Image7 0,69 752x5 | Image8 222,0 5x480"},
        {"huge hand list is cut back", with([](LayoutInput& in) { in.handWidth = 740; }),
         "log 57 hand 720 | chat 0,454 621x26 | log 0,397 750x57 | check 631,460 121x20 | list 621,397 9x57 | "
         "hand 0,40 720x353 | field 722,40 28x353 | toolbar 0,0 752x41 | Image7 0,394 752x5 | Image8 717,0 5x480"},
        {"tiny window cuts back both", with([](LayoutInput& in) { in.inner = QSize(200, 120); }),
         "log 22 hand 168 | chat 0,94 69x26 | log 0,72 198x22 | check 79,100 121x20 | list 69,72 9x22 | "
         "hand 0,40 168x28 | field 170,40 28x28 | toolbar 0,0 200x41 | Image7 0,69 200x5 | Image8 165,0 5x120"},
    };
    // The case name is streamed after the comparison, so a failure reports which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ComputeWindowLayout(c.input)), QString::fromUtf8(c.expected)) << c.what;
}

// The limit is 30 pixels. A request that would leave 29 jumps to the cut-back values of 382 and
// 720, which leave 28 rather than 30.
TEST(ComputeWindowLayout, CutsBackOnlyBelowThirtyPixels)
{
    struct Case {
        const char* what;
        int logHeight;
        int handWidth;
        int expectedLog;
        int expectedHand;
    };
    // Inner 752 × 480: the panes are 30 high with a log of 380 and the field 30 wide with a hand of 718.
    const Case cases[] = {
        {"both at the limit", 380, 718, 380, 718},
        {"one pixel past the limit", 381, 719, 382, 720},
        {"far past the limit", 5000, 5000, 382, 720},
    };
    // Only the two requested sizes vary; everything else stays as in Typical().
    for (const Case& c : cases) {
        LayoutInput input = Typical();
        input.logHeight = c.logHeight;
        input.handWidth = c.handWidth;
        const WindowLayout layout = ComputeWindowLayout(input);
        EXPECT_EQ(layout.logHeight, c.expectedLog) << c.what;
        EXPECT_EQ(layout.handWidth, c.expectedHand) << c.what;
    }
}

// Unlike the pixel layout above, the minimum size is expressed in twips.
TEST(MinimumWindowSize, IsTenThousandTwoHundredFiftyByFiveThousandTwips)
{
    EXPECT_EQ(MinimumWindowSizeTwips(), QSize(10250, 5000));
}

// The upper limit is 480 − 26 − 40 − 30 = 384, so the panes keep 30 pixels. The lower limit keeps
// the log itself at 30; a positive delta moves the splitter up and grows the log.
TEST(DragLogSplitter, KeepsLogAndPanesAtLeastThirtyPixels)
{
    struct Case {
        const char* what;
        int delta;
        int expected;
    };
    // Log 57 in a window 480 high, chat 26, hand list at 40.
    const Case cases[] = {
        {"up a little", 10, 67},
        {"down a little", -10, 47},
        {"down to one above the limit", -26, 31},
        {"down to the limit", -27, 30},
        {"far down", -1000, 30},
        {"up to the panes' limit", 327, 384},
        {"far up", 1000, 384},
    };
    // The arguments are the current log height, the delta, the inner height, the chat height and
    // the top of the hand list.
    for (const Case& c : cases)
        EXPECT_EQ(DragLogSplitter(57, c.delta, 480, 26, 40), c.expected) << c.what;
}

// The result is the hand width minus the delta, clamped to [30, 752 − 30 = 722]. For example, 225
// − 195 = 30 sits at the lower edge.
TEST(DragHandSplitter, KeepsHandListAndFieldAtLeastThirtyPixels)
{
    struct Case {
        const char* what;
        int delta;
        int expected;
    };
    // Hand list 225 in a window 752 wide; the pointer moving right makes the delta negative.
    const Case cases[] = {
        {"right a little", -10, 235},
        {"left a little", 10, 215},
        {"left to one above the limit", 194, 31},
        {"left to the limit", 195, 30},
        {"far left", 1000, 30},
        {"right to the field's limit", -497, 722},
        {"far right", -1000, 722},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragHandSplitter(225, c.delta, 752), c.expected) << c.what;
}

// At width 752 the icons step left from 752 − 32 = 720, with gaps alternating 40 and 32. Every one
// of them moves one for one with the strip width, while Temp moves by half the change with the
// half pixel dropped. Going from 752 to 600 moves it 76, from 432 to 356.
TEST(PlaceToolbarIcons, PairsIconsFromTheRightEdgeAndCentresTemp)
{
    struct Case {
        int stripWidth;
        ToolbarPlaces expected;
    };
    const Case cases[] = {
        {752, {720, 680, 648, 608, 576, 536, 504, 432}},
        {753, {721, 681, 649, 609, 577, 537, 505, 432}}, // Temp drops the half pixel
        {600, {568, 528, 496, 456, 424, 384, 352, 356}}, // narrow strip: Temp lands right of Ded
    };
    for (const Case& c : cases) {
        // DedIconLeft is passed as it stands in every case, so only the strip width changes
        // between them.
        const ToolbarPlaces places = PlaceToolbarIcons(c.stripWidth, DedIconLeft);
        const ToolbarPlaces& e = c.expected;
        // The fields are packed into arrays so that one comparison covers all eight positions.
        EXPECT_EQ((std::array{places.image1, places.image3, places.image4, places.ddel, places.dadd, places.kaifuku,
                      places.syoumou, places.temp}),
            (std::array{e.image1, e.image3, e.image4, e.ddel, e.dadd, e.kaifuku, e.syoumou, e.temp}))
            << c.stripWidth;
    }
}

// Names are three-digit numbers ending in .bmp. The lowest unused number is proposed, even when a
// higher one exists, and a folder with or without its trailing separator gives the same full path.
TEST(NextFieldSaveName, ProposesTheLowestFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(NextFieldSaveName(folder), folder + QStringLiteral("000.bmp"));
    Touch(folder + QStringLiteral("000.bmp"));
    Touch(folder + QStringLiteral("002.bmp"));
    EXPECT_EQ(NextFieldSaveName(folder), folder + QStringLiteral("001.bmp")) << "fills the gap";
    EXPECT_EQ(NextFieldSaveName(dir.path()), folder + QStringLiteral("001.bmp")) << "folder without separator";
}

// An empty folder yields a bare name relative to the working directory. Feeding the saved full
// path back through FieldSaveFolder makes the next proposal an absolute path in the same folder.
TEST(NextFieldSaveName, TwoSavesInARowStartInTheWorkingDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // The working directory is changed for the whole process. It is put back at the end, though
    // not if an ASSERT returns early.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Touch(QStringLiteral("000.bmp"));

    const QString first = NextFieldSaveName(QString());
    EXPECT_EQ(first, QStringLiteral("001.bmp"));
    const QString saved = QDir(dir.path()).absoluteFilePath(first); // the dialog answers with a full path
    Touch(saved);
    const QString folder = FieldSaveFolder(saved);
    EXPECT_EQ(NextFieldSaveName(folder), QDir(dir.path()).absoluteFilePath(QStringLiteral("002.bmp")));

    QDir::setCurrent(previous);
}
