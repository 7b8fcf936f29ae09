#include "MainWindow.h"

#include "AboutBox.h"
#include "AppIcons.h"
#include "AppVersion.h"
#include "SplashWindow.h"
#include "ToolbarIcon.h"
#include "app/FileFilter.h"
#include "app/Fonts.h"
#include "app/ShellOpen.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "decks/ui/CardHelpWindow.h"
#include "field/ui/FieldView.h"
#include "net/GameLog.h"
#include "zones/DeckCommands.h"
#include "zones/Drops.h"
#include "zones/HandCommands.h"
#include "zones/NewGame.h"
#include "zones/PileOps.h"
#include "zones/ui/CardDrag.h"
#include "zones/ui/CountDialogs.h"
#include "zones/ui/HandList.h"
#include "zones/ui/PileViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

namespace {

// Design sizes of the controls, in pixels.
constexpr int kStripHeight = 41;
constexpr int kHandTop = 40;
constexpr int kChatHeight = 26;
constexpr int kMinimumPane = 30;
constexpr int kCountsWidth = 217;
constexpr int kIconTop = 4;

// Settings come from a file the user may have edited; sizes beyond any screen are cut back.
int ScreenValue(double value) { return int(std::clamp(value, -100000.0, 100000.0)); }

int Pixels(double twips) { return ScreenValue(twips / TwipsPerPixel); }

QString StartCountsCaption(const Table& table)
{
    return QStringLiteral("自分手札：%1/デッキ：%2/TMP：%3/勝利点：%4")
        .arg(PileCount(table.Zones.HandPile))
        .arg(PileCount(table.Zones.DeckPile))
        .arg(PileCount(table.Zones.TempPile))
        .arg(table.VictoryPoints);
}

// The counts labels keep their design width and grow when a font needs more room.
void ShowCounts(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(std::max(kCountsWidth, label->sizeHint().width()), label->height());
}

int ViewerSlot(PileView view) { return int(view); }

} // namespace

MainWindow::MainWindow(Table& table, QWidget* parent)
    : QMainWindow(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProgramTitle());
    setWindowIcon(ProgramIcon());
    table_.Ui = this;
    BuildControls();
}

void MainWindow::BuildControls()
{
    auto* area = new QWidget(this);
    area->installEventFilter(this);
    setCentralWidget(area);

    toolbarStrip_ = new QWidget(area);
    toolbarStrip_->setObjectName(QStringLiteral("Picture3"));
    toolbarStrip_->setAutoFillBackground(true);
    QPalette strip = toolbarStrip_->palette();
    strip.setColor(QPalette::Window, QColor(0x0A, 0x24, 0x6A));
    strip.setColor(QPalette::WindowText, Qt::white);
    toolbarStrip_->setPalette(strip);
    ownCounts_ = new QLabel(toolbarStrip_);
    ownCounts_->setObjectName(QStringLiteral("Label1"));
    ownCounts_->setGeometry(72, 4, kCountsWidth, 17);
    peerCounts_ = new QLabel(toolbarStrip_);
    peerCounts_->setObjectName(QStringLiteral("Label2"));
    peerCounts_->setGeometry(72, 20, kCountsWidth, 17);
    BuildToolbar();

    handList_ = new HandList(table_, area);
    handList_->OnShowCardHelpWindow = [this] { ShowCardHelpWindow(); };

    field_ = new FieldView(area);

    log_ = new QTextEdit(area);
    log_->setObjectName(QStringLiteral("Text3"));
    log_->setReadOnly(true);

    chatLine_ = new QLineEdit(area);
    chatLine_->setObjectName(QStringLiteral("Text2"));
    chatLine_->setFont(ProportionalGothicFont(11.25));
    handList_->OnDone = [this] { chatLine_->setFocus(); };

    connectionList_ = new QListWidget(area);
    connectionList_->setObjectName(QStringLiteral("List1"));
    connectionList_->resize(9, 40);
    connectionList_->hide();

    scrollStop_ = new QCheckBox(QStringLiteral("スクロールストップ"), area);
    scrollStop_->setObjectName(QStringLiteral("Check1"));
    scrollStop_->adjustSize();
    connect(scrollStop_, &QCheckBox::toggled, this, [this](bool on) { SetScrollStop(table_, on); });
}

