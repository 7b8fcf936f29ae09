/*
 * Checks that ReadLinkedApps turns text into entries of caption, file and parameters, that a
 * quoted caption keeps its comma and that empty text gives no entries.
 */
#include "app/LinkedApps.h"

#include <gtest/gtest.h>

TEST(ReadLinkedApps, GroupsCaptionFileAndParameters)
{
    const QList<LinkedApp> apps = ReadLinkedApps(QStringLiteral(
        "説明書\r\nreadme.txt\r\n\r\n"
        "\r\n"
        "メモ\r\n\r\n"
        "\"検索, 外部\"\r\ntool.exe\r\n-a -b\r\n"
        "途切れ\r\nlast.exe\r\n"));
    // Three entries: the last group, which has no parameters line, is not among them.
    ASSERT_EQ(apps.size(), 3);
    EXPECT_EQ(apps[0].Caption, QStringLiteral("説明書"));
    EXPECT_EQ(apps[0].File, QStringLiteral("readme.txt"));
    EXPECT_EQ(apps[0].Parameters, QString());
    EXPECT_EQ(apps[1].Caption, QStringLiteral("メモ"));
    EXPECT_EQ(apps[1].File, QString());
    EXPECT_EQ(apps[2].Caption, QStringLiteral("検索, 外部"));
    EXPECT_EQ(apps[2].Parameters, QStringLiteral("-a -b"));
    EXPECT_TRUE(ReadLinkedApps(QString()).isEmpty());
}
