/*
 * Drives the main window through its menus, dialogs and child widgets, finding controls by object
 * name and checking the labels, lists, log and program-folder files they change. AnsweringWindow
 * replaces the OK/Cancel question and the taskbar flash so a test can pick the reply and count the
 * calls. GameWindow also hands back a chosen file instead of showing the open dialog. Most tests
 * write a card file into a TestFolder, point a Table's ProgramFolder at it, then build the window
 * and call Load before checking anything; ShownWindow packs that order and also shows the window.
 * A few tests open a network session or a web page and talk to it over local sockets.
 */
#include "app/ui/MainWindow.h"

#include "app/Table.h"
#include "support/TestFiles.h"

#include "field/FieldCommands.h"
#include "field/FieldRenderer.h"
#include "log/GameLog.h"
#include "net/Connections.h"
#include "support/NetHarness.h"
#include "zones/DeckFiles.h"
#include "zones/PileOps.h"
#include "decks/ui/CardHelpWindow.h"
#include "zones/ui/PileViewer.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The main window with the shutdown question answered by the test.
class AnsweringWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    bool answer = false;
    int questions = 0;
    // Records the question and returns the preset answer, so no modal box opens and the test
    // decides the reply.
    bool AskOkCancel(const QString& text) override
    {
        ++questions;
        lastQuestion = text;
        return answer;
    }
    QString lastQuestion;
    QList<int> flashes;

protected:
    // Keeps each requested flash length in milliseconds instead of flashing, so the flash test can
    // count and inspect them.
    void Flash(int ms) override { flashes.append(ms); }
};

// A version line followed by two cards numbered 0 and 1. Each card is eight CRLF lines that start
// with its number and C. Card 1's long name is the one the card-name menu test looks for.
const QString kCards = QStringLiteral("版\r\n0C\r\n主人公\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n"
                                      "1C\r\n長い名前のキャラクター\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n");

// The window started on a folder with the two cards, and shown.
struct ShownWindow {
    TestFolder folder;
    Table table;
    // Held in an optional so the window is built in the constructor body, after the folder has its
    // card file and the table names the folder. Members are destroyed in reverse order, so the
    // window goes before the table and the folder.
    std::optional<AnsweringWindow> window;
    ShownWindow()
    {
        folder.Write(QStringLiteral("card.txt"), kCards);
        table.ProgramFolder = folder.Path();
        window.emplace(table);
        window->Load();
        window->show();
    }
};

// The menu bar's top-level titles in bar order, with their mnemonic suffixes still attached.
QStringList TopMenuTitles(const QMainWindow& window)
{
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles.append(action->text());
    return titles;
}

} // namespace

