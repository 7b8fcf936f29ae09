/*
 * Drives a shown DeckEditorWindow over the demo card database through its named child widgets.
 * List1 is the filtered card list, List2 and List3 hold the deck and side lines, and Label2 and
 * Label3 hold their totals. Each case clicks buttons by object name, picks rows and double-clicks
 * lines. It then checks the lines, the totals, the card shown in CardHelp and the files written
 * through the recording UI.
 */
#include "decks/ui/DeckEditorWindow.h"

#include "app/CardDatabase.h"
#include "support/ListGestures.h"
#include "support/RecordingUi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct DeckEditorWindowTest : ::testing::Test, TableFixture {
    // QPointer turns null if the window is deleted elsewhere, so the destructor's delete then does
    // nothing.
    QPointer<DeckEditorWindow> window;

    DeckEditorWindowTest()
    {
        // The cards come from the demo folder given at build time by OVW32_DEMO_FOLDER.
        LoadCardDatabase(table.Cards, QStringLiteral(OVW32_DEMO_FOLDER));
        window = new DeckEditorWindow(table, nullptr);
        window->show();
    }
    ~DeckEditorWindowTest() override { delete window; }

    template <typename T> T* Find(const char* name) const
    {
        // Looks the child up by object name anywhere under the window; a missing one records a
        // test failure naming it.
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    void Click(const char* button) const { Find<QAbstractButton>(button)->click(); }
    QStringList Lines(const char* list) const { return ListLines(Find<QListWidget>(list)); }
    void DoubleClick(const char* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        DoubleClickLine(Find<QListWidget>(list), row, modifiers);
    }
    QString Text(const char* label) const { return Find<QLabel>(label)->text(); }
};

} // namespace

TEST_F(DeckEditorWindowTest, BuildsADeckAndASideBoardFromTheFilteredList)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("デッキエディタ"));
    EXPECT_GT(Lines("List1").size(), 400);
    EXPECT_EQ(Text("Label2"), QStringLiteral("デッキカード総数0枚"));
    // The focus marks a first line without selecting it: nothing is added.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Find<QListWidget>("List1"), &focus);
    // Command1 adds the card list's selected line; with only the focus mark, List2 must stay
    // empty.
    Click("Command1");
    EXPECT_TRUE(Lines("List2").isEmpty());

    // Typing into Text2 filters List1; each remaining line must hold the text and have a space at
    // index 4, after the four-digit card number.
    Find<QLineEdit>("Text2")->setText(QStringLiteral("騎士団"));
    const QStringList found = Lines("List1");
    ASSERT_GE(found.size(), 3);
    for (const QString& line : found)
        EXPECT_TRUE(line.contains(QStringLiteral("騎士団")) && line.at(4) == u' ') << line.toStdString();

    // Twice the same card is one line; a card added while a line is selected goes below it.
    Find<QListWidget>("List1")->setCurrentRow(0);
    // Command1 and then a double click on the same row both add card 0, giving one line with count
    // 2.
    Click("Command1");
    DoubleClick("List1", 0);
    Find<QListWidget>("List1")->setCurrentRow(2);
    // With no deck line selected, the card at row 2 is added at the end; the Ctrl double click on
    // row 1 sends that card to the side list instead.
    Find<QListWidget>("List2")->setCurrentRow(-1);
    Click("Command1");
    DoubleClick("List1", 1, Qt::ControlModifier);
    // Deck lines pad the card line to 16 characters with U+3000 before the count: a 12-character
    // line gets 4 ideographic spaces, then '2'.
    const QString first = found[0] + QString(16 - found[0].size(), QChar(0x3000));
    const QString third = found[2] + QString(16 - found[2].size(), QChar(0x3000));
    EXPECT_EQ(Lines("List2"), (QStringList{first + u'2', third + u'1'}));
    EXPECT_EQ(Lines("List3").size(), 1);
    EXPECT_EQ(Text("Label2"), QStringLiteral("デッキカード総数3枚"));
    EXPECT_EQ(Text("Label3"), QStringLiteral("サイドボードカード総数1枚"));

    // The last line up, then one copy of it off by a double click: the line goes.
    Find<QListWidget>("List2")->setCurrentRow(1);
    // Command3 moves the selected line, row 1, up to row 0.
    Click("Command3");
    EXPECT_EQ(Lines("List2"), (QStringList{third + u'1', first + u'2'}));
    EXPECT_EQ(table.CardHelp.ShownCard, found[2].left(4).toInt()) << "the moved line shows its card";
    // A double click takes one copy off; the third card had one, so its line goes and the total
    // drops from 3 to 2.
    DoubleClick("List2", 0);
    EXPECT_EQ(Lines("List2"), QStringList{first + u'2'});
    EXPECT_EQ(Text("Label2"), QStringLiteral("デッキカード総数2枚"));

    // A deck line pointed at shows its card and finds it in the card list.
    Find<QListWidget>("List1")->setCurrentRow(1);
    // List1 is left on row 1 first, so its return to row 0 shows the double-clicked card was
    // found.
    DoubleClick("List2", 0);
    EXPECT_EQ(Find<QListWidget>("List1")->currentRow(), 0);
    EXPECT_EQ(table.CardHelp.ShownCard, found[0].left(4).toInt());
}

