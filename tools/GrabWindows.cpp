// Renders the program's windows offscreen into PNG files, so they can be looked at without a
// display: ovw32_grab <folder>. The program folder is OVW32_HOME, as for the program itself.
#include "app/Fonts.h"
#include "base/ProgramFolder.h"
#include "app/Table.h"
#include "app/ui/AboutBox.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ReplayWindow.h"
#include "support/RecordedGame.h"
#include "app/ui/SplashWindow.h"
#include "decks/CardHelp.h"
#include "decks/ui/CardHelpWindow.h"
#include "decks/ui/DeckEditorWindow.h"
#include "decks/ui/SealedEditorWindow.h"
#include "decks/ui/SideBoardingWindow.h"
#include "field/FieldCommands.h"
#include "field/FieldPointer.h"
#include "field/FieldRenderer.h"
#include "field/ViewOptions.h"
#include "zones/Drops.h"
#include "log/GameLog.h"
#include "zones/DeckCommands.h"
#include "zones/NewGame.h"
#include "zones/PileOps.h"
#include "zones/ui/CountDialogs.h"
#include "zones/ui/CardDrag.h"
#include "zones/ui/PileViewer.h"
#include "net/Connections.h"
#include "net/NetTransport.h"
#include "net/Upkeep.h"
#include "net/ui/ConnectDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QDrag>
#include <QPainter>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

void Save(QWidget& widget, const QString& folder, const QString& name)
{
    // Layouts follow changed texts once events run, as they do on a screen.
    QApplication::processEvents();
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The main window answering its file dialog with a demo deck, so a game can be set up unattended.
class DemoWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    QString ChooseFileToOpen(const QString&) override { return QStringLiteral("knights.dec"); }
};

// The window with the places where a press drags a splitter tinted red: only the gaps between
// the controls.
void SaveSplitterGaps(QMainWindow& window, const QString& folder)
{
    QImage picture = window.grab().toImage();
    QWidget* area = window.centralWidget();
    const QPoint origin = area->mapTo(&window, QPoint(0, 0));
    for (int y = 0; y < area->height(); ++y)
        for (int x = 0; x < area->width(); ++x) {
            const QWidget* under = area->childAt(x, y);
            if (under && (under->objectName() == QStringLiteral("Image7") || under->objectName() == QStringLiteral("Image8")))
                picture.setPixelColor(origin + QPoint(x, y), Qt::red);
        }
    picture.save(QDir(folder).filePath(QStringLiteral("Form1-splitters.png")));
}

