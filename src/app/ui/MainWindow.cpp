#include "MainWindow.h"

#include "AboutBox.h"
#include "AppIcons.h"
#include "AppVersion.h"
#include "SplashWindow.h"
#include "app/Fonts.h"
#include "app/ShellOpen.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "field/ui/FieldView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Design sizes of the controls, in pixels.
constexpr int kStripHeight = 41;
constexpr int kHandTop = 40;
constexpr int kChatHeight = 26;
constexpr int kMinimumPane = 30;
constexpr int kCountsWidth = 217;

int Pixels(double twips) { return int(twips / TwipsPerPixel); }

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

} // namespace

MainWindow::MainWindow(Table& table, QWidget* parent)
    : QMainWindow(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProgramTitle());
    setWindowIcon(ProgramIcon());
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

    handList_ = new QTreeWidget(area);
    handList_->setObjectName(QStringLiteral("ListView1"));
    handList_->setRootIsDecorated(false);
    handList_->setHeaderLabels({QStringLiteral("手札")});

    field_ = new FieldView(area);

    log_ = new QTextEdit(area);
    log_->setObjectName(QStringLiteral("Text3"));
    log_->setReadOnly(true);

    chatLine_ = new QLineEdit(area);
    chatLine_->setObjectName(QStringLiteral("Text2"));
    chatLine_->setFont(ProportionalGothicFont(11.25));

    connectionList_ = new QListWidget(area);
    connectionList_->setObjectName(QStringLiteral("List1"));
    connectionList_->resize(9, 40);
    connectionList_->hide();

    scrollStop_ = new QCheckBox(QStringLiteral("スクロールストップ"), area);
    scrollStop_->setObjectName(QStringLiteral("Check1"));
    scrollStop_->adjustSize();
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
    command("menuEXIT", [this] { close(); });
    command("menuHELP", [] { ShellOpen(QStringLiteral("readme.txt")); });
    command("menuABOUT", [this] {
        AboutBox about(*this, this);
        about.exec();
    });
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
    int log = int(table_.View.LogHeight);
    int hand = int(table_.View.HandListWidth);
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
    toolbarStrip_->setGeometry(0, 0, width, kStripHeight);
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!ConfirmShutdown(*this)) {
        event->ignore();
        return;
    }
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
