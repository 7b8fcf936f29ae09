// The deck tools of the command line, run as the real executable in a program folder of its own.
#include "support/FullDisk.h"
#include "support/TestFiles.h"
#include "zones/SealedDeckFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Three cards; the third has characters whose glyphs the fonts share with look-alikes (用 with
// the radical ⽤, 士 with ⼠, 長 with ⻑, ・ with the hyphenation point ‧).
const QString kCards = QStringLiteral(
    "版9\r\n"
    "1C1\r\nリュウ/モエルリュウ\r\n1\r\n２\r\n竜族\r\n３２１２１\r\n登場時\r\n1\r\n"
    "2C2\r\nコケン/フルキコケン\r\n1\r\n１\r\n人間\r\n１１１１１\r\n装備\r\n1\r\n"
    "3C3\r\n団長/騎士団長・用心棒\r\n1\r\n３\r\n人間\r\n２２２２２\r\n護衛\r\n1\r\n");

// One run of the program: its exit status and what it wrote to standard error.
struct Finished {
    // The value stays -1 when the run timed out or did not exit normally, so it never matches the
    // 0, 1 or 2 the tests expect.
    int status = -1;
    QString errors;
};

Finished Ovw32(const TestFolder& folder, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OVW32_HOME"), folder.Path());
    // With DISPLAY and QT_QPA_PLATFORM removed, the deck tools have to work with no display and no
    // platform named.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.Path());
    program.start(QStringLiteral(OVW32_EXECUTABLE), arguments);
    // A run still going after 60 s returns the default Finished, with status -1 and no errors.
    if (!program.waitForFinished(60000))
        return {};
    // A crash counts as -1 whatever exit code it left. Standard error is decoded with the local
    // 8-bit encoding.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardError())};
}

// Returns an empty string when the tool is not on PATH; the PDF tests use that to skip.
QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Runs an external tool, waits up to 30 s and returns its standard output as UTF-8. The exit
// status is not checked, so a tool that failed gives empty or partial text, and the expectations
// that follow fail.
QString Output(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets a fresh folder holding the three-card list as card.txt and the SHEET.jpg form
// copied from the demo folder.
struct DeckBatch : ::testing::Test {
    TestFolder folder;
    DeckBatch()
    {
        folder.Write(QStringLiteral("card.txt"), kCards);
        QFile::copy(QStringLiteral(OVW32_DEMO_FOLDER "/SHEET.jpg"), folder.FilePath(QStringLiteral("SHEET.jpg")));
    }
    // Writes a deck of "card,count" lines: card 1 and card 2 in the deck, card 2 again in the side
    // board, with "0,0" closing each list.
    void Deck(const QString& name, int dragons, int swords, int side)
    {
        folder.Write(name, QStringLiteral("版1\r\nVER2\r\n01242\r\n1,%1\r\n2,%2\r\n0,0\r\n2,%3\r\n0,0\r\n").arg(dragons).arg(swords).arg(side));
    }
};

} // namespace

