// Renders the program's windows offscreen into PNG files, so they can be looked at without a
// display: ovw32_grab <folder>. The program folder is OVW32_HOME, as for the program itself.
#include "app/Fonts.h"
#include "app/ProgramFolder.h"
#include "app/Table.h"
#include "app/ui/AboutBox.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"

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
    MainWindow window(table);
    window.Load();
    window.show();
    Save(window, out, QStringLiteral("Form1"));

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
