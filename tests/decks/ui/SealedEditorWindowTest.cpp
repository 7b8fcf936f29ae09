/*
 * Drives the sealed deck editor through its widgets by object name, as a player would. It buys
 * products from List0 into the pool List1, moves copies between the pool and the deck List2 by
 * button, double click and drop, and reorders the deck. It also saves and reopens through the
 * toolbar and prints a long list to PDF. The fixture loads the card database, then opens a window
 * in its constructor and deletes it at teardown. Open can be called again to replace the window
 * while the table and recording ui keep their state. Pool and deck lines are compared as text: the
 * card in the first 16 characters and the copy count after them.
 */
#include "decks/ui/SealedEditorWindow.h"

#include "app/CardDatabase.h"
#include "decks/ui/EditorList.h"
#include "decks/ui/SealedListPrinting.h"
#include "support/ListGestures.h"
#include "support/RecordingUi.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The window is held in a QPointer, so it reads null once the widget is gone; the deletes in Open
// and the destructor then delete nothing.
struct SealedEditorWindowTest : ::testing::Test, TableFixture {
    QPointer<SealedEditorWindow> window;

    SealedEditorWindowTest()
    {
        // The cards are loaded before the first Open, so the window that Open builds sees them.
        LoadCardDatabase(table.Cards, QStringLiteral(OVW32_DEMO_FOLDER));
        Open();
    }
    ~SealedEditorWindowTest() override { delete window; }

    void Open()
    {
        // Replaces any earlier window, so a reopened window can be checked to get its state only
        // from a saved file.
        delete window;
        window = new SealedEditorWindow(table, nullptr);
        window->show();
    }
    // Looks a child up by object name. If none is found, it records a failure that names it and
    // returns null.
    template <typename T> T* Find(const char* name) const
    {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    void Click(const char* button) const { Find<QAbstractButton>(button)->click(); }
    // Command5 acts on List0's current row, so the row is set first. The first test checks that a
    // bare focus mark on row 0 buys nothing.
    void Buy(int product) const
    {
        Find<QListWidget>("List0")->setCurrentRow(product);
        Click("Command5");
    }
    QStringList Lines(const char* list) const { return ListLines(Find<QListWidget>(list)); }
    // Sums the counts after the 16-character card column; for example, lines ending in 3 and 1
    // give 4. A tail that is not a number adds 0, because toInt returns 0 on failure.
    static int Copies(const QStringList& lines)
    {
        int copies = 0;
        for (const QString& line : lines)
            copies += line.mid(16).toInt();
        return copies;
    }
    // The first pool line with more than one copy.
    int PoolLineWithCopies() const
    {
        const QStringList pool = Lines("List1");
        for (int i = 0; i < pool.size(); ++i)
            if (pool[i].mid(16).toInt() > 1)
                return i;
        // -1 when every pool line holds a single copy; the caller asserts against it.
        return -1;
    }
    QString Text(const char* label) const { return Find<QLabel>(label)->text(); }
};

} // namespace