TEST_F(DeckBatch, WritesTheEditorsTextExport)
{
    // Deck 3, 1, 2 gives リュウ 3 and コケン 1 in the deck and コケン 2 in the side board, which is the
    // text expected below.
    Deck(QStringLiteral("d.dec"), 3, 1, 2);
    const Finished run = Ovw32(folder, {QStringLiteral("--deck-text"), folder.FilePath(QStringLiteral("d.dec")),
                                   folder.FilePath(QStringLiteral("d.txt"))});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    // The expected text is encoded with Cp932 before the compare, so the export must be written in
    // that code page with CRLF line ends.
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
    // Here 4 + 55 = 59 cards, one short of 60, which brings the warning; the 11 side cards only
    // matter with --with-side.
    Deck(QStringLiteral("d.dec"), 4, 55, 11);
    const QString pdf = folder.FilePath(QStringLiteral("d.pdf"));
    Finished run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("d.dec")), pdf});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    // A short deck is printed with a warning that states it and asks nothing.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("デッキ枚数が６０枚未満です（59枚）"))) << run.errors.toStdString();
    // The warning has no full-width question mark, so it asks nothing.
    EXPECT_FALSE(run.errors.contains(u'？')) << run.errors.toStdString();
    // For pdfinfo, 595 x 842 pts is an A4 page in portrait.
    EXPECT_TRUE(Output(Tool("pdfinfo"), {pdf}).contains(QStringLiteral("595 x 842 pts (A4)")));
    const QString text = Output(Tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Ｄｅｃｋ")));
    // The dragon's full name is printed only on its first row.
    EXPECT_EQ(text.count(QStringLiteral("モエルリュウ")), 1);
    // The right column's first row names its card again; no side board without asking.
    EXPECT_EQ(text.count(QStringLiteral("フルキコケン")), 2);
    // Later rows repeat a card as 〃: 4 dragons give 3 marks, and 55 swords named on two rows give
    // 53.
    EXPECT_EQ(text.count(u'〃'), 3 + 53);

    // With the side board, eleven side cards are refused and nothing is written.
    QFile::remove(pdf);
    run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("d.dec")), pdf, QStringLiteral("--with-side")});
    // A deck that is refused exits with 1; wrong use (tested last in the next test) exits with 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("サイドボード枚数が１０枚を越えてます。印字できません")));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DeckBatch, RefusesMoreThanSixtyCardsAndWrongUse)
{
    // Here 30 + 31 = 61 cards, one over the 60 a sheet holds.
    Deck(QStringLiteral("big.dec"), 30, 31, 0);
    const QString pdf = folder.FilePath(QStringLiteral("big.pdf"));
    Finished run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("big.dec")), pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("デッキ枚数が６０枚を越えてます。印字できません")));
    EXPECT_FALSE(QFile::exists(pdf));
    // A deck file that does not exist also fails with status 1.
    run = Ovw32(folder, {QStringLiteral("--deck-text"), folder.FilePath(QStringLiteral("none.dec")), pdf});
    EXPECT_EQ(run.status, 1);
    // Without its form there is no sheet.
    Deck(QStringLiteral("small.dec"), 1, 1, 0);
    // The two-card deck is valid; only the missing form makes the sheet fail.
    QFile::remove(folder.FilePath(QStringLiteral("SHEET.jpg")));
    run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("small.dec")), pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    // No output path is wrong use: status 2, kept apart from 1, which means the input was refused.
    EXPECT_EQ(Ovw32(folder, {QStringLiteral("--deck-sheet"), QStringLiteral("a")}).status, 2);
}

TEST_F(DeckBatch, ThePdfsTextGivesBackTheCharactersPrinted)
{
    if (Tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Deck: card 3 twice and card 1 once; side board: card 3 once, so the third card's full name
    // is printed in both lists.
    folder.Write(QStringLiteral("d.dec"), QStringLiteral("版1\r\nVER2\r\n00\r\n3,2\r\n1,1\r\n0,0\r\n3,1\r\n0,0\r\n"));
    const QString pdf = folder.FilePath(QStringLiteral("d.pdf"));
    const Finished run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("d.dec")), pdf,
                                        QStringLiteral("--with-side")});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QString text = Output(Tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("騎士団長・用心棒")), 2) << text.toStdString();
    // The side board entry is expected as the name, then its count in parentheses, then a comma.
    EXPECT_TRUE(text.contains(QStringLiteral("騎士団長・用心棒(1),"))) << text.toStdString();
    // pdftotext must give back the characters that were printed, not the look-alike radical or
    // compatibility forms, and no tab.
    for (const char16_t lookAlike : {u'⽤', u'⼠', u'⻑', u'‧', u'\t'})
        EXPECT_FALSE(text.contains(QChar(lookAlike))) << text.toStdString();
}

