/*
 * Picks one of four ways to run from the arguments: a relay server on a core application with no
 * GUI, a replay drawn offscreen, the deck batch tools offscreen, or the table window. Each path
 * without a window returns its own exit status, and wrong use of the relay or replay switches
 * returns 2. Only the window path sets up Japanese Qt texts, the font and the Table.
 */
#include "app/CommandLine.h"
#include "app/RelayServer.h"
#include "app/ReplayCommand.h"
#include "app/Fonts.h"
#include "base/ProgramFolder.h"
#include "app/Table.h"
#include "app/ui/MainWindow.h"
#include "app/ui/DeckBatch.h"
#include "app/ui/QtTranslations.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // The relay server has no screen at all: the core and the sockets only.
    if (const qsizetype relay = arguments.indexOf(RelaySwitch); relay >= 0) {
        QCoreApplication app(argc, argv);
        auto parsed = ParseRelayArguments(arguments.value(relay + 1));
        const auto webPort = ParseWebPort(arguments);
        if (!parsed || !webPort) {
            std::fputs("usage: ovw32 --relay PORT[+NICKNAME] [--web WEBPORT]\n", stderr);
            return 2;
        }
        parsed->WebPort = *webPort;
        return RunRelayServer(*parsed, ResolveProgramFolder());
    }
    // A recording's field and log are written without a display.
    if (arguments.contains(ReplaySwitch)) {
        // Set before the application object is made, because Qt picks its platform plugin when
        // that object is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        const auto parsed = ParseReplayArguments(app.arguments().mid(1));
        if (!parsed) {
            std::fputs(ReplayUsage, stderr);
            return 2;
        }
        return RunReplayCommand(*parsed, ResolveProgramFolder());
    }
    // The deck tools of the command line need no display.
    const bool batch = IsDeckBatch(arguments);
    if (batch)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (batch)
        return RunDeckBatch(app.arguments().mid(1), ResolveProgramFolder());
    InstallQtJapaneseTexts(app);
    app.setFont(ProportionalGothicFont(9));
    Table table;
    table.ProgramFolder = ResolveProgramFolder();
    // The sealed-editor switch and a deck file are taken from rest first. The table's command line
    // is whatever rest holds afterwards, joined by spaces.
    QStringList rest = app.arguments().mid(1);
    const bool sealedEditor = TakeSwitch(rest, SealedEditorSwitch);
    table.CommandLineDeckFile = TakeDeckFile(rest);
    table.CommandLine = rest.join(u' ');
    MainWindow window(table);
    window.Load();
    window.show();
    if (sealedEditor)
        window.ShowSealedEditor();
    return app.exec();
}