void MainWindow::BuildToolbar()
{
    deckIcon_ = new ToolbarIcon(QStringLiteral("Deck"), DeckPicture(), QStringLiteral("デッキからカードを引きます"), toolbarStrip_);
    tempIcon_ = new ToolbarIcon(QStringLiteral("Temp"), TempPicture(), QStringLiteral("テンポラリの内容を確認します"), toolbarStrip_);
    trashIcon_ = new ToolbarIcon(QStringLiteral("Ded"), TrashPicture(), QStringLiteral("墓場の内容を確認します"), toolbarStrip_);
    helpIcon_ = new ToolbarIcon(QStringLiteral("Image1"), HelpPicture(), QStringLiteral("カードヘルプ"), toolbarStrip_);
    deckIcon_->move(8, kIconTop);
    trashIcon_->move(360, kIconTop);

    // The Deck and Temp icons: the left button arms a drag that the first move starts, the right
    // one pops up the pile's menu.
    const auto pileIcon = [this](ToolbarIcon* icon, DragSourceZone source, const char* menu) {
        icon->OnPress = [this, menu](QMouseEvent* event) {
            if (event->button() == Qt::LeftButton)
                table_.Drag.PileDragPending = true;
            else if (event->button() == Qt::RightButton)
                menus_.Menu(QString::fromLatin1(menu))->popup(event->globalPosition().toPoint());
        };
        icon->OnMove = [this, icon, source](QMouseEvent* event) {
            if (!table_.Drag.PileDragPending || !(event->buttons() & Qt::LeftButton))
                return;
            if (StartPileDrag(table_, source, event->modifiers().testFlag(Qt::ShiftModifier)))
                RunCardDrag(icon, table_);
        };
        icon->OnRelease = [this](QMouseEvent*) { table_.Drag.PileDragPending = false; };
    };
    pileIcon(deckIcon_, DragFromDeck, "menuACT");
    pileIcon(tempIcon_, DragFromTemp, "menuTEMP");
    deckIcon_->OnDoubleClick = [this] { DrawOne(table_); };
    deckIcon_->OnCardDrop = [this](bool ctrl) { DropOnDeck(table_, ctrl); };
    tempIcon_->OnCardDrop = [this](bool) { DropOnTemp(table_); };
    trashIcon_->OnDoubleClick = [this] { Viewer(PileView::Trash)->show(); };
    trashIcon_->OnCardDrop = [this](bool) { DropOnTrash(table_); };
    helpIcon_->OnPress = [this](QMouseEvent*) { ShowCardHelpWindow(); };
}