TEST(MainWindow, StartsInAFolderWithOnlyTheCards)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kCards);
    Table table;
    table.ProgramFolder = folder.Path();
    AnsweringWindow window(table);
    window.Load();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("オルヴェインＷ３２"));
    EXPECT_EQ(TopMenuTitles(window),
              QStringList({QStringLiteral("ファイル(&F)"), QStringLiteral("デッキ(&D)"), QStringLiteral("手札(&H)"),
                           QStringLiteral("テンポラリ(&T)"), QStringLiteral("フィールド(&I)"), QStringLiteral("発言(&C)"),
                           QStringLiteral("ウィンドウ(&W)"), QStringLiteral("ヘルプ(&?)")}));
    // Help, the linked-apps menu and its separator stay hidden because this folder has no
    // readme.txt or AppTbl.ini; the help test below writes both and sees them appear.
    EXPECT_FALSE(window.Menus().Item(QStringLiteral("menuHELP"))->isVisible());
    EXPECT_FALSE(window.Menus().Menu(QStringLiteral("menuAPPEXEC"))->menuAction()->isVisible());
    EXPECT_FALSE(window.Menus().Item(QStringLiteral("menuSEPA8"))->isVisible());
    EXPECT_TRUE(window.Menus().Item(QStringLiteral("menuLOG"))->isChecked());
    EXPECT_EQ(window.Menus().Item(QStringLiteral("menu1DROW"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("自分手札：0/デッキ：0/TMP：0/勝利点：0"));

    // Loading an empty program folder creates both settings files and the log folder.
    EXPECT_TRUE(folder.Exists(QStringLiteral("ovtcg.ini")));
    EXPECT_TRUE(folder.Exists(QStringLiteral("ovw32.ini")));
    EXPECT_TRUE(folder.Exists(QStringLiteral("log")));

    // Games are recorded unless switched off, which our own settings file keeps.
    EXPECT_TRUE(window.Menus().Item(QStringLiteral("menuREPLAY"))->isVisible());
    QAction* record = window.Menus().Item(QStringLiteral("menuRECORD"));
    EXPECT_TRUE(record->isChecked());
    // The record item is checkable, so one trigger toggles it off. The change reaches the table's
    // options and the window's own settings file at once, without closing the window.
    record->trigger();
    EXPECT_FALSE(record->isChecked());
    EXPECT_FALSE(table.Options.RecordGames);
    EXPECT_TRUE(folder.Read(QStringLiteral("ovw32-options.ini")).startsWith("RecordGames=0\r\n"));
}

// The names the card-name menu shows when a player opens it.
QStringList OpenedCardNames(const MainWindow& window)
{
    // The menu is popped up before it is read, so the list matches what a player opening it would
    // see. It is hidden again afterwards. Only entries that are both visible and enabled count.
    QMenu* menu = window.Menus().Menu(QStringLiteral("menuC"));
    menu->popup(QPoint(10, 10));
    QStringList names;
    for (QAction* entry : menu->actions())
        if (entry->isVisible() && entry->isEnabled())
            names.append(entry->text());
    menu->hide();
    return names;
}

TEST(MainWindow, TheCardNameMenuNamesTheCardsOnTheFieldAndThoseAboveItsRange)
{
    TestFolder folder;
    // Adds a third card, number 1500. The next checks show it is listed even on an empty field.
    folder.Write(QStringLiteral("card.txt"), kCards + QStringLiteral("1500C\r\n遠い番号のキャラ\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n"));
    Table table;
    table.ProgramFolder = folder.Path();
    AnsweringWindow window(table);
    window.Load();
    QAction* menu = window.Menus().Menu(QStringLiteral("menuC"))->menuAction();
    EXPECT_TRUE(menu->isVisible());
    // With no field slot in use, the menu stays visible but cannot be opened, while its fixed
    // entries are still present.
    EXPECT_FALSE(menu->isEnabled()) << "no card on the field";
    // The Ghost is a card of the field's range too.
    const QStringList always{QStringLiteral("遠い番号のキャラ"), QStringLiteral("ダミー")};
    EXPECT_EQ(OpenedCardNames(window), always);

    // Marking slot 0 in use with card 1 and repainting enables the menu and puts card 1's name
    // before the two fixed entries.
    FieldCard& card = table.Field[0];
    card.InUse = true;
    card.CardNo = 1;
    RepaintField(table);
    EXPECT_TRUE(menu->isEnabled());
    const QStringList withCard{QStringLiteral("長い名前のキャラクター"), QStringLiteral("遠い番号のキャラ"),
                               QStringLiteral("ダミー")};
    ASSERT_EQ(OpenedCardNames(window), withCard);
    // Triggering the first entry writes that card's name to the log view Text3.
    window.Menus().Menu(QStringLiteral("menuC"))->actions()[0]->trigger();
    const QString log = window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("長い名前のキャラクター"))) << log.toStdString();

    // Freeing the slot returns the menu to disabled and to only the two fixed names.
    card.InUse = false;
    RepaintField(table);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(OpenedCardNames(window), always);
}

TEST(MainWindow, ShowsHelpAndLinkedAppsWhenTheirFilesExist)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kCards);
    folder.Write(QStringLiteral("readme.txt"), QStringLiteral("説明"));
    // AppTbl.ini holds entries of three CRLF lines each: a caption, a target and a blank line.
    // Here there are two entries, and the second targets the log folder.
    folder.Write(QStringLiteral("AppTbl.ini"), QStringLiteral("説明書\r\nreadme.txt\r\n\r\nログ\r\nlog\r\n\r\n"));
    Table table;
    table.ProgramFolder = folder.Path();
    AnsweringWindow window(table);
    window.Load();

    EXPECT_TRUE(window.Menus().Item(QStringLiteral("menuHELP"))->isVisible());
    QMenu* apps = window.Menus().Menu(QStringLiteral("menuAPPEXEC"));
    EXPECT_TRUE(apps->menuAction()->isVisible());
    EXPECT_TRUE(window.Menus().Item(QStringLiteral("menuSEPA8"))->isVisible());
    // Exactly two entries are listed, in the order of the file.
    ASSERT_EQ(apps->actions().size(), 2);
    EXPECT_EQ(apps->actions()[1]->text(), QStringLiteral("ログ"));
}

