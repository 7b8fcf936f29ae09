/*
 * Tests the side-boarding window built from a table's deck roster, side roster and zones. Cards
 * swap between the side list List1 and the deck list List2 by double click and by buttons, with
 * the total kept in Label2. Command5 writes the new deck into the zones and closes the window,
 * while Command6 leaves the zones as they were. Each test fills the table first and only then
 * calls Open.
 */
#include "decks/ui/SideBoardingWindow.h"

#include "support/ListGestures.h"
#include "support/RecordingUi.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct SideBoardingWindowTest : ::testing::Test, TableFixture {
    QPointer<SideBoardingWindow> window;

    // Called after the rosters are set, since the lists are checked against them straight after.
    void Open()
    {
        window = new SideBoardingWindow(table, nullptr);
        window->show();
    }
    ~SideBoardingWindowTest() override { delete window; }

    QListWidget* List(const char* name) const { return window->findChild<QListWidget*>(QString::fromLatin1(name)); }
    void Click(const char* name) const { window->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    QString Total() const { return window->findChild<QLabel*>(QStringLiteral("Label2"))->text(); }
};

} // namespace

TEST_F(SideBoardingWindowTest, ExchangesCopiesAndStartsTheNextGameOnOk)
{
    SetPile(table.Zones.DeckRoster, {Dragon, Dragon, Sword});
    SetPile(table.Zones.SideRoster, {Flash});
    SetZones({{Dragon}, {Sword}, {}, {Kingdom}});
    Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("サイドボーディング"));
    // Two Dragons share one deck line, so three cards show as two lines while the total counts
    // three.
    EXPECT_EQ(List("List2")->count(), 2);
    EXPECT_EQ(Total(), QStringLiteral("カード総数3枚"));

    // The side card in by a double click, a Dragon out by the button.
    DoubleClickLine(List("List1"), 0);
    EXPECT_EQ(List("List1")->count(), 0);
    List("List2")->setCurrentRow(0);
    // Command2 sends the deck's current line, a Dragon, to the side, so the total stays at three.
    Click("Command2");
    EXPECT_EQ(Total(), QStringLiteral("カード総数3枚"));
    EXPECT_EQ(List("List1")->count(), 1);
    EXPECT_TRUE(List("List1")->item(0)->text().startsWith(QStringLiteral("012 ")));

    Click("Command5");
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // Starting from the roster Dragon, Dragon, Sword, one Dragon left and Flash came in. OK puts
    // those three cards into the first zone and empties the other three zones, including the pile
    // that held Sword.
    EXPECT_EQ(Zones(), (ZoneCards{{Dragon, Sword, Flash}, {}, {}, {}}));
}

TEST_F(SideBoardingWindowTest, CancelChangesNothingAndTheNextOpeningStartsFromTheFile)
{
    SetPile(table.Zones.DeckRoster, {Dragon, Sword});
    SetPile(table.Zones.SideRoster, {Flash});
    SetZones({{Sword}, {}, {}, {}});
    Open();
    // The swap is made and then cancelled, so neither the zones nor a later opening may reflect
    // it.
    DoubleClickLine(List("List1"), 0);
    Click("Command6");
    EXPECT_EQ(Zones(), (ZoneCards{{Sword}, {}, {}, {}}));
    Open();
    EXPECT_EQ(List("List1")->count(), 1);
    EXPECT_EQ(List("List2")->count(), 2);
}

TEST_F(SideBoardingWindowTest, OpensWithTheLastSideCardLoadedSelectedAndShown)
{
    // The deck's last card is also on the side board; the side board's last card is still the
    // one a "デッキに移す" takes.
    SetPile(table.Zones.DeckRoster, {Dragon, Dragon, Sword});
    SetPile(table.Zones.SideRoster, {Sword, Flash});
    Open();
    // The side roster lists Sword then Flash, so row 1 is Flash, the last side card loaded.
    EXPECT_EQ(List("List1")->currentRow(), 1);
    EXPECT_EQ(table.CardHelp.ShownCard, Flash);
    Click("Command1");
    // Command1 moves the side's current card, Flash, into the deck, where it becomes the third
    // line after the Dragon and Sword lines.
    EXPECT_TRUE(List("List2")->item(2)->text().startsWith(QStringLiteral("600 ")));
}