void MainWindow::Load()
{
    QPointer<SplashWindow> splash = new SplashWindow;
    splash->show();
    QApplication::processEvents();

    StartUp(table_, std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
    menus_ = BuildMainMenus(*this, table_.Cards);
    ConnectCommands();
    menus_.Item(QStringLiteral("menuHELP"))->setVisible(table_.ReadmeExists);
    ShowLinkedApps();
    ApplyViewSettings();
    field_->SetPicture(table_.Pictures.FieldBackground);
    ShowCounts(ownCounts_, StartCountsCaption(table_));

    if (splash)
        splash->close();
    // Place in the start-up order for acting on a "/C:" or "/H:" switch (ParseConnectSwitch).
}

void MainWindow::ConnectCommands()
{
    const auto command = [this](const char* name, auto handler) {
        QAction* action = menus_.Item(QString::fromLatin1(name));
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    };
    Table& t = table_;
    command("menuEXIT", [this] { close(); });
    command("menuHELP", [] { ShellOpen(QStringLiteral("readme.txt")); });
    command("menuABOUT", [this] {
        AboutBox about(*this, this);
        about.exec();
    });
    command("menuOPEN", [&t] { NewGame(t); });
    command("menuTEMPOPEN", [&t] { LoadFileIntoTemp(t); });

    command("menuSHUFFLE", [&t] { ShuffleDeck(t); });
    command("menuDECKVIEW", [this] {
        AnnounceDeckView(table_);
        ShowViewer(PileView::Deck);
    });
    command("menuDRAW", [this] { CountDialog(table_, CountDialog::DrawAndReorder, this).Run(); });
    command("menuYOUDRAW", [this] {
        if (table_.Net.Role == RoleNone)
            ShowMessage(QStringLiteral("通信対戦モードではありません"));
        else
            CountDialog(table_, CountDialog::ShowToOpponent, this).Run();
    });
    command("menuFAST", [&t] { DiscardTop(t); });
    command("menuDOWN", [&t] { DiscardBottom(t); });
    command("menuUPSHF", [this] { CountDialog(table_, CountDialog::ShuffleTop, this).Run(); });
    command("menuDECKtoDUST", [&t] { SwapDeckAndTrash(t); });
    command("menu1DROW", [&t] { DrawOne(t); });
    command("menu2DROW", [&t] { DrawCards(t, 2); });
    command("menu3DROW", [&t] { DrawCards(t, 3); });
    command("menu5DROW", [&t] { DrawCards(t, 5); });
    command("menu7DROW", [&t] { DrawCards(t, 7); });
    command("menu1DROW2BOTTOM", [&t] { DrawOneSendTwoToBottom(t); });
    command("menu1DROW2DUST", [&t] { DrawOneDiscardTwo(t); });
    command("menuDec1Tmp", [&t] { DeckToTemp(t, 1); });
    command("menuDec2Tmp", [&t] { DeckToTemp(t, 2); });
    command("menuDec3Tmp", [&t] { DeckToTemp(t, 3); });
    command("menuDec4Tmp", [&t] { DeckToTemp(t, 4); });
    command("menuDec6Tmp", [&t] { DeckToTemp(t, 6); });

    command("menuHAND", [&t] { ShowHand(t); });
    command("menuHANDTOLOG", [&t] { HandToLog(t); });
    command("menuHANDTODECK", [&t] { HandToDeck(t); });
    command("menuHANDTOTEMP", [&t] { HandToTemp(t); });
    command("menuHANDTODUST", [&t] { HandToTrash(t); });
    command("menuRND", [&t] { PickRandomHandCard(t); });
    command("menuLASTCARD", [&t] { ShowLastDrawnCard(t); });

    command("menuTEMP_SHUFFLE", [&t] { ShuffleTemp(t); });
    command("menuTEMPVIEW", [this] {
        AnnounceTempView(table_);
        ShowViewer(PileView::Temp);
    });
    command("menuTEMPTOHAND", [&t] { TempToHand(t); });
    command("menuTEMPTODUST", [&t] { TempToTrash(t); });
    command("menuDUSTRND", [&t] { PickRandomTrashCard(t); });

    command("menuLOG", [this] { SwitchLogging(table_); });
    command("menuURACARD", [&t] { SwitchFaceDownReading(t); });
    command("menuCARDHELP", [this] { ShowCardHelpWindow(); });
    // The log switch keeps its check mark in step with the setting it switches.
    connect(menus_.Item(QStringLiteral("menuLOG")), &QAction::triggered, this,
            [this] { menus_.Item(QStringLiteral("menuLOG"))->setChecked(table_.View.WriteLog); });
}

void MainWindow::ShowLinkedApps()
{
    QMenu* menu = menus_.Menu(QStringLiteral("menuAPPEXEC"));
    for (const LinkedApp& app : table_.LinkedApps) {
        QAction* entry = menu->addAction(app.Caption);
        entry->setObjectName(QStringLiteral("menuAPP"));
        connect(entry, &QAction::triggered, this, [app] {
            if (!app.File.isEmpty())
                ShellOpen(app.File, app.Parameters);
        });
    }
    const bool any = !table_.LinkedApps.isEmpty();
    menu->menuAction()->setVisible(any);
    menus_.Item(QStringLiteral("menuSEPA8"))->setVisible(any);
}

void MainWindow::ApplyViewSettings()
{
    const ViewSettings& view = table_.View;
    menus_.Item(QStringLiteral("menuMINI"))->setChecked(view.SmallCards);
    menus_.Item(QStringLiteral("menuPICSIZE"))->setChecked(view.ScaleBackground);
    menus_.Item(QStringLiteral("menuLOG"))->setChecked(view.WriteLog);
    menus_.Item(QStringLiteral("menuGrid"))->setChecked(view.Grid);

    QRect frame(Pixels(view.WindowLeft), Pixels(view.WindowTop), Pixels(view.WindowWidth), Pixels(view.WindowHeight));
    // A window saved on a screen that is gone, or larger than any screen, comes back where it fits.
    const QScreen* screen = QApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        frame.setSize(frame.size().boundedTo(available.size()).expandedTo(QSize(200, 150)));
        if (!available.intersects(frame))
            frame.moveTopLeft(available.topLeft());
    }
    resize(frame.size());
    move(frame.topLeft());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        PlaceControls();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::PlaceControls()
{
    const int width = centralWidget()->width();
    const int height = centralWidget()->height();
    int log = ScreenValue(table_.View.LogHeight);
    int hand = ScreenValue(table_.View.HandListWidth);
    if (height - kChatHeight - log - kHandTop - 4 < kMinimumPane)
        log = height - kChatHeight - kHandTop - 32;
    if (width - hand - 4 < kMinimumPane)
        hand = width - 32;
    const QSize check = scrollStop_->size();
    chatLine_->setGeometry(0, height - kChatHeight, width - check.width() - 10, kChatHeight);
    const int logTop = height - kChatHeight - log;
    const int logWidth = connectionList_->isVisible() ? width - connectionList_->width() - 5 : width - 2;
    log_->setGeometry(0, logTop, logWidth, log);
    scrollStop_->move(width - check.width(), height - check.height());
    connectionList_->setGeometry(width - check.width() - 10, logTop, connectionList_->width(), log);
    const int paneHeight = height - kChatHeight - log - kHandTop - 4;
    handList_->setGeometry(0, kHandTop, hand, paneHeight);
    field_->setGeometry(hand + 2, kHandTop, width - hand - 4, paneHeight);
    table_.FieldSize = field_->size();
    toolbarStrip_->setGeometry(0, 0, width, kStripHeight);
    PlaceToolbar();
}

void MainWindow::PlaceToolbar()
{
    // The right-hand icons stand in pairs from the right edge; Temp is centred between the first
    // of them and the trash.
    const int help = toolbarStrip_->width() - 32;
    const int firstOfRightIcons = help - 40 - 32 - 40 - 32 - 40 - 32;
    helpIcon_->move(help, kIconTop);
    tempIcon_->move((firstOfRightIcons + trashIcon_->x()) / 2, kIconTop);
}

void MainWindow::CaptureViewSettings()
{
    ViewSettings& view = table_.View;
    view.WindowLeft = pos().x() * TwipsPerPixel;
    view.WindowTop = pos().y() * TwipsPerPixel;
    view.WindowWidth = width() * TwipsPerPixel;
    view.WindowHeight = height() * TwipsPerPixel;
    view.HandListWidth = handList_->width();
    view.LogHeight = log_->height();
}

PileViewer* MainWindow::Viewer(PileView view)
{
    PileViewer*& viewer = viewers_[ViewerSlot(view)];
    if (!viewer)
        viewer = new PileViewer(table_, view, this);
    return viewer;
}

void MainWindow::ShowViewer(PileView view)
{
    PileViewer* viewer = Viewer(view);
    viewer->show();
    viewer->raise();
}

CardHelpWindow* MainWindow::CardHelp()
{
    if (!cardHelp_)
        cardHelp_ = new CardHelpWindow(table_, this);
    return cardHelp_;
}

void MainWindow::ShowCardHelpWindow()
{
    CardHelpWindow* help = CardHelp();
    help->show();
    help->raise();
}

void MainWindow::ShutDownWindows()
{
    for (PileViewer* viewer : viewers_)
        if (viewer)
            viewer->CloseForGood();
    if (cardHelp_) {
        cardHelp_->AllowClosing();
        cardHelp_->close();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!ConfirmShutdown(*this)) {
        event->ignore();
        return;
    }
    ShutDownWindows();
    table_.Log.File.Close();
    if (!isMinimized()) {
        CaptureViewSettings();
        SaveViewSettings(table_);
    }
    event->accept();
}

void MainWindow::ShowMessage(const QString& text)
{
    QMessageBox::information(this, ProgramTitle(), text);
}

bool MainWindow::AskOkCancel(const QString& text)
{
    return QMessageBox::question(this, ProgramTitle(), text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}

bool MainWindow::AskYesNo(const QString& text)
{
    return QMessageBox::question(this, ProgramTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

QString MainWindow::ChooseFileToOpen(const QString& filter)
{
    return QFileDialog::getOpenFileName(this, QString(), table_.ProgramFolder, DialogFileFilter(filter));
}

void MainWindow::ShowLogLines(const QList<LogLine>& lines)
{
    QTextCursor cursor(log_->document());
    cursor.movePosition(QTextCursor::End);
    for (const LogLine& line : lines) {
        QTextCharFormat format;
        format.setForeground(ToQColor(line.TextColour));
        QString text = line.Text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        cursor.insertText(text, format);
    }
    // The log never ends with more than the one empty line its last line break leaves.
    const QString shown = log_->document()->toPlainText();
    if (shown.size() > 1 && shown.endsWith(QStringLiteral("\n\n"))) {
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
    log_->moveCursor(QTextCursor::End);
    log_->ensureCursorVisible();
}

void MainWindow::AlertIfInactive()
{
    if (!isActiveWindow())
        QApplication::alert(this);
}

void MainWindow::ShowOwnCounts(const QString& caption) { ShowCounts(ownCounts_, caption); }

void MainWindow::HandChanged() { handList_->Refresh(); }

void MainWindow::PileViewChanged(PileView view) { Viewer(view)->Refresh(); }

void MainWindow::CloseShownViewers()
{
    for (PileViewer* viewer : viewers_)
        if (viewer && viewer->isVisible())
            viewer->close();
}

void MainWindow::CardHelpChanged() { CardHelp()->Refresh(); }

void MainWindow::WaitForDeckOrder()
{
    QEventLoop wait;
    deckOrderWait_ = &wait;
    if (table_.AwaitingDeckOrder)
        wait.exec();
    deckOrderWait_ = nullptr;
}

void MainWindow::DeckOrderWaitEnded()
{
    if (deckOrderWait_)
        deckOrderWait_->quit();
}