TEST(MainWindow, ClosingAsksAndSavesTheViewSettingsOnlyOnOk)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kCards);
    // A prepared twelve-line view-settings file. After Load, the mini and grid items come up
    // checked, as the next two expectations show.
    folder.Write(QStringLiteral("ovtcg.ini"), QStringLiteral("\"花子\"\r\n12000\r\n8000\r\n250\r\n90\r\nTrue\r\nFalse\r\n300\r\n300\r\nTrue\r\nTrue\r\n0\r\n"));
    Table table;
    table.ProgramFolder = folder.Path();
    AnsweringWindow window(table);
    window.Load();
    window.show();
    EXPECT_TRUE(window.Menus().Item(QStringLiteral("menuMINI"))->isChecked());
    EXPECT_TRUE(window.Menus().Item(QStringLiteral("menuGrid"))->isChecked());
    const QByteArray before = folder.Read(QStringLiteral("ovtcg.ini"));

    // With the answer false, close() is refused: the question is asked, the window stays shown and
    // the file is unchanged byte for byte.
    window.answer = false;
    EXPECT_FALSE(window.close());
    EXPECT_EQ(window.lastQuestion, QStringLiteral("終了しますか？"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(folder.Read(QStringLiteral("ovtcg.ini")), before);

    window.answer = true;
    // With the answer true, closing rewrites the file as twelve CRLF lines. Splitting on '\n'
    // therefore gives thirteen parts, the last one empty and each earlier one ending in '\r'. The
    // first line is compared as raw bytes, not as UTF-8.
    EXPECT_TRUE(window.close());
    const QList<QByteArray> lines = folder.Read(QStringLiteral("ovtcg.ini")).split('\n');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QByteArray("\"\x89\xd4\x8e\x71\"\r"));
    EXPECT_EQ(lines[1], QByteArray("12000\r"));
    EXPECT_EQ(lines[3], QByteArray("250\r"));
    EXPECT_EQ(lines[5], QByteArray("True\r"));
    EXPECT_EQ(lines[11], QByteArray("0\r"));
}

namespace {

// The main window with its file dialog answered by the test.
class GameWindow : public AnsweringWindow {
public:
    using AnsweringWindow::AnsweringWindow;
    QString file;
    // Stands in for the file dialog: menuOPEN loads whatever path the test put in file.
    QString ChooseFileToOpen(const QString&) override { return file; }
};

} // namespace