TEST_F(DeckEditorWindowTest, FiltersByTypeAndEditionButtons)
{
    Click("Option1_5");
    // Each check maps a line back to its card through the number in its first four characters.
    for (const QString& line : Lines("List1"))
        EXPECT_EQ(table.Cards.Cards[line.left(4).toInt()].TypeCode, TypeField) << line.toStdString();
    Click("Command9");
    for (const QString& line : Lines("List1"))
        EXPECT_TRUE(table.Cards.Cards[line.left(4).toInt()].EditionCodes.contains(u'3')) << line.toStdString();
    Click("Check1_0");
    // After Check1_0, no card meets all the chosen filters.
    EXPECT_TRUE(Lines("List1").isEmpty());
}

TEST_F(DeckEditorWindowTest, SavesTheListsAndTheTypedComment)
{
    Find<QListWidget>("List1")->setCurrentRow(0);
    // The first card goes into the deck with Command1 and into the side board with Command6, so
    // each saved list holds it once.
    Click("Command1");
    Click("Command6");
    Find<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("一\n二"));
    // Image2 saves to the path the recording UI returns as the chosen file.
    ui.FileToSave = Folder.FilePath(QStringLiteral("new.dec"));
    Click("Image2");
    const int card = Lines("List1").first().left(4).toInt();
    // Expected CP932 bytes: the card text version, VER2, a fixed line, then the deck rows and the
    // side rows, each list of number,count lines closed by 0,0.
    EXPECT_EQ(Folder.Read(QStringLiteral("new.dec")),
              Cp932(table.Cards.CardTextVersion + QStringLiteral("\r\nVER2\r\n04488EA1D1A493F1\r\n%1,1\r\n0,0\r\n%1,1\r\n0,0\r\n").arg(card)));
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("保存しました")});

    // A cancelled open keeps what is typed.
    Find<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("書きかけ"));
    // An empty FileToOpen acts as a cancelled dialog, and Image3 then leaves the comment and the
    // lists alone.
    ui.FileToOpen.clear();
    Click("Image3");
    EXPECT_EQ(Find<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("書きかけ"));
    EXPECT_EQ(Lines("List2").size(), 1);

    // Opening the saved file brings back the comment typed before saving and the single deck line.
    ui.FileToOpen = ui.FileToSave;
    Find<QPlainTextEdit>("Text1")->clear();
    Click("Image3");
    EXPECT_EQ(Find<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("一\n二"));
    EXPECT_EQ(Lines("List2").size(), 1);
}
