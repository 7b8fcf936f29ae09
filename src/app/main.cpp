#include "app/CommandLine.h"
#include "app/Fonts.h"
#include "base/ProgramFolder.h"
#include "app/Table.h"
#include "app/ui/MainWindow.h"
#include "app/ui/DeckBatch.h"
#include "app/ui/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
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
    QStringList rest = app.arguments().mid(1);
    const bool sealedEditor = TakeSwitch(rest, SealedEditorSwitch);
    table.CommandLine = rest.join(u' ');
    MainWindow window(table);
    window.Load();
    window.show();
    if (sealedEditor)
        window.ShowSealedEditor();
    return app.exec();
}