TEST(MainWindow, PlaysADeckThroughTheMenusAndKeepsTheListsInStep)
{
    TestFolder folder;
    QString cards = QStringLiteral("版\r\n");
    // Twelve cards numbered 0 to 11, each named with the same prefix followed by its number.
    for (int no = 0; no < 12; ++no)
        cards += QStringLiteral("%1C\r\n札%1\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n").arg(no);
    folder.Write(QStringLiteral("card.txt"), cards);
    DeckFileContent deck;
    deck.CardTextVersion = QStringLiteral("版");
    // One copy of each card in the main deck, written to disk in the deck-file format.
    for (int no = 0; no < 12; ++no)
        deck.Main.append({no, 1});
    folder.WriteBytes(QStringLiteral("test.dec"), WriteDeckFile(deck));
    Table table;
    table.ProgramFolder = folder.Path();
    GameWindow window(table);
    window.Load();
    window.file = folder.FilePath(QStringLiteral("test.dec"));
    const auto trigger = [&window](const char* name) { window.Menus().Item(QString::fromLatin1(name))->trigger(); };

    trigger("menuOPEN");
    // Eight draws leave 8 cards in hand and 12 - 8 = 4 in the deck, as the counts label shows. The
    // first hand item is card 0, so drawing follows the file's order.
    for (int i = 0; i < 8; ++i)
        trigger("menu1DROW");
    auto* hand = window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_EQ(hand->topLevelItemCount(), 8);
    EXPECT_TRUE(hand->topLevelItem(0)->text(0).startsWith(QStringLiteral("札0")));
    EXPECT_EQ(hand->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("自分手札:8/デッキ:4/TMP:0/勝利点:0"));

    trigger("menuDECKVIEW");
    PileViewer* viewer = window.Viewer(PileView::Deck);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->findChild<QListWidget*>(QStringLiteral("List1"))->count(), 4);
    // menuFAST takes one card off the deck, so the viewer drops from 4 entries to 3. The log file
    // names card 8, the next card after the eight drawn, as sent from the top of the deck to the
    // trash.
    trigger("menuFAST");
    EXPECT_EQ(viewer->findChild<QListWidget*>(QStringLiteral("List1"))->count(), 3);
    viewer->close();
    EXPECT_FALSE(viewer->isVisible());

    const QString log = window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral(":デッキファイルを読み込みました\n:カードを１枚引きました\n")));
    // The log ends with the viewer's closing line followed by a shuffle line.
    EXPECT_TRUE(log.endsWith(QStringLiteral(":デッキビュアーを閉じました\n:デッキをシャッフルしました\n")));
    // The day's log file sits in the log folder, is named yyMMdd.txt, and uses CRLF line ends. Its
    // bytes are compared with the Cp932 encoding of the expected text.
    const QByteArray logFile = folder.Read(QStringLiteral("log/") + QDate::currentDate().toString(QStringLiteral("yyMMdd"))
                                           + QStringLiteral(".txt"));
    EXPECT_TRUE(logFile.startsWith(Cp932(QStringLiteral(":デッキファイルを読み込みました\r\n:カードを１枚引きました\r\n"))));
    EXPECT_TRUE(logFile.contains(Cp932(QStringLiteral(":デッキの一番上から[札8]をごみ箱に送りました\r\n"))));
}

namespace {

// Sends a press and then a release at the same point straight to the widget, with no move in
// between, so the widget sees a plain click. The release carries NoButton as its held buttons.
void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST(MainWindow, StartsANewGameWithADeckFileNamedOnTheCommandLine)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kCards);
    DeckFileContent deck;
    deck.CardTextVersion = QStringLiteral("版");
    // Three copies of card 0 and two of card 1 make a five-card deck. The label shows that count
    // right after Load, with no menu used.
    deck.Main = {{0, 3}, {1, 2}};
    folder.WriteBytes(QStringLiteral("opened.dec"), WriteDeckFile(deck));
    Table table;
    table.ProgramFolder = folder.Path();
    table.CommandLineDeckFile = folder.FilePath(QStringLiteral("opened.dec"));
    AnsweringWindow window(table);
    window.Load();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("自分手札:0/デッキ:5/TMP:0/勝利点:0"));
    const QString log = window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("デッキファイルを読み込みました"))) << log.toStdString();
}

TEST(MainWindow, SideBoardingClosesWhenTheProgramIsToldToWatch)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kCards);
    DeckFileContent deck;
    deck.CardTextVersion = QStringLiteral("版");
    deck.Main = {{0, 3}};
    // A side deck is needed for the side-boarding window to have something to offer.
    deck.Side = {{1, 2}};
    folder.WriteBytes(QStringLiteral("opened.dec"), WriteDeckFile(deck));
    Table table;
    table.ProgramFolder = folder.Path();
    table.CommandLineDeckFile = folder.FilePath(QStringLiteral("opened.dec"));
    AnsweringWindow window(table);
    window.Load();
    window.show();
    QAction* sideBoarding = window.Menus().Item(QStringLiteral("menuSIDE"));
    sideBoarding->trigger();
    // QPointer turns null if the window is deleted, so the check below accepts either a deleted
    // window or a hidden one.
    QPointer<QWidget> opened = window.findChild<QWidget*>(QStringLiteral("Form14"));
    ASSERT_TRUE(opened && opened->isVisible());

    // The host's ">NOBATTLE": the window goes with the menu item, before its ＯＫ can act.
    SetWatching(table, true);
    EXPECT_TRUE(opened.isNull() || !opened->isVisible());
    EXPECT_FALSE(sideBoarding->isEnabled());
    EXPECT_EQ(PileCount(table.Zones.DeckPile), 3);
    SetWatching(table, false);
    EXPECT_TRUE(sideBoarding->isEnabled());
}

