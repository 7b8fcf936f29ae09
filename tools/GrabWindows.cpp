// Renders the program's windows offscreen into PNG files, so they can be looked at without a
// display: ovw32_grab <folder>. The program folder is OVW32_HOME, as for the program itself.
#include "app/Fonts.h"
#include "app/ProgramFolder.h"
#include "app/Table.h"
#include "app/ui/AboutBox.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"
#include "decks/CardHelp.h"
#include "decks/ui/CardHelpWindow.h"
#include "net/GameLog.h"
#include "zones/DeckCommands.h"
#include "zones/NewGame.h"
#include "zones/PileOps.h"
#include "zones/ui/CountDialogs.h"
#include "zones/ui/PileViewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {

void Save(QWidget& widget, const QString& folder, const QString& name)
{
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The main window answering its file dialog with a demo deck, so a game can be set up unattended.
class DemoWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    QString ChooseFileToOpen(const QString&) override { return QStringLiteral("knights.dec"); }
};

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

    SplashWindow splash;
    splash.show();
    Save(splash, out, QStringLiteral("frmSplash"));

    AboutBox about(window, &window);
    about.show();
    Save(about, out, QStringLiteral("frmAbout"));
    return 0;
}
