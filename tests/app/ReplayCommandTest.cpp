// "ovw32 --replay": the real executable, without a display, writes a recording's field and log.

#include "app/ReplayCommand.h"
#include "base/CodePage932.h"
#include "log/GameRecording.h"
#include "support/FullDisk.h"
#include "support/StoredPictures.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A short game on the demo cards: 太郎 (prefix "2") against 花子. At 5 s the last card is not
// down yet. (A new card keeps what its slot held until a line sets it, so each sets its damage.)
const std::pair<qint64, const char16_t*> kGame[] = {
    {0, u">FDCLR"},
    {0, u">DATA, 0,0,0,640,480"},
    {500, u"2 <太郎:デッキファイルを読み込みました"},
    {1000, u"2>LASTF"},
    {1000, u"2>FLD,1024(1),VIEW,-1"},
    {1000, u"2>FLD,1024(1),NO,1"},
    {1000, u"2>FLD,1024(1),X,40"},
    {1000, u"2>FLD,1024(1),Y,300"},
    {1200, u"2>FLD,1024(2),VIEW,-1"},
    {1200, u"2>FLD,1024(2),NO,12"},
    {1200, u"2>FLD,1024(2),X,120"},
    {1200, u"2>FLD,1024(2),Y,300"},
    {1300, u"2>FLD,1024(2/-1),TEXT,消耗"},
    {1300, u"2>FLD,1024(2/-1),DMG,2"},
    {2000, u">FLD,1024(1),VIEW,-1"},
    {2000, u">FLD,1024(1),NO,58"},
    {2000, u">FLD,1024(1),X,40"},
    {2000, u">FLD,1024(1),Y,40"},
    {2000, u">FLD,1024(1),DMG,0"},
    {2200, u">FLD,1024(2),VIEW,-1"},
    {2200, u">FLD,1024(2),NO,9999"},
    {2200, u">FLD,1024(2),X,120"},
    {2200, u">FLD,1024(2),Y,40"},
    {2200, u">FLD,1024(2),DMG,0"},
    {3000, u" <花子:ダイスロール・・・ 5です"},
    {4000, u"2 <太郎:発言「アタック」"},
    {5000, u" <花子:発言「はい」"},
    {6000, u"2>FLD,1024(3),VIEW,-1"},
    {6000, u"2>FLD,1024(3),NO,61"},
    {6000, u"2>FLD,1024(3),X,200"},
    {6000, u"2>FLD,1024(3),Y,300"},
    {6000, u"2>FLD,1024(3),DMG,0"},
    {6500, u"2 <太郎:発言「エンド」"},
};

// Builds a whole recording in memory: one header line from the two given strings, then each kGame
// entry encoded as CP932 and written with its millisecond time, in table order.
QByteArray GameFile()
{
    QByteArray bytes = RecordingHeaderLine({QStringLiteral("0.9.96"), QStringLiteral("OVDEMO-1.00")});
    for (const auto& [ms, line] : kGame)
        bytes += RecordedLineBytes(ms, EncodeCp932(QStringView(line)));
    return bytes;
}

// How a replay run ended. Both fields keep their defaults (-1 and no text) when the process does
// not finish within 30 s, and exitCode is also -1 when it ends other than normally, such as by a
// signal.
struct Finished {
    int exitCode = -1;
    QString errors;
};

// The environment of a judge: no display, the demo folder as the program folder.
QProcessEnvironment JudgesEnvironment()
{
    // Starts from the test runner's own environment so that everything else it sets still reaches
    // the executable. Only the display variables and any forced Qt platform are removed, and
    // OVW32_HOME is pointed at the demo folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("OVW32_HOME"), QStringLiteral(OVW32_DEMO_FOLDER));
    return environment;
}

