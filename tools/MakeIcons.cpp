// Draws the program's icon for the desktop's icon theme, one PNG per size:
//     ovw32_make_icons OUT_DIR    (writes OUT_DIR/NxN/apps/org.ovw32.ovw32.png)
// Run by hand when the icon's design changes; the pictures are kept in data/desktop/icons.
#include "app/ui/AppIcons.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: ovw32_make_icons OUT_DIR\n", stderr);
        return 2;
    }
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(side);
        if (!QDir().mkpath(folder) || !ProgramIconPicture(side).save(folder + QStringLiteral("/org.ovw32.ovw32.png")))
            return 1;
    }
    return 0;
}