// A card dragged from the hand: the drag picture where the pointer holds it, then the card
// where the drop put it, at the same place.
void SaveDragFromHand(QMainWindow& window, Table& table, const QString& folder)
{
    QWidget* field = window.findChild<QWidget*>(QStringLiteral("Picture1"));
    const QPoint at(330, 150);
    StartListDrag(table, DragFromHand, 0);
    QDrag* drag = MakeCardDrag(window.findChild<QWidget*>(QStringLiteral("ListView1")), table);
    QImage picture = window.grab().toImage();
    const QPoint pointer = field->mapTo(&window, at);
    QPainter painter(&picture);
    painter.setOpacity(0.7);
    painter.drawPixmap(pointer - drag->hotSpot(), drag->pixmap());
    painter.setOpacity(1);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(pointer + QPoint(-6, 0), pointer + QPoint(6, 0));
    painter.drawLine(pointer + QPoint(0, -6), pointer + QPoint(0, 6));
    painter.end();
    picture.save(QDir(folder).filePath(QStringLiteral("drag-from-hand.png")));
    delete drag;
    DropOnField(table, at, false, false);
    Save(window, folder, QStringLiteral("drag-from-hand-dropped"));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setFont(ProportionalGothicFont(9));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    Table table;
    table.ProgramFolder = ResolveProgramFolder();
    DemoWindow window(table);
    window.Load();
    window.show();
    Save(window, out, QStringLiteral("Form1"));

    // A game under way: a deck loaded, eight cards in hand, one discarded.
    table.View.Nickname = QStringLiteral("花子");
    NewGame(table);
    ShuffleDeck(table);
    DrawCards(table, 8);
    DiscardTop(table);
    Announce(table, QStringLiteral("発言「よろしくお願いします」"));
    Save(window, out, QStringLiteral("Form1-game"));

    // A dozen cards on the field, of every kind and state.
    const auto place = [&table](int handIndex, QPointF at, bool faceDown, bool shift) {
        StartListDrag(table, DragFromHand, handIndex);
        DropOnField(table, at, faceDown, shift);
    };
    place(0, {20, 20}, false, false);
    AddDamage(table);
    AddDamage(table);
    DoubleSpirit(table);
    place(0, {60, 40}, false, true);
    place(0, {140, 20}, true, false);
    place(0, {200, 30}, false, false);
    CommentCard(table, QStringLiteral("病弱"));
    UseAbility(table, false);
    PutTokenOnField(table, GhostCard);
    table.Field[InsertSlot].X = 280;
    table.Field[InsertSlot].Y = 40;
    PutTokenOnField(table, MonsterCard);
    table.Field[InsertSlot].X = 330;
    table.Field[InsertSlot].Y = 60;
    StartPileDrag(table, DragFromDeck, false);
    DropOnField(table, {400, 30}, false, false);
    StartPileDrag(table, DragFromDeck, true);
    DropOnField(table, {440, 50}, false, false);
    ExhaustCard(table);
    // The other player's cards and its field area.
    for (int i = 0; i < 4; ++i) {
        FieldCard& other = table.Field[InsertSlot];
        CompactField(table.Field);
        other = FieldCard{};
        other.InUse = true;
        other.Side = 1;
        other.FieldNo = std::int16_t(i);
        other.CardNo = std::int16_t(i == 3 ? UnknownFaceDown : 60 + i * 20);
        other.X = 40 + i * 70;
        other.Y = 220 + (i % 2) * 20;
        other.Comment = i == 1 ? QStringLiteral("消耗") : QString();
    }
    table.PeerFieldWidth = 520;
    table.PeerFieldHeight = 330;
    RepaintField(table);
    Save(window, out, QStringLiteral("Form1-field"));
    table.FieldPicture.save(QDir(out).filePath(QStringLiteral("field-full.png")));
    table.FieldPicture.copy(0, 0, 520, 200).scaled(1040, 400).save(QDir(out).filePath(QStringLiteral("field-zoom.png")));
    SwitchSmallCards(table);
    table.FieldPicture.save(QDir(out).filePath(QStringLiteral("field-small.png")));
    table.FieldPicture.copy(0, 0, 360, 180).scaled(1080, 540).save(QDir(out).filePath(QStringLiteral("field-small-zoom.png")));
    Save(window, out, QStringLiteral("Form1-small"));
    SwitchSmallCards(table);

    SaveSplitterGaps(window, out);
    SaveDragFromHand(window, table, out);

    window.resize(window.minimumSize());
    QApplication::processEvents();
    Save(window, out, QStringLiteral("Form1-minimum"));
    window.resize(1400, 900);
    QApplication::processEvents();
    Save(window, out, QStringLiteral("Form1-large"));

    PileViewer* deck = window.Viewer(PileView::Deck);
    deck->show();
    Save(*deck, out, QStringLiteral("Form3"));
    PileViewer* trash = window.Viewer(PileView::Trash);
    trash->show();
    Save(*trash, out, QStringLiteral("Form2"));

    ShowCardHelp(table, table.Zones.HandPile[0]);
    CardHelpWindow* help = window.CardHelp();
    help->show();
    Save(*help, out, QStringLiteral("Form4"));
    ShowCardHelp(table, 12);
    Save(*help, out, QStringLiteral("Form4-012"));

    // The deck editor with a demo deck opened and the card list filtered.
    auto* editor = new DeckEditorWindow(table, &window); // deletes itself when closed
    editor->show();
    editor->findChild<QToolButton*>(QStringLiteral("Image3"))->click();
    editor->findChild<QRadioButton*>(QStringLiteral("Option1_1"))->click();
    editor->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("騎"));
    QApplication::processEvents();
    Save(*editor, out, QStringLiteral("Form8"));
    editor->close();

    // The sealed-deck editor after a starter and two boosters, with a deck of 40 built.
    auto* sealed = new SealedEditorWindow(table, &window); // deletes itself when closed
    sealed->show();
    auto* products = sealed->findChild<QListWidget*>(QStringLiteral("List0"));
    auto* buy = sealed->findChild<QPushButton*>(QStringLiteral("Command5"));
    for (int product : {0, 1, 1}) {
        products->setCurrentRow(product);
        buy->click();
    }
    auto* pool = sealed->findChild<QListWidget*>(QStringLiteral("List1"));
    auto* intoDeck = sealed->findChild<QPushButton*>(QStringLiteral("Command1"));
    for (int copy = 0; copy < 40; ++copy) {
        pool->setCurrentRow(copy % 3 == 0 ? 0 : pool->count() / 3);
        intoDeck->click();
    }
    QApplication::processEvents();
    Save(*sealed, out, QStringLiteral("Form11"));
    sealed->close();

    auto* sideBoarding = new SideBoardingWindow(table, &window); // deletes itself when closed
    sideBoarding->show();
    QApplication::processEvents();
    Save(*sideBoarding, out, QStringLiteral("Form14"));
    sideBoarding->close();

    CountDialog count(table, CountDialog::ShuffleTop, &window);
    count.show();
    Save(count, out, QStringLiteral("Form13"));
    table.DarwMax = 5;
    ReorderDialog reorder(table, &window);
    reorder.show();
    Save(reorder, out, QStringLiteral("Form6"));

    for (QAction* top : window.menuBar()->actions()) {
        QMenu* menu = top->menu();
        menu->popup(QPoint(0, 0));
        Save(*menu, out, QStringLiteral("menu-") + menu->objectName());
        menu->hide();
    }
    // The card names of the cards on the field, made as the menu opens.
    QMenu* cardNames = window.Menus().Menu(QStringLiteral("menuC"));
    cardNames->popup(QPoint(0, 0));
    Save(*cardNames, out, QStringLiteral("menu-menuC"));
    cardNames->hide();

    // The next dialog that comes up, saved and closed unanswered.
    const auto grabNextDialog = [&out](const QString& name) {
        QTimer::singleShot(0, [&out, name] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                Save(*box, out, name);
                box->close();
            }
        });
    };
    // A message of the table, wide enough for its caption.
    grabNextDialog(QStringLiteral("message"));
    window.ShowMessage(QStringLiteral("保存しました"));
    // The question of the web page's port.
    grabNextDialog(QStringLiteral("web-port"));
    window.Menus().Item(QStringLiteral("menuWEB"))->trigger();

    SplashWindow splash;
    splash.show();
    Save(splash, out, QStringLiteral("frmSplash"));

    AboutBox about(window, &window);
    about.show();
    Save(about, out, QStringLiteral("frmAbout"));

    ConnectDialog connectDialog(table, &window);
    connectDialog.show();
    Save(connectDialog, out, QStringLiteral("Form7"));
    connectDialog.hide();

    // A second program joins this one as the host's opponent over loopback.
    const auto settle = [](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    table.View.Nickname = QStringLiteral("花子");
    OpenSession(table, QString(), 0, ModeHost);
    const int port = Sockets(table).GamePort();
    Table guest;
    guest.ProgramFolder = table.ProgramFolder;
    guest.CommandLine = QStringLiteral("/C:127.0.0.1*%1+太郎").arg(port);
    DemoWindow guestWindow(guest);
    guestWindow.Load();
    guestWindow.show();
    settle(500);
    NewGame(guest);
    DrawCards(guest, 5);
    StartListDrag(guest, DragFromHand, 0);
    DropOnField(guest, {300, 220}, false, false);
    PutTokenOnField(guest, GhostCard);
    ExhaustCard(guest);
    settle(500);
    UpkeepTick(table);
    settle(300);
    Save(window, out, QStringLiteral("net-host"));
    Save(guestWindow, out, QStringLiteral("net-player"));

    // The host's recording of that game, at its end, and a long game half-way through its marks.
    QFile recorded(table.Net.Recorder ? table.Net.Recorder->FilePath() : QString());
    if (recorded.open(QIODevice::ReadOnly)) {
        ReplayWindow live(table, ParseRecording(recorded.readAll()), QFileInfo(recorded.fileName()).fileName(), nullptr);
        live.show();
        live.SeekTo(live.Shown().Lines().Length());
        Save(live, out, QStringLiteral("replay-live"));
    }
    // A long game as it opens, still preparing its marks, and half-way through its marks.
    ReplayWindow replay(table, ParseRecording(RecordedGameWriter(DemoGameCards).Write(600000)),
                        QStringLiteral("261213-201530.ovr"), nullptr);
    replay.show();
    settle(300);
    Save(replay, out, QStringLiteral("replay-preparing"));
    while (!replay.Ready())
        settle(100);
    replay.SeekTo(replay.Marks().value(replay.Marks().size() * 2 / 5).Ms);
    Save(replay, out, QStringLiteral("replay"));
    return 0;
}
