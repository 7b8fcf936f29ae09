/*
 * Tests the twelve-line view settings file. ViewSettingsFile writes it in CP932 with CRLF line
 * ends, and ReadViewSettings reads the decoded text back into a ViewSettings, applying items in
 * order until one cannot be read.
 */
#include "app/ViewSettings.h"

#include "base/CodePage932.h"

#include <gtest/gtest.h>

TEST(ViewSettingsFile, WritesTheTwelveItems)
{
    EXPECT_EQ(ViewSettingsFile(ViewSettings{}),
              QByteArray("\"\"\r\n11280\r\n7965\r\n225\r\n57\r\nFalse\r\nFalse\r\n1695\r\n630\r\nTrue\r\nFalse\r\n1\r\n"));
    ViewSettings changed;
    changed.Nickname = QStringLiteral("花子");
    changed.HandListWidth = 240.5;
    changed.SmallCards = true;
    changed.Grid = true;
    changed.WriteLog = false;
    changed.CardHelpListShown = 0;
    // Against the default file, item 4 becomes 240.5, item 6 True (SmallCards), item 10 False
    // (WriteLog), item 11 True (Grid) and item 12 0; the nickname stays between quotes.
    EXPECT_EQ(ViewSettingsFile(changed),
              QByteArray("\"\x89\xd4\x8e\x71\"\r\n11280\r\n7965\r\n240.5\r\n57\r\nTrue\r\nFalse\r\n1695\r\n630\r\nFalse\r\nTrue\r\n0\r\n"));
}

TEST(ReadViewSettings, ReadsBackWhatWasWritten)
{
    ViewSettings written;
    written.Nickname = QStringLiteral("太郎, 二郎");
    written.WindowWidth = 12000;
    written.WindowTop = 45;
    written.ScaleBackground = true;
    written.CardHelpListShown = 0;
    ViewSettings read;
    // This is set to the opposite of what the file holds, so the check shows that the written True
    // is read rather than kept.
    read.WriteLog = false;
    ReadViewSettings(DecodeCp932(ViewSettingsFile(written)), read);
    EXPECT_EQ(read.Nickname, written.Nickname);
    EXPECT_EQ(read.WindowWidth, 12000);
    EXPECT_EQ(read.WindowTop, 45);
    EXPECT_TRUE(read.ScaleBackground);
    EXPECT_TRUE(read.WriteLog);
    EXPECT_EQ(read.CardHelpListShown, 0);
}

TEST(ReadViewSettings, AppliesTheItemsBeforeTheDamage)
{
    // Only "True" is true.
    ViewSettings lower;
    ReadViewSettings(QStringLiteral("\"a\"\r\n1\r\n2\r\n3\r\n4\r\ntrue\r\nTRUE\r\n"), lower);
    EXPECT_FALSE(lower.SmallCards);
    EXPECT_FALSE(lower.ScaleBackground);

    ViewSettings shortFile;
    ReadViewSettings(QStringLiteral("\"名\"\r\n9000\r\n"), shortFile);
    EXPECT_EQ(shortFile.Nickname, QStringLiteral("名"));
    EXPECT_EQ(shortFile.WindowWidth, 9000);
    EXPECT_EQ(shortFile.WindowHeight, ViewSettings{}.WindowHeight);

    ViewSettings damaged;
    // Reading stops at the unreadable third item: the height and every item after it, even the
    // readable 100, keep their defaults.
    ReadViewSettings(QStringLiteral("\"x\"\r\n9000\r\nzzz\r\n100\r\n"), damaged);
    EXPECT_EQ(damaged.WindowWidth, 9000);
    EXPECT_EQ(damaged.WindowHeight, ViewSettings{}.WindowHeight);
    EXPECT_EQ(damaged.HandListWidth, ViewSettings{}.HandListWidth);

    ViewSettings badLast;
    // Eleven items apply, so Grid becomes True, but 99999 is not taken for CardHelpListShown,
    // which stays at 1.
    ReadViewSettings(QStringLiteral("\"\"\r\n1\r\n2\r\n3\r\n4\r\nTrue\r\nTrue\r\n5\r\n6\r\nFalse\r\nTrue\r\n99999\r\n"), badLast);
    EXPECT_TRUE(badLast.Grid);
    EXPECT_EQ(badLast.CardHelpListShown, 1);
}
