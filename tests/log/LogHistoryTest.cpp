#include "log/LogHistory.h"

#include "base/CodePage932.h"

#include <gtest/gtest.h>

namespace {
QByteArray Wire(const QString& text) { return EncodeCp932(text); }
} // namespace

TEST(LogHistory, KeepsOnlyWhileASessionIsOpenAndFramesWhatItKept)
{
    LogHistory history;
    history.Add(QStringLiteral("before"));
    EXPECT_EQ(history.Framed(), QByteArray());
    history.Start();
    EXPECT_EQ(history.Framed(), QByteArray()) << "nothing to frame";
    history.Add(QStringLiteral("花子:回線を接続します"));
    // A line carrying a line feed is cut there, as the peers got it.
    history.Add(QStringLiteral("太郎:発言「a\nb」"));
    EXPECT_EQ(history.Framed(), Wire(QStringLiteral(" <――これまでの記録（2行）――\r\n <花子:回線を接続します\r\n"
                                                    " <太郎:発言「a\r\n <――ここまで――\r\n")));
    history.Stop();
    history.Add(QStringLiteral("after"));
    EXPECT_EQ(history.Lines(), 0);
    history.Start();
    EXPECT_EQ(history.Lines(), 0) << "a new session starts empty";
}

TEST(LogHistory, KeepsTheLastLinesUpToACountAndABudgetOfBytes)
{
    struct Case {
        const char* what;
        int lines;
        int length; // characters of each line after its number
        int kept;
    };
    // Each wire line: " <" + 5 digits + the characters + CR LF.
    const Case cases[] = {
        {"one short of the count", LogHistory::MostLines - 1, 10, LogHistory::MostLines - 1},
        {"the count", LogHistory::MostLines, 10, LogHistory::MostLines},
        {"one past the count", LogHistory::MostLines + 1, 10, LogHistory::MostLines},
        // 1000-byte lines: 1048 of them fit in a MiB.
        {"past the bytes", 1100, 991, 1048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogHistory history;
        history.Start();
        for (int n = 0; n < c.lines; ++n)
            history.Add(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) + QString(c.length, u'x'));
        EXPECT_EQ(history.Lines(), c.kept);
        EXPECT_LE(history.Bytes(), LogHistory::MostBytes);
        const QByteArray framed = history.Framed();
        const QByteArray head = Wire(QStringLiteral(" <――これまでの記録（%1行）――\r\n").arg(c.kept));
        EXPECT_TRUE(framed.startsWith(head));
        // The oldest lines went: the first kept is the one that many from the end.
        EXPECT_TRUE(framed.mid(head.size()).startsWith(" <" + QByteArray::number(c.lines - c.kept).rightJustified(5, '0')));
        EXPECT_TRUE(framed.contains(" <" + QByteArray::number(c.lines - 1).rightJustified(5, '0')));
    }
    // A line larger than the whole budget is not kept and pushes nothing out.
    LogHistory history;
    history.Start();
    history.Add(QStringLiteral("kept"));
    history.Add(QString(LogHistory::MostBytes, u'x'));
    EXPECT_EQ(history.Lines(), 1);
}