TEST(MainWindow, TheBossKeyPutsTheWindowsAwayAndRestoringBringsTheTableBack)
{
    ShownWindow shown;
    AnsweringWindow& window = *shown.window;
    const auto trigger = [&window](const char* name) { window.Menus().Item(QString::fromLatin1(name))->trigger(); };
    // Opens the deck editor, the deck viewer and the card help, so the boss key has three kinds of
    // window to deal with.
    trigger("menuEDIT");
    trigger("menuDECKVIEW");
    trigger("menuCARDHELP");
    QPointer<QWidget> editor = window.findChild<QWidget*>(QStringLiteral("Form8"));
    ASSERT_TRUE(editor && editor->isVisible());

    // The boss key closes the editor and hides the help. It gives the deck viewer and the main
    // window path-like titles and minimizes both.
    trigger("menuBOSS");
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_FALSE(window.CardHelp()->isVisible());
    EXPECT_EQ(window.Viewer(PileView::Deck)->windowTitle(), QStringLiteral("C:\\dec"));
    EXPECT_TRUE(window.Viewer(PileView::Deck)->isMinimized());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("C:\\ovw32"));
    EXPECT_TRUE(window.isMinimized());

    // showNormal followed by processEvents lets the window handle its restore: the original titles
    // come back and a resume line is logged last.
    window.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("オルヴェインＷ３２"));
    EXPECT_EQ(window.Viewer(PileView::Deck)->windowTitle(), QStringLiteral("デッキ"));
    const QString log = window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("ボスが来たモードに入りました。しばらくお待ちください\n")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("お待たせいたしました。再開します\n"))) << log.toStdString();
}

TEST(MainWindow, EveryMessageBoxIsWideEnoughForItsWholeCaption)
{
    Table table;
    // A plain MainWindow without Load, so the real ShowMessage, AskOkCancel and AskYesNo run and
    // show their boxes.
    MainWindow window(table);
    window.show();
    // A window manager draws the caption in a title font of its own, often bold and larger than
    // the text's, beside an icon and three buttons as high as the title bar.
    const auto captionRoom = [](const QWidget& box) {
        QFont title = box.font();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.2);
        const QFontMetrics metrics(title);
        // Caption width in a bold font 1.2 times the box font, plus four squares of the title
        // height plus 6. For example, a title height of 20 adds 4 × 26 = 104 pixels.
        return metrics.horizontalAdvance(box.windowTitle()) + 4 * (metrics.height() + 6);
    };
    const std::function<void()> asks[] = {
        [&] { window.ShowMessage(QStringLiteral("保存しました")); },
        [&] { window.AskOkCancel(QStringLiteral("上書きしますか？")); },
        [&] { window.AskYesNo(QStringLiteral("はい")); },
    };
    for (const auto& ask : asks) {
        int width = 0;
        int room = 0;
        // Each timer is set just before its call and fires inside that box's modal loop. It
        // measures the box, then clicks its first button to end the loop so the call returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("オルヴェインＷ３２"));
            width = box->width();
            room = captionRoom(*box);
            box->buttons().first()->click();
        });
        ask();
        EXPECT_GE(width, room);
    }
}

TEST(MainWindow, PlainClicksOnCardsShowThemWithoutStartingADrag)
{
    ShownWindow shown;
    Table& table = shown.table;
    AnsweringWindow& window = *shown.window;
    // One card in hand and the Ghost token on the field give both a list row and a field card to
    // click.
    AddToHand(table, 1);
    PutTokenOnField(table, GhostCard);

    auto* hand = window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    // Item rectangles are in viewport coordinates, so the click goes to the hand's viewport at the
    // centre of the first row.
    Click(hand->viewport(), hand->visualItemRect(hand->topLevelItem(0)).center());
    EXPECT_EQ(table.CardHelp.ShownCard, 1);

    QWidget* field = window.findChild<QWidget*>(QStringLiteral("Picture1"));
    // After a plain click on the field, the Ghost card is shown in the help, and the drag state
    // records the field as its source.
    Click(field, QPoint(110, 110));
    EXPECT_EQ(table.CardHelp.ShownCard, GhostCard);
    EXPECT_EQ(table.Drag.DragSource, DragFromField);
}

