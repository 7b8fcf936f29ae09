// The files the table rewrites survive the program being killed while it writes them, and the
// day's log keeps what it was given.
#include "app/ViewSettings.h"
#include "base/CodePage932.h"
#include "field/ViewOptions.h"
#include "support/FileWriterContents.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each mode is killed 30 times; the count has to be high enough for both contents to turn up, as
// the checks after the loop require.
constexpr int kKills = 30;

// Starts the writer and waits until it has written the file at least twice.
bool StartWriter(QProcess& writer, const QStringList& arguments)
{
    writer.start(QStringLiteral(OVW32_FILE_WRITER), arguments);
    if (!writer.waitForStarted(10000))
        return false;
    // Waits until a whole line has arrived, up to 10 s for each read.
    while (!writer.canReadLine())
        if (!writer.waitForReadyRead(10000))
            return false;
    // Only a first line that begins with "ready" counts as started.
    return writer.readLine().startsWith("ready");
}

void KillAfterAWhile(QProcess& writer, QRandomGenerator& random)
{
    // A random pause of 1 to 40 ms, so each kill lands at a different point of the writing.
    QThread::usleep(random.bounded(1000, 40000));
    writer.kill();
    writer.waitForFinished(10000);
}

// The settings file expected in a round: default view settings with the round's nickname.
QByteArray SettingsBytes(int round)
{
    ViewSettings view;
    view.Nickname = WrittenName(round);
    return ViewSettingsFile(view);
}

// The round's picture, saved as BMP bytes in memory.
QByteArray PictureBytes(int round)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WrittenPicture(round).save(&buffer, "BMP");
    return bytes;
}

} // namespace

TEST(FilesUnderFaults, ARewrittenFileIsAlwaysTheOldOrTheNewOne)
{
    // A fixed seed gives the same pauses on every run.
    QRandomGenerator random(4747);
    const struct {
        const char* mode;
        const char* file;
        std::function<QByteArray(int)> written;
    } cases[] = {{"settings", "ovtcg.ini", SettingsBytes}, {"picture", "000.bmp", PictureBytes}, {"deck", "deck.dec", WrittenDeck}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TestFolder folder;
        const QByteArray even = c.written(0);
        const QByteArray odd = c.written(1);
        // The two contents have to differ for the checks below to tell them apart.
        ASSERT_NE(even.size(), odd.size());
        int evens = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess writer;
            ASSERT_TRUE(StartWriter(writer, {QString::fromLatin1(c.mode), folder.Path()}));
            KillAfterAWhile(writer, random);
            const QByteArray bytes = folder.Read(QString::fromLatin1(c.file));
            // A file that is neither whole version means it was torn by the kill.
            ASSERT_TRUE(bytes == even || bytes == odd) << "kill " << kill << ": " << bytes.size() << " bytes";
            evens += bytes == even ? 1 : 0;
        }
        // The kills came at different moments of the loop.
        EXPECT_GT(evens, 0);
        EXPECT_LT(evens, kKills);
    }
}

TEST(FilesUnderFaults, TheLogKeepsEveryLineWrittenBeforeAKillAndGoesOnAfterIt)
{
    QRandomGenerator random(4711);
    TestFolder folder;
    // The first line number the next writer is given; it carries over the kills, so the numbering
    // goes on in the same log.
    long next = 1;
    for (int kill = 0; kill < 10; ++kill) {
        QProcess writer;
        ASSERT_TRUE(StartWriter(writer, {QStringLiteral("log"), folder.Path(), QString::number(next)}));
        KillAfterAWhile(writer, random);
        // The last line the writer reported as written.
        long reported = next - 1;
        // The writer prints the number of each line it has written, one to a line; the last
        // non-empty one is kept.
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                reported = line.toLong();

        // Every line so far, in order, each once and whole; perhaps one more than reported.
        QStringList dir = QDir(folder.FilePath(QStringLiteral("log"))).entryList(QDir::Files);
        // Every run appended to the same single log file.
        ASSERT_EQ(dir.size(), 1);
        const QString text = DecodeCp932(folder.Read(QStringLiteral("log/") + dir[0]));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // Text that ends in CRLF splits into an empty last element; anything else is a line cut
        // short.
        ASSERT_TRUE(lines.last().isEmpty()) << "a line cut short: " << lines.last().toStdString();
        const long written = long(lines.size()) - 1;
        ASSERT_GE(written, reported);
        // A line may be written but not yet reported when the kill comes.
        ASSERT_LE(written, reported + 1);
        for (long n = 1; n <= written; ++n)
            ASSERT_EQ(lines[n - 1], QStringLiteral("行 %1 ").arg(n) + QString(n % 50, u'x')) << n;
        next = written + 1;
    }
    // Over ten kills, more than 99 lines were written in all.
    EXPECT_GT(next, 100);
}
