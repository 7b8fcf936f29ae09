// A program that does nothing but write one of the table's files over and over, for the test
// that kills it while it writes: ovw32_file_writer settings|picture|deck|log <folder> [first].
// It prints "ready" once the file has its first content, and in log mode the number of each line
// once it has been written.
#include "app/Table.h"
#include "app/StartUp.h"
#include "base/TextFiles.h"
#include "field/ViewOptions.h"
#include "log/GameLog.h"
#include "support/FileWriterContents.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

void Ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString mode = QString::fromLatin1(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    Table table;
    table.ProgramFolder = folder;
    if (mode == QStringLiteral("log")) {
        table.View.WriteLog = true;
        QDir(folder).mkpath(QStringLiteral("log"));
        OpenLogFile(table);
        Ready();
        for (long line = std::atol(argv[3]);; ++line) {
            table.Log.File.WriteLine(QStringLiteral("行 %1 ").arg(line) + QString(line % 50, u'x'), table.Clock().date());
            std::printf("%ld\n", line);
            std::fflush(stdout);
        }
    }
    for (int round = 0;; ++round) {
        if (mode == QStringLiteral("settings")) {
            table.View.Nickname = WrittenName(round);
            SaveViewSettings(table);
        } else if (mode == QStringLiteral("picture")) {
            WriteFieldPicture(WrittenPicture(round), folder + QStringLiteral("/000.bmp"));
        } else {
            WriteFileWhole(folder + QStringLiteral("/deck.dec"), WrittenDeck(round));
        }
        if (round == 1)
            Ready();
    }
}