TEST_F(DeckBatch, ReadsASealedDeckFileAsTheSealedEditorDoes)
{
    // Of the two card lists, the first becomes the deck (リュウ 3, 団長 1) and the second the pool (コケン
    // 7), which shows up in neither the export nor the sheet.
    const SealedDeckContent sealed{QStringLiteral("版S"), 46357.5, 1900, {{1, 3}, {3, 1}}, {{2, 7}}};
    // The file is stored in its scrambled form, so both tools have to read it back as the sealed
    // editor does.
    folder.WriteBytes(QStringLiteral("s.sdc"), ScrambleSealedText(SealedDeckPlainText(sealed), 5));
    Finished run = Ovw32(folder, {QStringLiteral("--deck-text"), folder.FilePath(QStringLiteral("s.sdc")),
                                  folder.FilePath(QStringLiteral("s.txt"))});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    // The sealed editor's export: its file's version, an empty line, the deck; the pool is not a side board.
    EXPECT_EQ(folder.Read(QStringLiteral("s.txt")),
              Cp932(QStringLiteral("版S\r\n\r\n リュウ　　　　　　　　3\r\n 団長　　　　　　　　　1\r\n\r\n")));

    if (Tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = folder.FilePath(QStringLiteral("s.pdf"));
    run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("s.sdc")), pdf});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QString text = Output(Tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("モエルリュウ")), 1);
    // Two 〃 marks: the dragon's second and third rows.
    EXPECT_EQ(text.count(u'〃'), 2);
    EXPECT_EQ(text.count(QStringLiteral("騎士団長・用心棒")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("フルキコケン")));
    // A sealed deck has no side board to print.
    QFile::remove(pdf);
    run = Ovw32(folder, {QStringLiteral("--deck-sheet"), folder.FilePath(QStringLiteral("s.sdc")), pdf, QStringLiteral("--with-side")});
    // --with-side on a sealed deck is refused with status 1 and some message.
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DeckBatch, RefusesWhatIsNoDeckNamingTheLine)
{
    struct Case {
        const char* what;
        QString name;
        QByteArray bytes;
        // The line the message names; 0 when the file has no deck record at all.
        int line;
    };
    const QByteArray head = Cp932(QStringLiteral("版1\r\nVER2\r\n00\r\n"));
    QByteArray garbage;
    // A fixed formula, so the garbage is the same on every run; each byte is from 0 to 250.
    for (int i = 0; i < 3000; ++i)
        garbage += char((i * 7919 + 13) % 251);
    // Only a line above 0 is looked for in the message; -1, like 0, skips that check.
    const Case cases[] = {
        {"empty", QStringLiteral("empty.dec"), QByteArray(), 0},
        {"NUL bytes", QStringLiteral("nul.dec"), QByteArray(64, '\0'), 0},
        {"binary garbage", QStringLiteral("garbage.dec"), garbage, -1},
        {"no record after the comment", QStringLiteral("short.dec"), head, 0},
        {"an unterminated quote", QStringLiteral("quote.dec"), head + "1,2\r\n\"3,1\r\n0,0\r\n0,0\r\n", 5},
        {"a count beyond 32 bits", QStringLiteral("huge.dec"), head + "1,2\r\n2,99999999999\r\n0,0\r\n0,0\r\n", 5},
        {"a count that is no number", QStringLiteral("word.dec"), head + "1,two\r\n0,0\r\n0,0\r\n", 4},
        {"a negative count", QStringLiteral("minus.dec"), head + "1,-2\r\n0,0\r\n0,0\r\n", 4},
        {"a card number that is no number", QStringLiteral("card.dec"), head + "1,1\r\nx,1\r\n0,0\r\n0,0\r\n", 5},
        {"an empty sealed file", QStringLiteral("empty.sdc"), QByteArray(), 0},
        {"a deck file named as a sealed one", QStringLiteral("deck.sdc"), head + "1,2\r\n0,0\r\n0,0\r\n", -1},
        {"garbage as a sealed file", QStringLiteral("garbage.sdc"), garbage, -1},
    };
    for (const Case& c : cases) {
        folder.WriteBytes(c.name, c.bytes);
        // Every bad file has to be refused by both tools.
        for (const QString& tool : {QStringLiteral("--deck-text"), QStringLiteral("--deck-sheet")}) {
            // The same output path is used for each run; after a refused run it must not exist.
            const QString out = folder.FilePath(QStringLiteral("out"));
            const Finished run = Ovw32(folder, {tool, folder.FilePath(c.name), out});
            EXPECT_EQ(run.status, 1) << c.what << " " << tool.toStdString();
            EXPECT_FALSE(run.errors.isEmpty()) << c.what;
            if (c.line > 0) {
                EXPECT_TRUE(run.errors.contains(QStringLiteral("%1行目").arg(c.line))) << c.what << ": " << run.errors.toStdString();
            }
            EXPECT_FALSE(QFile::exists(out)) << c.what << " " << tool.toStdString();
        }
    }
}

TEST_F(DeckBatch, AFullDiskKeepsTheOldFileAndFails)
{
    // A valid 40-card deck, so only the full disk can make the run fail.
    Deck(QStringLiteral("d.dec"), 20, 20, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OVW32_HOME"), folder.Path());
    environment.remove(QStringLiteral("DISPLAY"));
    for (const QString& tool : {QStringLiteral("--deck-text"), QStringLiteral("--deck-sheet")}) {
        // The output already holds a file. After the failed run the files must still equal this
        // map.
        const QMap<QString, QByteArray> old{{QStringLiteral("out"), QByteArray("the old file\n")}};
        const FullDiskRun run = RunOnFullDisk(QStringLiteral(OVW32_EXECUTABLE),
                                              {tool, folder.FilePath(QStringLiteral("d.dec")), QStringLiteral("{disk}/out")}, old,
                                              environment);
        // Skipping here ends the whole test at the first tool when no disk can be filled.
        if (!run.Ran)
            GTEST_SKIP() << "no way to fill a disk here";
        EXPECT_EQ(run.ExitCode, 1) << tool.toStdString() << run.Errors.toStdString();
        EXPECT_EQ(run.Files, old) << tool.toStdString();
        EXPECT_FALSE(run.Errors.isEmpty()) << tool.toStdString();
    }
}
