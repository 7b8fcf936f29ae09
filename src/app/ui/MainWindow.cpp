#include "MainWindow.h"

#include "AboutBox.h"
#include "CardNameMenu.h"
#include "AppIcons.h"
#include "app/AppVersion.h"
#include "ReplayWindow.h"
#include "SplashWindow.h"
#include "ToolbarIcon.h"
#include "FileDialogs.h"
#include "app/Fonts.h"
#include "app/ShellOpen.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "decks/ui/CardHelpWindow.h"
#include "decks/ui/DeckEditorWindow.h"
#include "decks/ui/SealedEditorWindow.h"
#include "decks/ui/SideBoardingWindow.h"
#include "ToolbarPictures.h"
#include "field/FieldCommands.h"
#include "field/FieldRenderer.h"
#include "field/ViewOptions.h"
#include "field/WindowLayout.h"
#include "field/ui/CommentDialog.h"
#include "field/ui/FieldView.h"
#include "field/ui/SplitterBar.h"
#include "app/CommandLine.h"
#include "net/Connections.h"
#include "net/NetTransport.h"
#include "log/Sending.h"
#include "net/Upkeep.h"
#include "net/Chat.h"
#include "net/ui/ChatLine.h"
#include "net/ui/ConnectDialog.h"
#include "net/ui/LogView.h"
#include "zones/ui/PeerDeckDialog.h"
#include "log/GameLog.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <algorithm>

namespace {

// A window of its own, shown in front.
void Present(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Design sizes of the controls, in pixels.
constexpr int kChatHeight = 26;
constexpr int kCountsWidth = 217;
constexpr int kAlertFlashMs = 1000;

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
    setMinimumSize(MinimumWindowSizeTwips() / TwipsPerPixel);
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
    // The own counts sit a little higher than designed, so the two captions do not overlap.
    ownCounts_->setGeometry(Label1Place.translated(0, -4));
    peerCounts_ = new QLabel(toolbarStrip_);
    peerCounts_->setObjectName(QStringLiteral("Label2"));
    peerCounts_->setGeometry(Label2Place);
    BuildToolbar();

    handList_ = new HandList(table_, area);
    handList_->OnShowCardHelpWindow = [this] { ShowCardHelpWindow(); };

    field_ = new FieldView(table_, area);
    field_->OnFieldMenu = [this](const QPoint& at) { menus_.Menu(QStringLiteral("menuACT3"))->popup(at); };
    field_->OnRemarkMenu = [this](const QPoint& at) { menus_.Menu(QStringLiteral("menuCOMMENT"))->popup(at); };
    field_->OnShowCardHelpWindow = [this] { ShowCardHelpWindow(); };

    log_ = new LogView(area);
    chatLine_ = new ChatLine(table_, area);
    log_->SetTypingTarget(chatLine_);
    handList_->OnDone = [this] { chatLine_->setFocus(); };
    field_->OnDone = [this] {
        chatLine_->setFocus();
        if (table_.Sockets)
            table_.Sockets->PumpPendingData();
    };

    connectionList_ = new QListWidget(area);
    connectionList_->setObjectName(QStringLiteral("List1"));
    connectionList_->resize(0, 40);
    connectionList_->hide();
    connectionList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(connectionList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menus_.Menu(QStringLiteral("menuDUMMY"))->popup(connectionList_->mapToGlobal(at));
    });

    upkeepTimer_ = MakeUpkeepTimer(table_, this);

    scrollStop_ = new QCheckBox(QStringLiteral("スクロールストップ"), area);
    scrollStop_->setObjectName(QStringLiteral("Check1"));
    scrollStop_->adjustSize();
    connect(scrollStop_, &QCheckBox::toggled, this, [this](bool on) { SetScrollStop(table_, on); });