TEST(MainWindow, OnlyTheGapsBetweenTheControlsDragTheSplitters)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kCards);
    Table table;
    table.ProgramFolder = folder.Path();
    AnsweringWindow window(table);
    window.Load();
    window.resize(900, 650);
    window.show();
    QWidget* area = window.centralWidget();
    auto* handBar = area->findChild<QWidget*>(QStringLiteral("Image8"));
    auto* logBar = area->findChild<QWidget*>(QStringLiteral("Image7"));
    auto* log = area->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(handBar && logBar && log);
    const auto widgetAt = [area](QPoint at) { return area->childAt(at); };
    // Three pixels inside the hand bar's left edge and one pixel below the log bar's top land in
    // the gaps themselves.
    const int handGap = handBar->geometry().left() + 3; // between the hand list and the field
    const int logGap = logBar->geometry().top() + 1;   // between the panes and the log
    const int logTop = log->geometry().top();

    // The gaps drag.
    EXPECT_EQ(widgetAt({handGap, 200}), handBar);
    EXPECT_EQ(widgetAt({300, logGap}), logBar);
    // Where a control lies over a bar, the control gets the pointer: the counts labels and the
    // toolbar, the log and the chat line under the hand bar; the log's top rows under the log bar.
    for (const QPoint at : {QPoint(handGap, 10), QPoint(handGap, logTop + 10), QPoint(handGap, area->height() - 5),
                            QPoint(300, logTop), QPoint(300, logTop + 1)}) {
        EXPECT_NE(widgetAt(at), handBar) << at.x() << ',' << at.y();
        EXPECT_NE(widgetAt(at), logBar) << at.x() << ',' << at.y();
    }
    // The window's smallest size is the designed one.
    EXPECT_EQ(window.minimumSize(), QSize(683, 333));
}

TEST(MainWindow, ALogLineFlashesAnInactiveWindowOnce)
{
    ShownWindow shown;
    Table& table = shown.table;
    AnsweringWindow& window = *shown.window;
    // The window is shown but never activated, which is the case in which a new log line flashes
    // it.
    ASSERT_FALSE(window.isActiveWindow());
    window.flashes.clear();
    Announce(table, QStringLiteral("テスト"));
    // One announced line gives exactly one flash, and its length must be positive.
    ASSERT_EQ(window.flashes.size(), 1);
    // A flash that ends by itself, not one that lasts until the window is activated.
    EXPECT_GT(window.flashes[0], 0);
}

TEST(MainWindow, TheDemoManualNamesOnlyWhatTheProgramHas)
{
    // The manual is read by someone who has never seen the program: every menu it names ("…メニュー")
    // is a menu of the window, every command it quotes (「…」) is an item that works, and it
    // sends nobody to a command that does not work yet.
    TestFolder folder;
    // The three demo files are copied so the manual is checked against the window that loads them.
    const QDir demo(QStringLiteral(OVW32_DEMO_FOLDER));
    for (const char* name : {"card.txt", "readme.txt", "AppTbl.ini"})
        ASSERT_TRUE(QFile::copy(demo.filePath(QString::fromLatin1(name)), folder.FilePath(QString::fromLatin1(name))));
    Table table;
    table.ProgramFolder = folder.Path();
    AnsweringWindow window(table);
    window.Load();
    QFile readme(folder.FilePath(QStringLiteral("readme.txt")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(readme.readAll());

    // Strips a trailing mnemonic such as "(&F)" so titles and items compare with the manual's
    // plain names.
    const auto caption = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))); };
    QStringList menus = TopMenuTitles(window);
    for (QString& menu : menus)
        menu = caption(menu);
    QStringList working;
    QStringList notYet;
    // Every action of the window is sorted into working (enabled) or not yet (disabled); empty,
    // separator and hidden actions are skipped.
    for (QAction* action : window.findChildren<QAction*>()) {
        // A hidden item is reached another way (the sealed-deck editor by its switch).
        if (action->text().isEmpty() || action->isSeparator() || !action->isVisible())
            continue;
        (action->isEnabled() ? working : notYet).append(caption(action->text()));
    }

    // A run of katakana, long marks or kanji directly before the word for menu is taken as a menu
    // name.
    const QRegularExpression menuName(QStringLiteral("([ァ-ヶー一-龯]+)メニュー"));
    for (auto named = menuName.globalMatch(manual); named.hasNext();) {
        const QString menu = named.next().captured(1);
        EXPECT_TRUE(menus.contains(menu)) << menu.toStdString();
    }
    const QRegularExpression quoted(QStringLiteral("「([^」]+)」"));
    for (auto named = quoted.globalMatch(manual); named.hasNext();) {
        const auto match = named.next();
        // A quoted command matches either its inner text or the whole quote with the brackets, for
        // items whose caption includes them.
        EXPECT_TRUE(working.contains(match.captured(1)) || working.contains(match.captured(0))) << match.captured(1).toStdString();
    }
    // A disabled command must not appear anywhere in the manual, quoted or not.
    for (const QString& command : std::as_const(notYet))
        EXPECT_FALSE(manual.contains(command)) << command.toStdString();
}

