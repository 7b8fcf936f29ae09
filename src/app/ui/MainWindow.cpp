/*
 * Implements the table's main window and the TableUi callbacks through which the table drives its
 * screen. The constructor builds the panes, splitters and lists over a central widget. Load then
 * runs the start-up, builds the menus, applies the saved view settings, sets loaded_ and only then
 * starts the upkeep timer. LayoutWindow does the central work: it runs on every resize of the
 * central widget, places every pane, writes the adjusted pane sizes back into table_.View and
 * saves them. Message boxes and file dialogs all open over DialogParent, and a restore after boss
 * mode ends the disguise through LayoutWindow.
 */
#include "MainWindow.h"

#include "AppIcons.h"
#include "FileDialogs.h"
#include "MainToolbar.h"
#include "MenuCommands.h"
#include "MessageBoxes.h"
#include "RemarkMenus.h"
#include "SplashWindow.h"
#include "app/AppVersion.h"
#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "decks/ui/CardHelpWindow.h"
#include "field/FieldCommands.h"
#include "field/FieldRenderer.h"
#include "field/WindowLayout.h"
#include "field/ui/CommentDialog.h"
#include "field/ui/FieldView.h"
#include "field/ui/SplitterBar.h"
#include "log/GameLog.h"
#include "log/Sending.h"
#include "net/Connections.h"
#include "net/NetTransport.h"
#include "net/Upkeep.h"
#include "net/ui/ChatLine.h"
#include "net/ui/ConnectDialog.h"
#include "net/ui/LogView.h"
#include "web/WebView.h"
#include "zones/NewGame.h"
#include "zones/Piles.h"
#include "zones/ui/HandList.h"
#include "zones/ui/PeerDeckDialog.h"
#include "zones/ui/PileViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

// Design sizes of the controls, in pixels.
constexpr int kChatHeight = 26;
// How long, in milliseconds, AlertIfInactive asks for the window to flash.
constexpr int kAlertFlashMs = 1000;

// Settings come from a file the user may have edited; sizes beyond any screen are cut back.
int ScreenValue(double value) { return int(std::clamp(value, -100000.0, 100000.0)); }

// Converts saved twips to pixels and then clamps the result; if TwipsPerPixel is 15, 1500 twips
// give 100 pixels, while 1e9 twips are cut back to 100000.
int Pixels(double twips) { return ScreenValue(twips / TwipsPerPixel); }

// Used once, in Load, for the first caption; LayoutWindow later shows OwnCountsCaption instead.
QString StartCountsCaption(const Table& table)
{
    return QStringLiteral("自分手札：%1/デッキ：%2/TMP：%3/勝利点：%4")
        .arg(PileCount(table.Zones.HandPile))
        .arg(PileCount(table.Zones.DeckPile))
        .arg(PileCount(table.Zones.TempPile))
        .arg(table.VictoryPoints);
}

} // namespace

