/*
 * Tests the count dialog against a TableFixture, whose recording UI collects the messages shown,
 * the lines announced, the requests sent to the host and the deck order waits. RunWith opens the
 * dialog modally and lets a zero-delay timer act inside its event loop. Number and Execute reach
 * the number box and the execute button by object name. The tests cover an empty deck, which
 * numbers are taken, the arrows' limits, and a second press while the opponent's deck order is
 * awaited.
 */
#include "zones/ui/CountDialogs.h"

#include "support/RecordingUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the dialog modal; `whileOpen` acts in it as the player would, and closes it unless the
// dialog closes itself.
void RunWith(CountDialog& dialog, const std::function<void()>& whileOpen)
{
    // A zero-delay timer fires only once Run has started the dialog's event loop, so whileOpen
    // finds the dialog open. Rejecting afterwards makes Run return; without it the test would wait
    // forever.
    QTimer::singleShot(0, &dialog, [&] {
        whileOpen();
        if (dialog.isVisible())
            dialog.reject();
    });
    dialog.Run();
}

QLineEdit* Number(CountDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("Text1")); }
void Execute(CountDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }

} // namespace

TEST(CountDialogs, AnEmptyDeckOpensNoDialog)
{
    TableFixture f;
    CountDialog dialog(f.table, CountDialog::ShuffleTop, nullptr);
    bool opened = false;
    QTimer::singleShot(0, &dialog, [&] {
        opened = dialog.isVisible();
        dialog.reject();
    });
    dialog.Run();
    // If Run returns without opening the dialog, the timer is still pending, so events are run
    // here to let it record that nothing was shown.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(f.ui.Messages, QStringList{QStringLiteral("デッキにカードがありません")});
}

TEST(CountDialogs, RefuseNumbersOutsideOneToTheDeckAndTakeTheEdges)
{
    // A deck of five: 0, 6 and an empty box are refused and the dialog stays; 1 and 5 are taken.
    const struct {
        QString typed;
        bool taken;
    } cases[] = {{QStringLiteral("0"), false}, {QStringLiteral("6"), false}, {QString(), false},
                 {QStringLiteral("1"), true},  {QStringLiteral("5"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TableFixture f;
        // The first zone gets five cards, the deck the dialog counts.
        f.SetZones({{101, 102, 103, 104, 105}, {}, {}, {}});
        CountDialog dialog(f.table, CountDialog::ShuffleTop, nullptr);
        bool stayed = false;
        RunWith(dialog, [&] {
            Number(dialog)->setText(c.typed);
            Execute(dialog);
            stayed = dialog.isVisible();
        });
        EXPECT_EQ(stayed, !c.taken);
        if (c.taken) {
            EXPECT_TRUE(f.ui.Messages.isEmpty());
            // A taken number is announced with the typed count and shows no message.
            EXPECT_EQ(f.Announced(), QStringList{QStringLiteral("デッキの上から%1枚シャッフルします").arg(c.typed)});
        } else {
            EXPECT_EQ(f.ui.Messages, QStringList{QStringLiteral("値が正しくありません")});
            EXPECT_TRUE(f.Announced().isEmpty());
        }
    }
}

TEST(CountDialogs, TheArrowsStayBetweenOneAndTheDeck)
{
    TableFixture f;
    f.SetZones({{101, 102, 103, 104}, {}, {}, {}});
    CountDialog dialog(f.table, CountDialog::ShuffleTop, nullptr);
    QStringList seen;
    RunWith(dialog, [&] {
        auto arrows = dialog.findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        QToolButton* up = dialog.findChild<QToolButton*>(QStringLiteral("UpDown1"));
        // The dialog has exactly two tool buttons, so the one not named UpDown1 is the down arrow.
        QToolButton* down = arrows[0] == up ? arrows[1] : arrows[0];
        seen.append(Number(dialog)->text());
        for (int i = 0; i < 3; ++i)
            up->click();
        seen.append(Number(dialog)->text());
        for (int i = 0; i < 5; ++i)
            down->click();
        seen.append(Number(dialog)->text());
    });
    // The box starts at 3 for a deck of 4. Three presses up stop at 4 and five presses down stop
    // at 1.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1")}));
}

TEST(CountDialogs, ASecondPressWhileTheOpponentReordersIsIgnored)
{
    TableFixture f;
    f.SetZones({{101, 102, 103, 104}, {}, {}, {}});
    CountDialog dialog(f.table, CountDialog::ShowToOpponent, nullptr);
    int requests = 0;
    // This hook runs while the dialog waits for the opponent's order. A second press inside it
    // must send no second request, and clearing AwaitingDeckOrder ends the wait.
    f.ui.DuringDeckOrderWait = [&] {
        // The player presses "実行" again while the answer is awaited.
        Execute(dialog);
        requests = int(f.wire.ToHost.count(">DECK,"));
        f.table.AwaitingDeckOrder = false;
    };
    RunWith(dialog, [&] {
        Number(dialog)->setText(QStringLiteral("2"));
        Execute(dialog);
    });
    // Both the count during the wait and the final count show a single request, and the wait
    // happened once.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(f.wire.ToHost.count(">DECK,"), 1);
    EXPECT_EQ(f.ui.DeckOrderWaits, 1);
}