// Standard error is read only once the process has ended, so the returned text is all the
// executable wrote there. On a timeout nothing is read and the default Finished is returned.
Finished RunReplay(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(JudgesEnvironment());
    process.start(QStringLiteral(OVW32_EXECUTABLE), arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(ReplayCommand, ReadsItsArguments)
{
    // --at takes seconds with a fraction, so "12.5" becomes 12500 ms. --size takes WIDTHxHEIGHT.
    const auto parsed = ParseReplayArguments({QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--at"),
                                              QStringLiteral("12.5"), QStringLiteral("--field"), QStringLiteral("f.png"),
                                              QStringLiteral("--size"), QStringLiteral("640x480")});
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->File, QStringLiteral("a.ovr"));
    EXPECT_EQ(parsed->AtMs, 12500);
    EXPECT_EQ(parsed->FieldPicture, QStringLiteral("f.png"));
    // With no --log given, LogText stays empty.
    EXPECT_TRUE(parsed->LogText.isEmpty());
    EXPECT_EQ(parsed->FieldSize, QSize(640, 480));
    // Without --at, AtMs holds no value, which this test takes to mean the end of the recording.
    const auto atEnd = ParseReplayArguments({QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--log"), QStringLiteral("l.txt")});
    ASSERT_TRUE(atEnd);
    EXPECT_FALSE(atEnd->AtMs);

    // Each list must be refused: the first has neither --field nor --log, the second has --log
    // without a path, and the rest have a negative or non-numeric time, a zero or oversized width,
    // or an unknown option.
    const QStringList wrong[] = {
        {QStringLiteral("--replay"), QStringLiteral("a.ovr")},
        {QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--log")},
        {QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--log"), QStringLiteral("l"), QStringLiteral("--at"), QStringLiteral("-1")},
        {QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--log"), QStringLiteral("l"), QStringLiteral("--at"), QStringLiteral("nan")},
        {QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--log"), QStringLiteral("l"), QStringLiteral("--size"), QStringLiteral("0x5")},
        {QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--log"), QStringLiteral("l"), QStringLiteral("--size"), QStringLiteral("99999x5")},
        {QStringLiteral("--replay"), QStringLiteral("a.ovr"), QStringLiteral("--log"), QStringLiteral("l"), QStringLiteral("--colour"), QStringLiteral("red")},
    };
    for (const QStringList& arguments : wrong)
        EXPECT_FALSE(ParseReplayArguments(arguments)) << arguments.join(u' ').toStdString();
}

TEST(ReplayCommand, WritesTheFieldAndTheLogAtTheMomentWithoutADisplay)
{
    // At 5 s every line up to and including the 5000 ms remark counts. The third card (6000 ms)
    // and the 6500 ms remark do not, so the log holds exactly four remarks, each without its "2 <"
    // or " <" prefix.
    TestFolder folder;
    folder.WriteBytes(QStringLiteral("game.ovr"), GameFile());
    const Finished run = RunReplay({QStringLiteral("--replay"), folder.FilePath(QStringLiteral("game.ovr")), QStringLiteral("--at"),
                               QStringLiteral("5"), QStringLiteral("--field"), folder.FilePath(QStringLiteral("field.png")),
                               QStringLiteral("--log"), folder.FilePath(QStringLiteral("log.txt"))});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The executable reports skipped unreadable lines with this phrase (see the cut-off test). A
    // well-formed recording must give no such report.
    EXPECT_FALSE(run.errors.contains(QStringLiteral("飛ばしました"))) << run.errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(folder.Read(QStringLiteral("log.txt"))),
              QStringLiteral("太郎:デッキファイルを読み込みました\n花子:ダイスロール・・・ 5です\n太郎:発言「アタック」\n花子:発言「はい」\n"));
    const QImage field(folder.FilePath(QStringLiteral("field.png")));
    // No --size is given here, and the picture comes out 800x600. It is then compared with the
    // stored picture for this moment.
    ASSERT_EQ(field.size(), QSize(800, 600));
    const PictureComparison compared = CompareWithStored(field, QStringLiteral("replay-at-5s.png"));
    EXPECT_TRUE(compared.Problem.isEmpty()) << compared.Problem.toStdString();
}

// A recording of any size opens: the server's record of a long or flooded game is far beyond
// 64 MB, and the process takes little more memory than the file itself.
TEST(ReplayCommand, OpensARecordingLargerThanSixtyFourMegabytes)
{
    TestFolder folder;
    QFile file(folder.FilePath(QStringLiteral("long.ovr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header comes first, then card 1 is placed once at 0 ms. This way every later X line in
    // the flood moves a card that already exists.
    file.write(RecordingHeaderLine({QStringLiteral("0.9.96"), QStringLiteral("OVDEMO-1.00")}));
    file.write(RecordedLineBytes(0, ">FLD,1024(1),VIEW,-1") + RecordedLineBytes(0, ">FLD,1024(1),NO,12"));
    QByteArray block;
    // One block is 10000 lines, with X cycling through 0..699 and padding that makes each line
    // longer.
    for (int i = 0; i < 10000; ++i)
        block += RecordedLineBytes(1000, QByteArray(">FLD,1024(1),X,") + QByteArray::number(i % 700) + ",padding for a longer line");
    qint64 written = 0;
    // Whole blocks are written until more than 70 MiB (73,400,320 bytes) are on disk, which is
    // past the 64 MB the test name refers to.
    while (written <= qint64(70) << 20)
        written += file.write(block);
    // A last move at 2000 ms follows the flood, so the replay has to read through the whole file
    // to reach the end.
    file.write(RecordedLineBytes(2000, ">FLD,1024(1),X,345"));
    file.close();
    const Finished run = RunReplay({QStringLiteral("--replay"), file.fileName(), QStringLiteral("--log"), folder.FilePath(QStringLiteral("log.txt"))});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
#ifndef OVW32_SANITIZED
    struct rusage used {};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &used), 0);
    // ru_maxrss is in KiB on Linux, so it is shifted left by 10 to get bytes. RUSAGE_CHILDREN
    // gives the largest peak among the children waited for so far. The bound is the file's size
    // plus 100 MiB.
    EXPECT_LT(qint64(used.ru_maxrss) << 10, written + (qint64(100) << 20)) << "peak resident KiB " << used.ru_maxrss;
#endif
}

TEST(ReplayCommand, OpensACutOffRecordingAndRefusesWhatItCannotDo)
{
    TestFolder folder;
    QByteArray cut = GameFile();
    // One line that is not a recorded line is put just before the 3000 ms entry.
    cut.insert(cut.indexOf("3000\t"), "not a recorded line\r\n");
    // Chopping 4 bytes removes the final CRLF and the two-byte CP932 closing bracket, so the 6500
    // ms remark is cut short. Together with the inserted line, that makes the two skipped lines
    // reported below, and the log then ends at the 5000 ms remark.
    cut.chop(4);
    folder.WriteBytes(QStringLiteral("cut.ovr"), cut);
    const QString log = folder.FilePath(QStringLiteral("log.txt"));
    const Finished run = RunReplay({QStringLiteral("--replay"), folder.FilePath(QStringLiteral("cut.ovr")), QStringLiteral("--log"), log});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("読めない行を2行飛ばしました"))) << run.errors.toStdString();
    EXPECT_TRUE(QString::fromUtf8(folder.Read(QStringLiteral("log.txt"))).endsWith(QStringLiteral("花子:発言「はい」\n")));

    // A missing recording and a log path in a folder that does not exist both give exit code 1.
    // Leaving out every output option gives 2.
    EXPECT_EQ(RunReplay({QStringLiteral("--replay"), folder.FilePath(QStringLiteral("none.ovr")), QStringLiteral("--log"), log}).exitCode, 1);
    EXPECT_EQ(RunReplay({QStringLiteral("--replay"), folder.FilePath(QStringLiteral("cut.ovr")), QStringLiteral("--log"),
                         folder.FilePath(QStringLiteral("no/such/folder/log.txt"))}).exitCode, 1);
    EXPECT_EQ(RunReplay({QStringLiteral("--replay"), folder.FilePath(QStringLiteral("cut.ovr"))}).exitCode, 2);
}

TEST(ReplayCommand, RefusesAFileThatIsNoRecording)
{
    TestFolder folder;
    QByteArray garbage;
    // A fixed sequence of 3000 bytes, each below 251. It is the same on every run, so any failure
    // repeats.
    for (int i = 0; i < 3000; ++i)
        garbage += char((i * 7919 + 13) % 251);
    QByteArray crOnly = GameFile();
    // Once every CRLF is replaced by a lone CR, the file holds no CRLF-ended line at all.
    crOnly.replace("\r\n", "\r");
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"binary garbage", garbage},
        {"NUL bytes", QByteArray(4096, '\0')},
        {"CR-only line ends", crOnly},
        {"text of another kind", QByteArray("version 1\r\nnot\ta recorded line\r\n")},
    };
    const QString log = folder.FilePath(QStringLiteral("log.txt"));
    for (const auto& [what, bytes] : cases) {
        folder.WriteBytes(QStringLiteral("x.ovr"), bytes);
        const Finished run = RunReplay({QStringLiteral("--replay"), folder.FilePath(QStringLiteral("x.ovr")), QStringLiteral("--log"), log});
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("リプレイファイルではありません"))) << what << ": " << run.errors.toStdString();
        // A refused file must leave no log behind. Because of this, the check holds for each case
        // without cleaning up between cases.
        EXPECT_FALSE(QFile::exists(log)) << what;
    }
    // A header alone is a recording of a session without lines; one recorded line without the
    // header is a recording whose header was lost.
    for (const QByteArray& bytes : {RecordingHeaderLine({QStringLiteral("0.9.96"), QStringLiteral("OVDEMO-1.00")}),
                                    garbage.left(40).replace('\n', ' ') + "\r\n" + RecordedLineBytes(0, "2 <a:b")}) {
        folder.WriteBytes(QStringLiteral("x.ovr"), bytes);
        EXPECT_EQ(RunReplay({QStringLiteral("--replay"), folder.FilePath(QStringLiteral("x.ovr")), QStringLiteral("--log"), log}).exitCode, 0);
        QFile::remove(log);
    }
}

TEST(ReplayCommand, AFullDiskKeepsTheOldFilesAndFails)
{
    TestFolder folder;
    folder.WriteBytes(QStringLiteral("game.ovr"), GameFile());
    // Both output kinds are tried in turn, each against a disk that already holds an old "out"
    // file.
    for (const QString& output : {QStringLiteral("--field"), QStringLiteral("--log")}) {
        const QMap<QString, QByteArray> old{{QStringLiteral("out"), QByteArray("the old file\n")}};
        const FullDiskRun run = RunOnFullDisk(QStringLiteral(OVW32_EXECUTABLE),
                                              {QStringLiteral("--replay"), folder.FilePath(QStringLiteral("game.ovr")), output,
                                               QStringLiteral("{disk}/out")},
                                              old, JudgesEnvironment());
        // When RunOnFullDisk could not run at all here, the test is skipped rather than failed.
        if (!run.Ran)
            GTEST_SKIP() << "no way to fill a disk here";
        EXPECT_EQ(run.ExitCode, 1) << output.toStdString() << run.Errors.toStdString();
        // The files on the full disk afterwards must equal the old map exactly: "out" keeps its
        // old bytes and no other file is left behind.
        EXPECT_EQ(run.Files, old) << output.toStdString();
    }
}