MainWindow::MainWindow(Table& table, QWidget* parent)
    : QMainWindow(parent)
    , table_(table)
    , windows_(table, *this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProgramTitle());
    setWindowIcon(ProgramIcon());
    // From here on the table reaches this window through its TableUi interface.
    table_.Ui = this;
    // The minimum size is given in twips and turned into pixels.
    setMinimumSize(MinimumWindowSizeTwips() / TwipsPerPixel);
    BuildControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls()
{
    auto* area = new QWidget(this);
    // The filter lets eventFilter see the central widget's Resize events, which drive
    // LayoutWindow.
    area->installEventFilter(this);
    setCentralWidget(area);

    // menus_ is still empty at this point. The toolbar keeps a reference to it and reads it only
    // on a right press, after Load has filled this same object.
    toolbar_ = new MainToolbar(table_, windows_, menus_, area);

    handList_ = new HandList(table_, area);
    handList_->OnShowCardHelpWindow = [this] { windows_.ShowCardHelpWindow(); };

    field_ = new FieldView(table_, area);
    // The menus are looked up when the popup is asked for, so they exist by the time the field is
    // in use after Load.
    field_->OnFieldMenu = [this](const QPoint& at) { menus_.Menu(QStringLiteral("menuACT3"))->popup(at); };
    field_->OnRemarkMenu = [this](const QPoint& at) { menus_.Menu(QStringLiteral("menuCOMMENT"))->popup(at); };
    field_->OnShowCardHelpWindow = [this] { windows_.ShowCardHelpWindow(); };

    log_ = new LogView(area);
    chatLine_ = new ChatLine(table_, area);
    log_->SetTypingTarget(chatLine_);
    handList_->OnDone = [this] { chatLine_->setFocus(); };
    // After a field action, focus goes back to the chat line, and any pending socket data is
    // pumped if sockets exist.
    field_->OnDone = [this] {
        chatLine_->setFocus();
        if (table_.Sockets)
            table_.Sockets->PumpPendingData();
    };

    connectionList_ = new QListWidget(area);
    connectionList_->setObjectName(QStringLiteral("List1"));
    // Zero wide and hidden; ShowConnectionList gives the list its width and shows it.
    connectionList_->resize(0, 40);
    connectionList_->hide();
    connectionList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(connectionList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menus_.Menu(QStringLiteral("menuDUMMY"))->popup(connectionList_->mapToGlobal(at));
    });

    // The timer is created here but started only at the end of Load, once start-up is done.
    upkeepTimer_ = MakeUpkeepTimer(table_, this);

    scrollStop_ = new QCheckBox(QStringLiteral("スクロールストップ"), area);
    scrollStop_->setObjectName(QStringLiteral("Check1"));
    scrollStop_->adjustSize();
    connect(scrollStop_, &QCheckBox::toggled, this, [this](bool on) { SetScrollStop(table_, on); });

    logSplitter_ = new SplitterBar(QStringLiteral("Image7"), Qt::Vertical, area);
    // The drag delta and the stored log height are passed to DragLogSplitter; its result is
    // stored, and LayoutWindow then applies it and saves it.
    logSplitter_->OnDrag = [this](int delta) {
        table_.View.LogHeight = DragLogSplitter(int(table_.View.LogHeight), delta, centralWidget()->height(), kChatHeight,
                                                HandListTop);
        LayoutWindow();
    };
    handSplitter_ = new SplitterBar(QStringLiteral("Image8"), Qt::Horizontal, area);
    handSplitter_->OnDrag = [this](int delta) {
        table_.View.HandListWidth = DragHandSplitter(int(table_.View.HandListWidth), delta, centralWidget()->width());
        LayoutWindow();
    };
}

