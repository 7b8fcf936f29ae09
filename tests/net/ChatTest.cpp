/*
 * Follows typed chat from the input box to the wire. Input is cut into remark lines, each of which
 * is announced and sent, while the whole input goes into a short history that up and down walk
 * through. Prepared remarks come from a code page 932 file and are read into non-empty items;
 * their count is capped, and arbitrary bytes never give an empty item. The send tests use a table
 * fixture whose recording UI and wire show what was announced and sent.
 */
#include "net/Chat.h"
#include "log/GameTexts.h"

#include "support/RecordingUi.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected wrapped text through RemarkText, so these cases never spell out the
// wrapping.
QString Remark(const char* words) { return RemarkText(QString::fromUtf8(words)); }

} // namespace

TEST(ChatRemarks, EveryLineFeedEndsOneRemark)
{
    struct Case {
        const char* input;
        QStringList remarks;
    };
    // A trailing line feed starts no extra remark, so "一行目\r\n二行目\r\n" gives two. Yet "\n" alone
    // gives one empty remark, the line before its feed.
    const Case cases[] = {
        {"", {}},
        {"よろしく", {Remark("よろしく")}},
        {"一行目\n二行目", {Remark("一行目"), Remark("二行目")}},
        {"一行目\n\n三行目", {Remark("一行目"), Remark(""), Remark("三行目")}},
        {"一行目\r\n二行目\r\n", {Remark("一行目"), Remark("二行目")}},
        {"\n", {Remark("")}},
        // A line is cut at its first carriage return; the rest after the last line feed is not.
        {"前\r後\n残り\r全部", {Remark("前"), Remark("残り\r全部")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatRemarks(QString::fromUtf8(c.input)), c.remarks) << c.input;
}

TEST(ChatHistory, UpAndDownWalkTheSentInputs)
{
    ChatHistory history;
    history.Push(QStringLiteral("最初"));
    history.Push(QStringLiteral("次"));
    EXPECT_EQ(history.Up(), QStringLiteral("次"));
    EXPECT_EQ(history.Up(), QStringLiteral("最初"));
    EXPECT_EQ(history.Down(), QStringLiteral("次"));
    // One step below the newest entry is the empty input line; one more gives nothing at all, and
    // the position stays at -1.
    EXPECT_EQ(history.Down(), QString());
    EXPECT_EQ(history.Down(), std::nullopt);
    EXPECT_EQ(history.Position(), -1);
}

TEST(ChatHistory, KeepsTheLastFiveAndStopsAtTheOldest)
{
    ChatHistory history;
    for (int i = 1; i <= 7; ++i)
        history.Push(QString::number(i));
    QStringList walked;
    // Up returns nothing once it is past the oldest kept entry, which ends the loop.
    while (auto entry = history.Up())
        walked.append(*entry);
    EXPECT_EQ(walked, (QStringList{"7", "6", "5", "4", "3"}));
    // Five entries were walked from newest to oldest, so the oldest kept sits at position 4.
    EXPECT_EQ(history.Position(), 4);
    // A send returns to the empty line below the newest entry.
    history.Push(QStringLiteral("8"));
    EXPECT_EQ(history.Up(), QStringLiteral("8"));
}

TEST(ReadUserRemarks, EveryNonEmptyItemInFileOrder)
{
    struct Case {
        const char* text;
        QStringList remarks;
    };
    // Commas split items unless they are quoted, blanks around an item are trimmed, and empty
    // lines and empty items are dropped.
    const Case cases[] = {
        {"よろしく\r\nありがとう\r\n", {"よろしく", "ありがとう"}},
        {"攻撃します,防御します\r\n", {"攻撃します", "防御します"}},
        {"\"攻撃します,防御します\"\r\n", {"攻撃します,防御します"}},
        {"一\r\n\r\n,,\r\n  二\r\n", {"一", "二"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadUserRemarks(QString::fromUtf8(c.text)), c.remarks) << c.text;
}

TEST(LoadUserRemarks, ReadsCodePage932AndSurvivesAnyFile)
{
    TestFolder folder;
    folder.Write(QStringLiteral("comment.ini"), QStringLiteral("～お先に～\r\n了解"));
    EXPECT_EQ(LoadUserRemarks(folder.FilePath(QStringLiteral("comment.ini"))),
              (QStringList{QStringLiteral("～お先に～"), QStringLiteral("了解")}));
    EXPECT_EQ(LoadUserRemarks(folder.FilePath(QStringLiteral("missing.ini"))), QStringList());

    // A MiB of bytes from a multiply-and-shift sequence, not valid text. Whatever decoding makes
    // of it, each remark that comes back must be non-empty.
    QByteArray binary;
    for (int i = 0; i < 1 << 20; ++i)
        binary.append(char((unsigned(i) * 7919u) >> 3));
    folder.WriteBytes(QStringLiteral("binary.com"), binary);
    for (const QString& remark : LoadUserRemarks(folder.FilePath(QStringLiteral("binary.com"))))
        ASSERT_FALSE(remark.isEmpty());

    // Ten more items than the cap: the list stops at MaxUserRemarks.
    folder.WriteBytes(QStringLiteral("many.com"), QByteArray("x,").repeated(MaxUserRemarks + 10));
    EXPECT_EQ(LoadUserRemarks(folder.FilePath(QStringLiteral("many.com"))).size(), MaxUserRemarks);
}

struct SendChatInputTest : ::testing::Test, TableFixture {
    ChatHistory history;
};

TEST_F(SendChatInputTest, AnnouncesEachLineInOrderAndRemembersTheWholeInput)
{
    // The empty middle line still becomes a remark, 発言「」, while the history keeps the input
    // unsplit, line breaks included.
    const QString input = QStringLiteral("よろしく\r\n\r\nお願いします");
    EXPECT_TRUE(SendChatInput(table, history, input));
    EXPECT_EQ(Announced(), (QStringList{QStringLiteral("発言「よろしく」"), QStringLiteral("発言「」"),
                                        QStringLiteral("発言「お願いします」")}));
    // The first remark reaches the host as a log line, followed by a status line.
    EXPECT_TRUE(wire.ToHost.startsWith(Cp932(QStringLiteral(" <太郎:発言「よろしく」\r\n>DATA, "))));
    EXPECT_EQ(history.Up(), input);
}

TEST_F(SendChatInputTest, AnEmptyInputSendsNothing)
{
    EXPECT_FALSE(SendChatInput(table, history, QString()));
    EXPECT_TRUE(ui.Shown.isEmpty());
    EXPECT_TRUE(wire.Writes.isEmpty());
    // An empty input adds no entry, so Up gives only an empty string.
    EXPECT_EQ(history.Up(), QString());
}