TEST_F(SealedEditorWindowTest, BuysIntoThePoolAndBuildsTheDeckFromIt)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("シールド戦用デッキエディタ"));
    EXPECT_EQ(Lines("List0").size(), ProductCount);
    EXPECT_EQ(Lines("List0")[1], QStringLiteral("ハルカゼ一弾（ブースター）￥４００"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("カード総数0枚"));
    EXPECT_TRUE(Text("Label1").isEmpty());

    // The focus marks a first line without selecting it: nothing is bought or moved.
    for (const char* list : {"List0", "List1"}) {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(Find<QListWidget>(list), &focus);
    }
    ASSERT_EQ(Find<QListWidget>("List0")->currentRow(), 0);
    Click("Command5");
    EXPECT_TRUE(Lines("List1").isEmpty()) << "no product selected";
    Buy(0);
    Buy(1);
    EXPECT_TRUE(Text("Label1").endsWith(QStringLiteral("作成開始")));
    // Label4 holds the running price of both purchases, with a leading space.
    EXPECT_EQ(Text("Label4"), QStringLiteral(" 1900"));
    QStringList pool = Lines("List1");
    EXPECT_EQ(Copies(pool), 72);
    // The card number leads each line, as the help check below reads it from the first four
    // characters. So a plain text sort of the pool must leave it unchanged.
    QStringList sorted = pool;
    sorted.sort();
    EXPECT_EQ(pool, sorted) << "the pool is in card-number order";

    // A double click moves one copy; the last copy takes the pool line with it.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Find<QListWidget>("List1"), &focus);
    // With only the focus mark on the pool, Command1 must move nothing into the deck.
    Click("Command1");
    EXPECT_TRUE(Lines("List2").isEmpty()) << "no pool line selected";
    // Picks the first line whose count is exactly one, so that one move empties it. If no line
    // matches, the index equals pool.size() and the ASSERT stops the test.
    const int single = int(std::find_if(pool.begin(), pool.end(), [](const QString& l) { return l.mid(16) == u"1"; }) - pool.begin());
    ASSERT_LT(single, pool.size());
    const QString card = pool[single].left(16);
    DoubleClickLine(Find<QListWidget>("List1"), single);
    EXPECT_EQ(Lines("List2"), QStringList{card + u'1'});
    EXPECT_FALSE(Lines("List1").join(u'\n').contains(card));
    EXPECT_EQ(Text("Label2"), QStringLiteral("カード総数1枚"));

    // A card with copies left: by the button and by a drop; a click on its deck line finds its
    // pool line.
    const int several = PoolLineWithCopies();
    ASSERT_GE(several, 0);
    const QString other = Lines("List1")[several].left(16);
    Find<QListWidget>("List1")->setCurrentRow(several);
    Click("Command1");
    // The row is set again before the drop, which takes the pool's current line as its source.
    Find<QListWidget>("List1")->setCurrentRow(several);
    auto* deck = Find<EditorList>("List2");
    deck->DropFrom(Find<EditorList>("List1"));
    EXPECT_EQ(Lines("List2"), (QStringList{card + u'1', other + u'2'}));
    Find<QListWidget>("List1")->setCurrentRow(0);
    ClickLine(deck, 1);
    EXPECT_EQ(Find<QListWidget>("List1")->currentItem()->text().left(16), other);
    EXPECT_EQ(table.CardHelp.ShownCard, other.left(4).toInt());

    // The click left deck row 1 current. Command3 lifts it above row 0, and Command4 takes it back
    // down, restoring the earlier order.
    Click("Command3");
    EXPECT_EQ(Lines("List2"), (QStringList{other + u'2', card + u'1'}));
    Click("Command4");
    EXPECT_EQ(Lines("List2"), (QStringList{card + u'1', other + u'2'}));

    // Back: by a double click, and by a drop of a deck line on the pool.
    DoubleClickLine(deck, 0);
    EXPECT_TRUE(Lines("List1").contains(card + u'1'));
    // After the double click, row 0 is the card with two copies; the drop moves one of them,
    // leaving one.
    deck->setCurrentRow(0);
    Find<EditorList>("List1")->DropFrom(deck);
    EXPECT_EQ(Lines("List2"), QStringList{other + u'1'});
    EXPECT_EQ(Text("Label2"), QStringLiteral("カード総数1枚"));
    // The pool plus the one deck copy still makes the 72 bought, so no copy was lost or doubled on
    // the way.
    EXPECT_EQ(Copies(Lines("List1")) + 1, 72);
}

TEST_F(SealedEditorWindowTest, SavesAndOpensWithTheToolbar)
{
    Buy(0);
    // Row 0 is chosen again before each press; when a pool line empties, it drops out and row 0
    // names the next card.
    for (int copy = 0; copy < 40; ++copy) {
        Find<QListWidget>("List1")->setCurrentRow(0);
        Click("Command1");
    }
    // The recording ui answers the save dialog with this path.
    ui.FileToSave = Folder.FilePath(QStringLiteral("mine.sdc"));
    Click("Image2");
    EXPECT_EQ(ui.Messages.last(), QStringLiteral("保存しました"));
    // Kept to compare against a fresh window that loads only the file.
    const QString created = Text("Label1");
    const QStringList deck = Lines("List2");
    const QStringList pool = Lines("List1");

    Open();
    ui.FileToOpen = ui.FileToSave;
    Click("Image3");
    EXPECT_EQ(Text("Label1"), created);
    EXPECT_EQ(Text("Label4"), QStringLiteral(" 1500 "));
    EXPECT_EQ(Lines("List2"), deck);
    EXPECT_EQ(Lines("List1"), pool);
    EXPECT_EQ(Text("Label2"), QStringLiteral("カード総数40枚"));

    // The list is printed only when the player agrees.
    ui.OkCancelAnswer = false;
    Click("Image5");
    EXPECT_EQ(ui.Questions.last(), SealedPrintQuestion);
}

TEST_F(SealedEditorWindowTest, APrintedListRunsOverPages)
{
    // The test is skipped rather than failed when pdftotext is missing.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QStringList lines;
    // 150 pairs of a rule and a name make 300 lines, enough to need more than one page.
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("----------------------") << QStringLiteral("  カード%1").arg(i);
    // Characters whose glyphs the fonts share with look-alikes come back as printed.
    lines << QStringLiteral(" 騎士団長・用心棒");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Folder.FilePath(QStringLiteral("list.pdf")));
    ASSERT_TRUE(PrintTextLines(printer, lines));
    QProcess text;
    // -layout keeps the printed line layout, and "-" sends the text to standard output.
    text.start(pdftotext, {QStringLiteral("-layout"), printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so two or more form feeds mean at least two
    // pages.
    EXPECT_GE(printed.count(u'\f'), 2) << "more than one page";
    // The first name must come before the last, so the pages follow in order.
    EXPECT_LT(printed.indexOf(QStringLiteral("カード0")), printed.indexOf(QStringLiteral("カード149")));
    EXPECT_EQ(printed.count(QStringLiteral("----------------------")), 150);
    EXPECT_TRUE(printed.contains(QStringLiteral("騎士団長・用心棒"))) << printed.toStdString();
}