void MainWindow::Load()
{
    // The QPointer becomes null if the splash is deleted during start-up, which the check before
    // close relies on. processEvents lets the splash paint before the blocking work begins.
    QPointer<SplashWindow> splash = new SplashWindow;
    splash->show();
    QApplication::processEvents();

    // The current time in milliseconds, cut to 32 bits, seeds the start-up.
    StartUp(table_, std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
    // Assigning into menus_ keeps every reference to it valid, including the toolbar's.
    menus_ = BuildMainMenus(*this);
    ConnectMenuCommands(*this, table_, windows_);
    remarks_ = std::make_unique<RemarkMenus>(table_, menus_, *this);
    chatLine_->Keys = remarks_->Keys();
    log_->Keys = remarks_->Keys();
    // The filters are installed only now, because the remark keys they forward were set just
    // above.
    for (QWidget* lists : {static_cast<QWidget*>(handList_), static_cast<QWidget*>(connectionList_)})
        lists->installEventFilter(this);
    menus_.Item(QStringLiteral("menuHELP"))->setVisible(table_.ReadmeExists);
    ShowLinkedApps(menus_, table_.LinkedApps, *this);
    ApplyViewSettings();
    // Port 0 means the web page is off. If serving fails, the item that ApplyViewSettings checked
    // is unchecked again, while the stored port is left as it is.
    if (table_.Options.WebPort != 0 && !StartWebView(table_.Options.WebPort))
        menus_.Item(QStringLiteral("menuWEB"))->setChecked(false);
    // Setting loaded_ before the first repaint lets LayoutWindow do its work from here on.
    loaded_ = true;
    RepaintField(table_);
    toolbar_->ShowOwnCounts(StartCountsCaption(table_));

    if (splash)
        splash->close();
    upkeepTimer_->start();
    ActOnCommandLine();
}

void MainWindow::ActOnCommandLine()
{
    if (!table_.CommandLineDeckFile.isEmpty())
        NewGameFromFile(table_, table_.CommandLineDeckFile);
    // A "/C:" or "/H:" switch opens its session at once, through the connect dialog unseen.
    if (!ParseConnectSwitch(table_.CommandLine))
        return;
    ConnectDialog dialog(table_, this);
    dialog.Connect();
    // The dialog may have changed the upkeep interval, so the timer takes it up again; the same is
    // done after OpenConnectDialog.
    upkeepTimer_->setInterval(table_.Net.UpkeepInterval);
}

void MainWindow::OpenConnectDialog()
{
    // A new connection is refused while any role is active.
    if (table_.Net.Role != RoleNone) {
        ShowMessage(QStringLiteral("現在接続中です"));
        return;
    }
    ConnectDialog dialog(table_, this);
    dialog.exec();
    upkeepTimer_->setInterval(table_.Net.UpkeepInterval);
}

void MainWindow::AskCloseSession()
{
    if (AskOkCancel(QStringLiteral("回線を切断しますか？")))
        CloseSession(table_);
}

int MainWindow::SelectedConnection() const
{
    const QList<QListWidgetItem*> selected = connectionList_->selectedItems();
    // Returns the row of the first selected item, or -1 when nothing is selected.
    return selected.isEmpty() ? -1 : connectionList_->row(selected.first());
}

void MainWindow::ApplyViewSettings()
{
    const ViewSettings& view = table_.View;
    menus_.Item(QStringLiteral("menuMINI"))->setChecked(view.SmallCards);
    menus_.Item(QStringLiteral("menuPICSIZE"))->setChecked(view.ScaleBackground);
    menus_.Item(QStringLiteral("menuLOG"))->setChecked(view.WriteLog);
    menus_.Item(QStringLiteral("menuGrid"))->setChecked(view.Grid);
    menus_.Item(QStringLiteral("menuRECORD"))->setChecked(table_.Options.RecordGames);
    menus_.Item(QStringLiteral("menuWEB"))->setChecked(table_.Options.WebPort != 0);

    // The frame comes from the saved twips, converted with Pixels.
    QRect frame(Pixels(view.WindowLeft), Pixels(view.WindowTop), Pixels(view.WindowWidth), Pixels(view.WindowHeight));
    // A window saved on a screen that is gone, or larger than any screen, comes back where it fits.
    const QScreen* screen = QApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The frame is capped at the available size and raised to at least 200x150. On a 1920x1040
        // work area, a saved 5000x4000 frame becomes 1920x1040 and a 100x50 frame becomes 200x150.
        frame.setSize(frame.size().boundedTo(available.size()).expandedTo(QSize(200, 150)));
        // The frame moves only when it misses the screen entirely; a frame partly off the screen
        // is left where it is.
        if (!available.intersects(frame))
            frame.moveTopLeft(available.topLeft());
    }
    resize(frame.size());
    move(frame.topLeft());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The resize still passes on to the base class below; the layout only reacts to it.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        LayoutWindow();
    // The hand list and the connection list share the chat line's remark keys, ahead of the
    // window's own shortcuts (F12 there shows the linked applications, not the field save).
    const bool keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if ((watched == handList_ || watched == connectionList_) && keyEvent) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override holds back the window's shortcuts, so the matching KeyPress
        // reaches the filter and goes to the chat line's keys.
        if (event->type() == QEvent::ShortcutOverride && chatLine_->Keys.Wants(*key)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && chatLine_->Keys.Handle(*key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::LayoutWindow()
{
    // Until the window is on the screen its panes have no size worth laying out or saving.
    if (!loaded_ || !isVisible() || isMinimized())
        return;
    // A hidden connection list counts as zero width, so the other panes take its room.
    const WindowLayout layout = ComputeWindowLayout({centralWidget()->size(), kChatHeight, ScreenValue(table_.View.LogHeight),
                                                     HandListTop, ScreenValue(table_.View.HandListWidth), scrollStop_->size(),
                                                     connectionList_->isVisible() ? connectionList_->width() : 0});
    // The layout may adjust the log height and hand width, so they are stored back; the next
    // splitter drag and the saved settings then start from the adjusted values.
    table_.View.LogHeight = layout.logHeight;
    table_.View.HandListWidth = layout.handWidth;
    chatLine_->setGeometry(layout.chat);
    log_->setGeometry(layout.log);
    scrollStop_->setGeometry(layout.check);
    connectionList_->setGeometry(layout.list);
    handList_->setGeometry(layout.hand);
    field_->setGeometry(layout.field);
    toolbar_->setGeometry(layout.toolbar);
    logSplitter_->setGeometry(layout.logSplitter);
    handSplitter_->setGeometry(layout.handSplitter);
    // The controls lie over the bars: only the gaps between them are for dragging.
    logSplitter_->lower();
    handSplitter_->lower();

    // The field size is recorded before the repaint that uses it.
    table_.FieldSize = field_->size();
    // While playing, each layout refreshes the own counts and sends the status line.
    if (!table_.Watching) {
        ShowOwnCounts(OwnCountsCaption(table_));
        SendRaw(table_.Net, StatusLine(table_));
    }
    RepaintField(table_);
    CaptureViewSettings();
    SaveViewSettings(table_);
    // A layout in boss mode comes from restoring the window, so it ends the disguise here.
    if (bossMode_)
        EndBossMode();
}

void MainWindow::CaptureViewSettings()
{
    ViewSettings& view = table_.View;
    // Stores the window's position and size in twips, the reverse of Pixels.
    view.WindowLeft = pos().x() * TwipsPerPixel;
    view.WindowTop = pos().y() * TwipsPerPixel;
    view.WindowWidth = width() * TwipsPerPixel;
    view.WindowHeight = height() * TwipsPerPixel;
}

void MainWindow::CommentSelectedCard()
{
    if (!HasSelectedCard(table_))
        return;
    // The dialog calls back with the text, and CommentCard applies it to the table.
    CommentDialog dialog([this](const QString& text) { return CommentCard(table_, text); }, this);
    dialog.exec();
}

void MainWindow::EnterBossMode()
{
    windows_.Disguise();
    hide();
    setWindowTitle(QStringLiteral("C:\\ovw32"));
    setWindowIcon(SplashIcon());
    Announce(table_, QStringLiteral("ボスが来たモードに入りました。しばらくお待ちください"));
    // bossMode_ is set before showMinimized; the minimized state change does not trigger a layout,
    // but a later restore does.
    bossMode_ = true;
    showMinimized();
}

void MainWindow::EndBossMode()
{
    setWindowIcon(ProgramIcon());
    setWindowTitle(ProgramTitle());
    bossMode_ = false;
    Announce(table_, QStringLiteral("お待たせいたしました。再開します"));
    windows_.EndDisguise();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restoring the disguised window lays it out, which ends the disguise.
    if (event->type() == QEvent::WindowStateChange && bossMode_ && !isMinimized())
        LayoutWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // If ConfirmShutdown declines, ignoring the event keeps the window open.
    if (!ConfirmShutdown(*this)) {
        event->ignore();
        return;
    }
    // The timer stops first so no upkeep runs during teardown. The last LayoutWindow, while the
    // window is still visible, saves the view settings.
    upkeepTimer_->stop();
    CloseSocketsAtExit(table_);
    windows_.CloseAll();
    table_.Log.File.Close();
    LayoutWindow();
    event->accept();
}

QWidget* MainWindow::DialogParent()
{
    // dialogOwner_ becomes null if the owner is deleted, and a hidden owner is passed over, so
    // dialogs then open over this window.
    return dialogOwner_ && dialogOwner_->isVisible() ? dialogOwner_.data() : this;
}

// qobject_cast gives null for a non-widget, so such an owner falls back to this window.
void MainWindow::SetDialogOwner(QObject* window) { dialogOwner_ = qobject_cast<QWidget*>(window); }

void MainWindow::ShowMessage(const QString& text) { ShowMessageBox(DialogParent(), text); }

bool MainWindow::AskOkCancel(const QString& text) { return AskOkCancelBox(DialogParent(), text); }

bool MainWindow::AskYesNo(const QString& text) { return AskYesNoBox(DialogParent(), text); }

QString MainWindow::ChooseFileToOpen(const QString& filter)
{
    // File opening starts in the program folder, while saving starts from the proposed name.
    return AskFileToOpen(DialogParent(), table_.ProgramFolder, filter);
}

QString MainWindow::ChooseFileToSave(const QString& filter, const QString& proposed)
{
    return AskFileToSave(DialogParent(), proposed, filter);
}

void MainWindow::ShowLogLines(const QList<LogLine>& lines) { log_->AppendLines(lines); }

void MainWindow::AlertIfInactive()
{
    // Once per line, as the player's attention is asked for; not until the window is active.
    if (!isActiveWindow())
        Flash(kAlertFlashMs);
}

void MainWindow::Flash(int ms) { QApplication::alert(this, ms); }

void MainWindow::ShowOwnCounts(const QString& caption) { toolbar_->ShowOwnCounts(caption); }

void MainWindow::HandChanged() { handList_->Refresh(); }

void MainWindow::PileViewChanged(PileView view) { windows_.Viewer(view)->Refresh(); }

void MainWindow::CloseShownViewers() { windows_.CloseShownViewers(); }

void MainWindow::CardHelpChanged() { windows_.CardHelp()->Refresh(); }

void MainWindow::WaitForDeckOrder()
{
    // DeckOrderWaitEnded quits this local loop through the stored pointer. The loop runs only if
    // the order is still awaited, and the pointer is cleared afterwards so a late
    // DeckOrderWaitEnded does nothing.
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

void MainWindow::FieldRepainted() { field_->update(); }

void MainWindow::Beep() { QApplication::beep(); }

void MainWindow::ShowPeerCounts(const QString& caption) { toolbar_->ShowPeerCounts(caption); }

void MainWindow::WatchingChanged(bool watching)
{
    // While only watching, nothing of the game may be touched.
    for (const char* menu : {"menuACT", "menuACT2", "menuACT3", "menuTEMP"}) {
        QMenu* games = menus_.Menu(QString::fromLatin1(menu));
        // Disabling the menuAction greys the menu as a whole; leaf items are set one by one, and
        // items holding a submenu are left untouched.
        games->menuAction()->setEnabled(!watching);
        for (QAction* item : games->actions())
            if (!item->isSeparator() && !item->menu())
                item->setEnabled(!watching);
    }
    for (const char* item : {"menuOPEN", "menuSIDE"})
        menus_.Item(QString::fromLatin1(item))->setEnabled(!watching);
    // Side-boarding starts a game of one's own; a window left open would still offer its ＯＫ.
    if (watching)
        windows_.CloseSideBoarding();
    handList_->setEnabled(!watching);
    toolbar_->SetWatching(watching);
}

void MainWindow::ConnectionListChanged(const QStringList& entries)
{
    // The selection is kept by row index; if the new list is too short to hold that row, nothing
    // is selected.
    const int selected = connectionList_->currentRow();
    connectionList_->clear();
    connectionList_->addItems(entries);
    if (selected >= 0 && selected < entries.size())
        connectionList_->setCurrentRow(selected);
}

void MainWindow::ShowConnectionList(bool shown)
{
    // The list takes the width of the scroll-stop box beside it while a host shows it.
    const int width = shown ? scrollStop_->width() + 5 : 0;
    // When both the visibility and the width already match, no layout is run.
    if (connectionList_->isVisible() == shown && connectionList_->width() == width)
        return;
    connectionList_->setVisible(shown);
    connectionList_->resize(width, connectionList_->height());
    LayoutWindow();
}

QList<int> MainWindow::ReorderPeerDeck(const QList<int>& cards)
{
    // Order is read after the modal dialog closes, however it was closed.
    PeerDeckDialog dialog(table_, cards, this);
    dialog.exec();
    return dialog.Order();
}

void MainWindow::FieldCardMenuChanged(const QSet<int>& cardsOnField, bool anyCard)
{
    // remarks_ stays null until Load, so calls made before it are dropped.
    if (remarks_)
        remarks_->FieldChanged(cardsOnField, anyCard);
}

bool MainWindow::StartWebView(int port)
{
    // A new WebView replaces any old one; when listening fails it is dropped and a log line
    // records the port.
    web_ = std::make_unique<WebView>(table_);
    if (web_->Listen(port))
        return true;
    web_.reset();
    WriteLogLine(table_, QStringLiteral("ポート%1でブラウザでの観戦を受け付けられません\r\n").arg(port), true);
    return false;
}

void MainWindow::SwitchWebView()
{
    // Turning the page off clears the saved port. Turning it on asks for a port from 1 to 65535,
    // offering 8080, and stores it only if the dialog is accepted and the server starts listening.
    if (web_) {
        web_.reset();
        table_.Options.WebPort = 0;
    } else {
        QInputDialog ask(this);
        ask.setWindowTitle(QStringLiteral("ブラウザでの観戦"));
        ask.setLabelText(QStringLiteral("ページを出すポート番号"));
        ask.setInputMode(QInputDialog::IntInput);
        ask.setIntRange(1, 65535);
        ask.setIntValue(8080);
        ask.setOkButtonText(QStringLiteral("OK"));
        ask.setCancelButtonText(QStringLiteral("キャンセル"));
        if (ask.exec() == QDialog::Accepted && StartWebView(ask.intValue()))
            table_.Options.WebPort = ask.intValue();
    }
    // The check mark follows whether a server is running, and the settings are saved either way.
    menus_.Item(QStringLiteral("menuWEB"))->setChecked(web_ != nullptr);
    SaveOwnSettings(table_);
}