    logSplitter_ = new SplitterBar(QStringLiteral("Image7"), Qt::Vertical, area);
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

void MainWindow::BuildToolbar()
{
    const auto icon = [this](const char* name, const QPixmap& picture, const char* tip, int left = 0) {
        auto* made = new ToolbarIcon(QString::fromLatin1(name), picture, QString::fromUtf8(tip), toolbarStrip_);
        made->move(left, ToolbarIconTop);
        return made;
    };
    Table& t = table_;
    deckIcon_ = icon("Deck", DeckPicture(), "デッキからカードを引きます", DeckIconLeft);
    ToolbarIcon* recoverAll = icon("Image2", RecoverAllPicture(), "自分のカードとバトルカードを全て回復させます", Image2Left);
    ToolbarIcon* victoryPlus = icon("Image5", VictoryPlusPicture(), "勝利点＋１", Image5Left);
    ToolbarIcon* victoryMinus = icon("Image6", VictoryMinusPicture(), "勝利点－１", Image6Left);
    trashIcon_ = icon("Ded", TrashPicture(), "墓場の内容を確認します", DedIconLeft);
    tempIcon_ = icon("Temp", TempPicture(), "テンポラリの内容を確認します");
    exhaustIcon_ = icon("syoumou", ExhaustPicture(), "カードを消耗させます");
    recoverIcon_ = icon("kaifuku", RecoverPicture(), "カードの消耗状態を回復します");
    damagePlusIcon_ = icon("DADD", DamagePlusPicture(), "ダメージ＋１");
    damageMinusIcon_ = icon("DDEL", DamageMinusPicture(), "ダメージ－１");
    abilityIcon_ = icon("Image4", UseAbilityPicture(), "能力を使用");
    abilityOffIcon_ = icon("Image3", CancelAbilityPicture(), "能力使用取り消し");
    helpIcon_ = icon("Image1", HelpPicture(), "カードヘルプ");

    // The Deck and Temp icons: the left button arms a drag that the first move starts, the right
    // one pops up the pile's menu.
    const auto pileIcon = [this](ToolbarIcon* pile, DragSourceZone source, const char* menu) {
        pile->OnPress = [this, menu](QMouseEvent* event) {
            if (event->button() == Qt::LeftButton)
                table_.Drag.PileDragPending = true;
            else if (event->button() == Qt::RightButton)
                menus_.Menu(QString::fromLatin1(menu))->popup(event->globalPosition().toPoint());
        };
        pile->OnMove = [this, pile, source](QMouseEvent* event) {
            if (!table_.Drag.PileDragPending || !(event->buttons() & Qt::LeftButton))
                return;
            if (StartPileDrag(table_, source, event->modifiers().testFlag(Qt::ShiftModifier)))
                RunCardDrag(pile, table_);
        };
        pile->OnRelease = [this](QMouseEvent*) { table_.Drag.PileDragPending = false; };
    };
    pileIcon(deckIcon_, DragFromDeck, "menuACT");
    pileIcon(tempIcon_, DragFromTemp, "menuTEMP");
    deckIcon_->OnDoubleClick = [&t] { DrawOne(t); };
    deckIcon_->OnCardDrop = [&t](bool ctrl) { DropOnDeck(t, ctrl); };
    tempIcon_->OnCardDrop = [&t](bool) { DropOnTemp(t); };
    trashIcon_->OnDoubleClick = [this] { ShowViewer(PileView::Trash); };
    trashIcon_->OnCardDrop = [&t](bool) { DropOnTrash(t); };
    helpIcon_->OnClick = [this] { ShowCardHelpWindow(); };

    recoverAll->OnClick = [&t] { RecoverAll(t, true); };
    victoryPlus->OnClick = [&t] { ChangeVictoryPoints(t, 1); };
    victoryMinus->OnClick = [&t] { ChangeVictoryPoints(t, -1); };
    exhaustIcon_->OnClick = [&t] { ExhaustCard(t); };
    recoverIcon_->OnClick = [&t] { RecoverCard(t); };
    // A double click counts as a click and a double click: two steps.
    damagePlusIcon_->OnClick = damagePlusIcon_->OnDoubleClick = [&t] { AddDamage(t); };
    damageMinusIcon_->OnClick = damageMinusIcon_->OnDoubleClick = [&t] { RemoveDamage(t); };
    abilityIcon_->OnClick = [&t] { UseAbility(t, false); };
    abilityOffIcon_->OnClick = [&t] { CancelAbility(t, false); };
}

void MainWindow::Load()
{
    QPointer<SplashWindow> splash = new SplashWindow;
    splash->show();
    QApplication::processEvents();

    StartUp(table_, std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
    menus_ = BuildMainMenus(*this);
    ConnectCommands();
    ConnectRemarks();
    menus_.Item(QStringLiteral("menuHELP"))->setVisible(table_.ReadmeExists);
    ShowLinkedApps();
    ApplyViewSettings();
    loaded_ = true;
    RepaintField(table_);
    ShowCounts(ownCounts_, StartCountsCaption(table_));

    if (splash)
        splash->close();
    upkeepTimer_->start();
    ActOnCommandLine();
}

RemarkKeys MainWindow::SharedRemarkKeys()
{
    RemarkKeys keys;
    keys.OnShowUserRemarks = [this] {
        if (!table_.UserRemarks.isEmpty())
            menus_.Menu(QStringLiteral("menuU"))->popup(QCursor::pos());
    };
    keys.OnShowCardNames = [this] {
        QMenu* cardNames = menus_.Menu(QStringLiteral("menuC"));
        if (cardNames->menuAction()->isEnabled())
            cardNames->popup(QCursor::pos());
    };
    keys.OnShowLinkedApps = [this] {
        if (!table_.LinkedApps.isEmpty())
            menus_.Menu(QStringLiteral("menuAPPEXEC"))->popup(QCursor::pos());
    };
    keys.OnUserRemark = [this](int index) {
        if (index < table_.UserRemarks.size())
            AnnounceRemark(table_, table_.UserRemarks[index]);
    };
    return keys;
}

void MainWindow::ConnectRemarks()
{
    for (const FixedRemark& remark : FixedRemarks()) {
        QAction* item = menus_.Item(QString::fromLatin1(remark.item));
        item->setEnabled(true);
        const QString words = QString::fromUtf8(remark.words);
        connect(item, &QAction::triggered, this, [this, words] { AnnounceRemark(table_, words); });
    }
    cardNames_ = new CardNameMenu(menus_.Menu(QStringLiteral("menuC")), table_.Cards,
                                  [this](const QString& name) { AnnounceRemark(table_, name); });
    QAction* load = menus_.Item(QStringLiteral("menuU_load"));
    load->setEnabled(true);
    connect(load, &QAction::triggered, this, &MainWindow::LoadRemarkFile);
    ShowUserRemarks();
    const RemarkKeys keys = SharedRemarkKeys();
    chatLine_->Keys = keys;
    log_->Keys = keys;
    for (QWidget* lists : {static_cast<QWidget*>(handList_), static_cast<QWidget*>(connectionList_)})
        lists->installEventFilter(this);
}

void MainWindow::ShowUserRemarks()
{
    QMenu* user = menus_.Menu(QStringLiteral("menuU"));
    user->clear();
    for (const QString& remark : std::as_const(table_.UserRemarks)) {
        QAction* entry = user->addAction(remark);
        entry->setObjectName(QStringLiteral("menuUSER"));
        connect(entry, &QAction::triggered, this, [this, remark] { AnnounceRemark(table_, remark); });
    }
    user->menuAction()->setVisible(!table_.UserRemarks.isEmpty());
}

void MainWindow::LoadRemarkFile()
{
    const QString path = ChooseFileToOpen(RemarkFileFilter);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        ShowMessage(QStringLiteral("ファイルが見つかりません"));
        return;
    }
    table_.UserRemarks = LoadUserRemarks(path);
    ShowUserRemarks();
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
    upkeepTimer_->setInterval(table_.Net.UpkeepInterval);
}

void MainWindow::OpenConnectDialog()
{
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
        // Without an opponent on the line the answer could never come.
        const Session& net = table_.Net;
        if (net.Role != RoleClient && !(net.Role == RoleHost && net.FirstPlayer != -1))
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

    command("menuCOIN", [&t] { TossCoin(t); });
    command("menuDICE", [&t] { RollDice(t); });
    command("menuX2", [&t] { DoubleSpirit(t); });
    command("menuX1", [&t] { SingleSpirit(t); });
    command("menuREV", [&t] { TurnFaceDown(t); });
    command("menuALLUNTUP", [&t] { RecoverAll(t, true); });
    command("menuSUBALLUNTUP", [&t] { RecoverAll(t, false); });
    command("menuALLCLEAR", [&t] { ClearWholeField(t); });
    command("menuGOST", [&t] { PutTokenOnField(t, GhostCard); });
    command("menuMONSTER", [&t] { PutTokenOnField(t, MonsterCard); });
    command("menuTODUST", [&t] { SendSelectedToTrash(t); });
    command("menuDECKTOP", [&t] { ReturnSelectedToDeck(t, false); });
    command("menuDECKBOTTOM", [&t] { ReturnSelectedToDeck(t, true); });
    command("menuPOWERON", [&t] { UseAbility(t, true); });
    command("menuPOWEROFF", [&t] { CancelAbility(t, true); });
    command("menuCARDCOMMENT2", [&t] { CommentCard(t, QStringLiteral("病弱")); });
    command("menuCARDCOMMENT3", [&t] { CommentCard(t, QStringLiteral("電波")); });
    command("menuCONTROL", [&t] { HandOverControl(t); });
    command("menuCARDCOMMENT", [this] { CommentSelectedCard(); });
    command("menuFLDSAVE", [&t] { SaveFieldPicture(t); });

    command("menuMINI", [&t] { SwitchSmallCards(t); });
    command("menuPICSIZE", [&t] { SwitchScaleBackground(t); });
    command("menuBAKPAPER", [&t] { ChooseBackgroundPicture(t); });
    command("menuGrid", [&t] { SwitchGrid(t); });
    command("menuBOSS", [this] { EnterBossMode(); });

    command("menuCONNECT", [this] { OpenConnectDialog(); });
    command("menuCLOSE", [this] { AskCloseSession(); });
    command("menuPING", [&t] { SendPing(t); });
    command("menuBEEP", [&t] { RingBell(t); });
    command("menuYOUDUST", [&t] { AskForPeerTrash(t); });
    // The list's commands act on the entry the player selected, and on nothing without one.
    const auto listed = [this] {
        const QList<QListWidgetItem*> selected = connectionList_->selectedItems();
        return selected.isEmpty() ? -1 : connectionList_->row(selected.first());
    };
    command("menuCONECTCUT", [&t, listed] { CutConnection(t, listed()); });
    command("menuRESENDFIELD", [&t, listed] { ResendFieldTo(t, listed(), 1); });
    command("menuRESENDFIELD2", [&t, listed] { ResendFieldTo(t, listed(), 0); });

    command("menuLOG", [this] { SwitchLogging(table_); });
    command("menuURACARD", [&t] { SwitchFaceDownReading(t); });
    command("menuCARDHELP", [this] { ShowCardHelpWindow(); });
    command("menuEDIT", [this] { ShowDeckEditor(); });
    command("menuSIDE", [this] { ShowSideBoarding(); });
    command("menuSEALD", [this] { ShowSealedEditor(); });
    command("menuREPLAY", [this] { OpenReplay(); });
    command("menuRECORD", [&t] { SwitchRecording(t); });
    // The switches keep their check marks in step with the settings they switch.
    connect(menus_.Item(QStringLiteral("menuLOG")), &QAction::triggered, this,
            [this] { menus_.Item(QStringLiteral("menuLOG"))->setChecked(table_.View.WriteLog); });
    connect(menus_.Item(QStringLiteral("menuRECORD")), &QAction::triggered, this,
            [this] { menus_.Item(QStringLiteral("menuRECORD"))->setChecked(table_.Options.RecordGames); });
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
    menus_.Item(QStringLiteral("menuRECORD"))->setChecked(table_.Options.RecordGames);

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
        LayoutWindow();
    // The hand list and the connection list share the chat line's remark keys, ahead of the
    // window's own shortcuts (F12 there shows the linked applications, not the field save).
    const bool keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if ((watched == handList_ || watched == connectionList_) && keyEvent) {
        auto* key = static_cast<QKeyEvent*>(event);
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
    const WindowLayout layout = ComputeWindowLayout({centralWidget()->size(), kChatHeight, ScreenValue(table_.View.LogHeight),
                                                     HandListTop, ScreenValue(table_.View.HandListWidth), scrollStop_->size(),
                                                     connectionList_->isVisible() ? connectionList_->width() : 0});
    table_.View.LogHeight = layout.logHeight;
    table_.View.HandListWidth = layout.handWidth;
    chatLine_->setGeometry(layout.chat);
    log_->setGeometry(layout.log);
    scrollStop_->setGeometry(layout.check);
    connectionList_->setGeometry(layout.list);
    handList_->setGeometry(layout.hand);
    field_->setGeometry(layout.field);
    toolbarStrip_->setGeometry(layout.toolbar);
    logSplitter_->setGeometry(layout.logSplitter);
    handSplitter_->setGeometry(layout.handSplitter);
    // The controls lie over the bars: only the gaps between them are for dragging.
    logSplitter_->lower();
    handSplitter_->lower();
    PlaceToolbar();

    table_.FieldSize = field_->size();
    if (!table_.Watching) {
        ShowOwnCounts(OwnCountsCaption(table_));
        SendRaw(table_.Net, StatusLine(table_));
    }
    RepaintField(table_);
    CaptureViewSettings();
    SaveViewSettings(table_);
    if (bossMode_)
        EndBossMode();
}

void MainWindow::PlaceToolbar()
{
    const ToolbarPlaces places = PlaceToolbarIcons(toolbarStrip_->width(), trashIcon_->x());
    helpIcon_->move(places.image1, ToolbarIconTop);
    abilityOffIcon_->move(places.image3, ToolbarIconTop);
    abilityIcon_->move(places.image4, ToolbarIconTop);
    damageMinusIcon_->move(places.ddel, ToolbarIconTop);
    damagePlusIcon_->move(places.dadd, ToolbarIconTop);
    recoverIcon_->move(places.kaifuku, ToolbarIconTop);
    exhaustIcon_->move(places.syoumou, ToolbarIconTop);
    tempIcon_->move(places.temp, ToolbarIconTop);
}

void MainWindow::CaptureViewSettings()
{
    ViewSettings& view = table_.View;
    view.WindowLeft = pos().x() * TwipsPerPixel;
    view.WindowTop = pos().y() * TwipsPerPixel;
    view.WindowWidth = width() * TwipsPerPixel;
    view.WindowHeight = height() * TwipsPerPixel;
}

void MainWindow::CommentSelectedCard()
{
    if (!HasSelectedCard(table_))
        return;
    CommentDialog dialog([this](const QString& text) { return CommentCard(table_, text); }, this);
    dialog.exec();
}

void MainWindow::EnterBossMode()
{
    if (viewers_[int(PileView::Trash)])
        viewers_[int(PileView::Trash)]->hide();
    if (PileViewer* deck = viewers_[int(PileView::Deck)]) {
        deck->setWindowTitle(QStringLiteral("C:\\dec"));
        if (deck->isVisible())
            deck->showMinimized();
    }
    if (cardHelp_)
        cardHelp_->hide();
    hide();
    setWindowTitle(QStringLiteral("C:\\ovw32"));
    setWindowIcon(SplashIcon());
    Announce(table_, QStringLiteral("ボスが来たモードに入りました。しばらくお待ちください"));
    bossMode_ = true;
    showMinimized();
}

void MainWindow::EndBossMode()
{
    setWindowIcon(ProgramIcon());
    setWindowTitle(ProgramTitle());
    bossMode_ = false;
    Announce(table_, QStringLiteral("お待たせいたしました。再開します"));
    if (PileViewer* deck = viewers_[int(PileView::Deck)]) {
        deck->setWindowTitle(QStringLiteral("デッキ"));
        if (deck->isVisible() && deck->isMinimized())
            deck->showNormal();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restoring the disguised window lays it out, which ends the disguise.
    if (event->type() == QEvent::WindowStateChange && bossMode_ && !isMinimized())
        LayoutWindow();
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

void MainWindow::ShowDeckEditor()
{
    if (!deckEditor_) {
        deckEditor_ = new DeckEditorWindow(table_, this);
        deckEditor_->OnShowCardHelpWindow = [this] { ShowCardHelpWindow(); };
    }
    Present(deckEditor_);
}

void MainWindow::ShowSealedEditor()
{
    if (!sealedEditor_) {
        sealedEditor_ = new SealedEditorWindow(table_, this);
        sealedEditor_->OnShowCardHelpWindow = [this] { ShowCardHelpWindow(); };
    }
    Present(sealedEditor_);
}

void MainWindow::OpenReplay()
{
    const QDir replays(table_.ProgramFolder + QStringLiteral("/replay"));
    const QString path = AskFileToOpen(this, replays.exists() ? replays.path() : table_.ProgramFolder,
                                       QStringLiteral("リプレイファイル (*.ovr)|*.ovr"));
    if (path.isEmpty())
        return;
    QString problem;
    auto recording = ReadRecordingFile(path, problem);
    if (!recording) {
        ShowMessage(problem);
        return;
    }
    Present(new ReplayWindow(table_, std::move(*recording), QFileInfo(path).fileName(), this));
}

void MainWindow::ShowSideBoarding()
{
    if (!sideBoarding_)
        sideBoarding_ = new SideBoardingWindow(table_, this);
    Present(sideBoarding_);
}

void MainWindow::ShutDownWindows()
{
    if (deckEditor_)
        deckEditor_->close();
    if (sideBoarding_)
        sideBoarding_->close();
    if (sealedEditor_)
        sealedEditor_->close();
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
    upkeepTimer_->stop();
    CloseSocketsAtExit(table_);
    ShutDownWindows();
    table_.Log.File.Close();
    LayoutWindow();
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

QString MainWindow::ChooseFileToOpen(const QString& filter) { return AskFileToOpen(this, table_.ProgramFolder, filter); }

QString MainWindow::ChooseFileToSave(const QString& filter, const QString& proposed)
{
    return AskFileToSave(this, proposed, filter);
}

void MainWindow::ShowLogLines(const QList<LogLine>& lines) { log_->AppendLines(lines); }

void MainWindow::AlertIfInactive()
{
    // Once per line, as the player's attention is asked for; not until the window is active.
    if (!isActiveWindow())
        Flash(kAlertFlashMs);
}

void MainWindow::Flash(int ms) { QApplication::alert(this, ms); }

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

void MainWindow::FieldRepainted() { field_->update(); }

void MainWindow::Beep() { QApplication::beep(); }

void MainWindow::ShowPeerCounts(const QString& caption) { ShowCounts(peerCounts_, caption); }

void MainWindow::WatchingChanged(bool watching)
{
    // While only watching, nothing of the game may be touched.
    for (const char* menu : {"menuACT", "menuACT2", "menuACT3", "menuTEMP"}) {
        QMenu* games = menus_.Menu(QString::fromLatin1(menu));
        games->menuAction()->setEnabled(!watching);
        for (QAction* item : games->actions())
            if (!item->isSeparator() && !item->menu())
                item->setEnabled(!watching);
    }
    for (const char* item : {"menuOPEN", "menuSIDE"})
        menus_.Item(QString::fromLatin1(item))->setEnabled(!watching);
    // Side-boarding starts a game of one's own; a window left open would still offer its ＯＫ.
    if (watching && sideBoarding_)
        sideBoarding_->close();
    handList_->setEnabled(!watching);
    for (QWidget* icon : toolbarStrip_->findChildren<ToolbarIcon*>())
        if (icon != helpIcon_)
            icon->setEnabled(!watching);
    if (!watching)
        helpIcon_->setEnabled(true);
}

void MainWindow::ConnectionListChanged(const QStringList& entries)
{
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
    if (connectionList_->isVisible() == shown && connectionList_->width() == width)
        return;
    connectionList_->setVisible(shown);
    connectionList_->resize(width, connectionList_->height());
    LayoutWindow();
}

QList<int> MainWindow::ReorderPeerDeck(const QList<int>& cards)
{
    PeerDeckDialog dialog(table_, cards, this);
    dialog.exec();
    return dialog.Order();
}

void MainWindow::FieldCardMenuChanged(const QSet<int>& cardsOnField, bool anyCard)
{
    if (cardNames_)
        cardNames_->FieldChanged(cardsOnField, anyCard);
}