// A host's recording of a played game stays when the session is ended with "切断" and then the
// program: the exit ends no session of its own and removes no file.
TEST(MainWindow, AGamesRecordingOutlivesTheSessionAndTheProgram)
{
    ShownWindow shown;
    AnsweringWindow& window = *shown.window;
    shown.table.View.Nickname = QStringLiteral("花子");
    // The host opens its session; the player below joins on the port the host's sockets report.
    ASSERT_TRUE(OpenSession(shown.table, QString(), 0, ModeHost));
    NetProgram player(QStringLiteral("太郎"));
    ASSERT_TRUE(player.Join(Sockets(shown.table).GamePort(), ModePlayer));
    PutTokenOnField(player.table, GhostCard);
    // Play is under way once the host has a first player and the token placed by the player fills
    // the host's insert slot.
    ASSERT_TRUE(WaitUntil([&] { return shown.table.Net.FirstPlayer != -1 && shown.table.Field[InsertSlot].InUse; }));

    // Accepting the question lets menuCLOSE end the session, leaving the table with no role and
    // exactly one recording in the replay folder.
    window.answer = true;
    window.Menus().Item(QStringLiteral("menuCLOSE"))->trigger();
    ASSERT_EQ(shown.table.Net.Role, RoleNone);
    const QDir replay(shown.folder.FilePath(QStringLiteral("replay")));
    const QStringList recorded = replay.entryList({QStringLiteral("*.ovr")}, QDir::Files);
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_TRUE(window.close());
    // Closing the program leaves the replay folder's list of recordings unchanged. The file still
    // holds the field line for the player's token.
    EXPECT_EQ(replay.entryList({QStringLiteral("*.ovr")}, QDir::Files), recorded);
    EXPECT_TRUE(shown.folder.Read(QStringLiteral("replay/") + recorded[0]).contains(">FLD,1024(0),NO,-1"));
}

// The window menu's web page: served from the start when the setting names a port, and stopped
// (the setting with it) from the menu.
TEST(MainWindow, ServesTheGameOnAWebPageWhileTheSettingAsksForIt)
{
    // Listening on port 0 takes a free local port, which is closed again so the settings file can
    // name it for the window to use.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kCards);
    folder.WriteBytes(OwnSettingsFileName, "WebPort=" + QByteArray::number(port) + "\r\n");
    Table table;
    table.ProgramFolder = folder.Path();
    AnsweringWindow window(table);
    window.Load();
    QAction* web = window.Menus().Item(QStringLiteral("menuWEB"));
    EXPECT_TRUE(web->isChecked());
    // Connects with a two-second limit, sends a minimal GET with a Host header, and waits for a
    // 200 status line. Any failure gives false.
    const auto pageServed = [port] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(2000))
            return false;
        socket.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        return WaitUntil([&] { return socket.readAll().startsWith("HTTP/1.1 200"); });
    };
    EXPECT_TRUE(pageServed());

    // Unchecking the item stops the page, sets the port to 0 and removes the key from the own
    // settings file.
    web->trigger();
    EXPECT_FALSE(web->isChecked());
    EXPECT_EQ(table.Options.WebPort, 0);
    EXPECT_FALSE(folder.Read(OwnSettingsFileName).contains("WebPort"));
    EXPECT_FALSE(pageServed());
}
