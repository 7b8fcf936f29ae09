// The deck tools of the command line, run as the real executable in a program folder of its own.
#include "support/TestFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Two cards with names of kana only, which the PDF text tools read back as written.
const QString kCards = QStringLiteral(
    "版9\r\n"
    "1C1\r\nリュウ/モエルリュウ\r\n1\r\n２\r\n竜族\r\n３２１２１\r\n登場時\r\n1\r\n"
    "2C2\r\nコケン/フルキコケン\r\n1\r\n１\r\n人間\r\n１１１１１\r\n装備\r\n1\r\n");

struct Finished {
    int status = -1;
    QString errors;
};

Finished Ovw32(const TestFolder& folder, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OVW32_HOME"), folder.Path());
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.Path());
    program.start(QStringLiteral(OVW32_EXECUTABLE), arguments);
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardError())};
}

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

QString Output(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct DeckBatch : ::testing::Test {
    TestFolder folder;
    DeckBatch()
    {
        folder.Write(QStringLiteral("card.txt"), kCards);
        QFile::copy(QStringLiteral(OVW32_DEMO_FOLDER "/SHEET.jpg"), folder.FilePath(QStringLiteral("SHEET.jpg")));
    }
    void Deck(const QString& name, int dragons, int swords, int side)
    {
        folder.Write(name, QStringLiteral("版1\r\nVER2\r\n01242\r\n1,%1\r\n2,%2\r\n0,0\r\n2,%3\r\n0,0\r\n").arg(dragons).arg(swords).arg(side));
    }
};

} // namespace

TEST_F(DeckBatch, WritesTheEditorsTextExport)
{
    Deck(QStringLiteral("d.dec"), 3, 1, 2);
    const Finished run = Ovw32(folder, {QStringLiteral("--deck-text"), folder.FilePath(QStringLiteral("d.dec")),
                                   folder.FilePath(QStringLiteral("d.txt"))});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("d.txt")),
              Cp932(QStringLiteral("版9\r\nB\r\n リュウ　　　　　　　　3\r\n コケン　　　　　　　　1\r\n\r\n\r\nサイドボード\r\n"
                                   " コケン　　　　　　　　2\r\n\r\n")));
    // Neither the settings nor the log are touched.
    EXPECT_FALSE(folder.Exists(QStringLiteral("ovtcg.ini")));
    EXPECT_FALSE(folder.Exists(QStringLiteral("log")));
}

TEST_F(DeckBatch, PrintsTheSheetIntoAnA4PortraitPdf)
{
    if (Tool("pdftotext").isEmpty() || Tool("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    Deck(QStringLiteral("d.dec"), 4, 55, 11);
    const QString pdf = folder.FilePath(QStringLiteral("d.pdf"));
    Finished run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("d.dec")), pdf});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("デッキ枚数が６０枚未満です。\nそれでも印刷しますか？")));
    EXPECT_TRUE(Output(Tool("pdfinfo"), {pdf}).contains(QStringLiteral("595 x 842 pts (A4)")));
    const QString text = Output(Tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Ｄｅｃｋ")));
    EXPECT_EQ(text.count(QStringLiteral("モエルリュウ")), 1);
    // The right column's first row names its card again; no side board without asking.
    EXPECT_EQ(text.count(QStringLiteral("フルキコケン")), 2);
    EXPECT_EQ(text.count(u'〃'), 3 + 53);

    // With the side board, eleven side cards are refused and nothing is written.
    QFile::remove(pdf);
    run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("d.dec")), pdf, QStringLiteral("--with-side")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("サイドボード枚数が１０枚を越えてます。印字できません")));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DeckBatch, RefusesMoreThanSixtyCardsAndWrongUse)
{
    Deck(QStringLiteral("big.dec"), 30, 31, 0);
    const QString pdf = folder.FilePath(QStringLiteral("big.pdf"));
    Finished run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("big.dec")), pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("デッキ枚数が６０枚を越えてます。印字できません")));
    EXPECT_FALSE(QFile::exists(pdf));
    run = Ovw32(folder, {QStringLiteral("--deck-text"), folder.FilePath(QStringLiteral("none.dec")), pdf});
    EXPECT_EQ(run.status, 1);
    // Without its form there is no sheet.
    Deck(QStringLiteral("small.dec"), 1, 1, 0);
    QFile::remove(folder.FilePath(QStringLiteral("SHEET.jpg")));
    run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("small.dec")), pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(Ovw32(folder, {QStringLiteral("--deck-sheet"), QStringLiteral("a")}).status, 2);
}
