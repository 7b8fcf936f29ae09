#include "app/Fonts.h"
#include "base/ProgramFolder.h"
#include "app/Table.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtJapaneseTexts(app);
    app.setFont(ProportionalGothicFont(9));
    Table table;
    table.ProgramFolder = ResolveProgramFolder();
    table.CommandLine = app.arguments().mid(1).join(u' ');
    MainWindow window(table);
    window.Load();
    window.show();
    return app.exec();
}
