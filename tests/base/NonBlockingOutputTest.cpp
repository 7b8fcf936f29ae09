// Standard output with a reader that takes nothing for a while: the writer never waits.
#include "base/NonBlockingOutput.h"

#include "support/NetHarness.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray Numbered(int n) { return QByteArray("line ") + QByteArray::number(n) + QByteArray(90, 'x') + '\n'; }

QByteArray Notice(qint64 dropped) { return "left out " + QByteArray::number(dropped) + '\n'; }

// Everything the far end can read now, without waiting.
QByteArray ReadNow(int descriptor)
{
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got <= 0)
            return bytes;
        bytes.append(chunk, got);
    }
}

} // namespace

TEST(NonBlockingOutput, KeepsWhatTheReaderCannotTakeUpToABoundAndCountsTheRest)
{
    constexpr int kLines = 20000;
    constexpr qsizetype kBound = 64 * 1024;
    const struct {
        const char* name;
        int domain; // 0: a pipe
    } readers[] = {{"pipe", 0}, {"stream socket", AF_UNIX}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        int ends[2];
        ASSERT_EQ(reader.domain == 0 ? ::pipe(ends) : ::socketpair(reader.domain, SOCK_STREAM, 0, ends), 0);
        const int readEnd = ends[0];
        const int writeEnd = ends[1];
        {
            NonBlockingOutput output(writeEnd, kBound, Notice);
            // The descriptor others may share is left as it was: a shell's terminal stays blocking.
            EXPECT_FALSE(::fcntl(writeEnd, F_GETFL) & O_NONBLOCK);
            // Two megabytes, more than the system and the bound hold together, to nobody reading.
            for (int n = 0; n < kLines; ++n)
                output.Write(Numbered(n));
            EXPECT_LE(output.Waiting(), kBound);
            EXPECT_GT(output.Waiting(), 0);

            ASSERT_EQ(::fcntl(readEnd, F_SETFL, O_NONBLOCK), 0);
            QByteArray read;
            ASSERT_TRUE(WaitUntil([&] {
                read += ReadNow(readEnd);
                return output.Waiting() == 0 && read.contains("left out");
            }));
            output.Write("after\n");
            read += ReadNow(readEnd);

            // The lines from the first on, whole and in order, then how many were left out, then
            // what came once the output flowed again.
            const QList<QByteArray> lines = read.split('\n');
            const qsizetype kept = lines.size() - 3;
            ASSERT_GT(kept, 0);
            for (qsizetype n = 0; n < kept; ++n)
                ASSERT_EQ(lines[n] + '\n', Numbered(int(n)));
            EXPECT_EQ(lines[kept], "left out " + QByteArray::number(kLines - kept));
            EXPECT_EQ(lines[kept + 1], "after");
            EXPECT_TRUE(lines[kept + 2].isEmpty());
        }
        ::close(readEnd);
        ::close(writeEnd);
    }
}
