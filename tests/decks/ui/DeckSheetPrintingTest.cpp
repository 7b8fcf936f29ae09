// The deck sheet on a printer that writes a PDF file, as the print dialog leaves it when a file is
// chosen.
#include "decks/ui/DeckSheetPrinting.h"

#include "app/CardRecord.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(DeckSheetPrinting, APdfFileIsWrittenWholeAndGivesBackTheCharactersPrinted)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TestFolder folder;
    QFile::copy(QStringLiteral(OVW32_DEMO_FOLDER "/SHEET.jpg"), folder.FilePath(QStringLiteral("SHEET.jpg")));
    CardTable cards;
    cards[1].NameHalf1 = QStringLiteral("団長");
    cards[1].FullName = QStringLiteral("騎士団長・用心棒");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.FilePath(QStringLiteral("sheet.pdf")));
    const QList<DeckRow> deck{{1, 2}};
    ASSERT_TRUE(PrintSheetOn(printer, folder.Path(), deck, &deck, cards));
    QProcess text;
    text.start(pdftotext, {printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(printed.count(QStringLiteral("騎士団長・用心棒")), 2) << printed.toStdString();

    // Without its form nothing is printed, and the file there stays as it was.
    folder.WriteBytes(QStringLiteral("sheet.pdf"), "the old file");
    QFile::remove(folder.FilePath(QStringLiteral("SHEET.jpg")));
    EXPECT_FALSE(PrintSheetOn(printer, folder.Path(), deck, nullptr, cards));
    EXPECT_EQ(folder.Read(QStringLiteral("sheet.pdf")), QByteArray("the old file"));
}
