/*
 * Tests that start-up reads the card, settings, colour and helper files it finds in the program
 * folder, writes default settings files only where none exist, and keeps defaults for anything it
 * cannot read. Each test builds a temporary folder, writes files into it, points a Table at that
 * folder and runs StartUp. The last test checks that saving view settings into a missing folder
 * leaves no file behind.
 */
#include "app/StartUp.h"

#include "app/Table.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// One card record, one item per CRLF line; the tests only check that its name is read into card 0.
const QString kOneCard = QStringLiteral("版1\r\n0C\r\n主人公\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n");

void StartIn(Table& table, const TestFolder& folder)
{
    // StartUp takes the folder from the table, so it is set before the call.
    table.ProgramFolder = folder.Path();
    StartUp(table, 1);
}

} // namespace

TEST(StartUp, FirstStartInAFolderWithOnlyTheCards)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kOneCard);
    Table table;
    StartIn(table, folder);

    // With no ovtcg.ini present, these twelve lines are the same bytes that ViewSettingsFile gives
    // for a default ViewSettings in ViewSettingsTest.
    EXPECT_EQ(folder.Read(QStringLiteral("ovtcg.ini")),
              QByteArray("\"\"\r\n11280\r\n7965\r\n225\r\n57\r\nFalse\r\nFalse\r\n1695\r\n630\r\nTrue\r\nFalse\r\n1\r\n"));
    EXPECT_EQ(folder.Read(QStringLiteral("ovw32.ini")),
              QByteArray("C,&h0,&H00FF00&,0\r\nT,&h0,&HFFC980&,0\r\nI,&h0,&H00FFFF&,0\r\nE,&h0,&H00C0FF&,0\r\n"
                         "B,&h0,&H6060FF&,0\r\nF,&h0,&HDB97FF&,0\r\nU,&h0,&HFF0000&,0\r\n"));
    EXPECT_TRUE(QDir(folder.FilePath(QStringLiteral("log"))).exists());
    // Start-up also makes the program folder the working directory.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.Path()).canonicalPath());
    EXPECT_FALSE(table.ReadmeExists);
    EXPECT_TRUE(table.LinkedApps.isEmpty());
    EXPECT_EQ(table.Cards.Cards[0].Name(), QStringLiteral("主人公"));
    EXPECT_EQ(table.Colours.OwnActionColour, 0xFF0000);
    EXPECT_EQ(PileCount(table.Zones.DeckPile), 0);
}

TEST(StartUp, ReadsTheFilesThatAreThere)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), kOneCard);
    folder.Write(QStringLiteral("readme.txt"), QStringLiteral("説明"));
    folder.Write(QStringLiteral("AppTbl.ini"), QStringLiteral("メモ帳\r\nnotes.txt\r\n\r\n"));
    folder.Write(QStringLiteral("ovtcg.ini"), QStringLiteral("\"太郎\"\r\n12000\r\n8000\r\n200\r\n80\r\nTrue\r\n"));
    folder.Write(QStringLiteral("ovw32.ini"), QStringLiteral("0,&HFFFFFF&,&h0,8\r\nM,1,2\r\n"));
    Table table;
    StartIn(table, folder);

    EXPECT_TRUE(table.ReadmeExists);
    ASSERT_EQ(table.LinkedApps.size(), 1);
    EXPECT_EQ(table.View.Nickname, QStringLiteral("太郎"));
    // The six-line ovtcg.ini sets only items one to six. The sixth, True, turns SmallCards on,
    // while WindowLeft, the eighth item, keeps its default 1695.
    EXPECT_TRUE(table.View.SmallCards);
    EXPECT_EQ(table.View.WindowLeft, 1695);
    EXPECT_EQ(table.Cards.Cards[0].TextColour, 0xFFFFFF);
    EXPECT_EQ(table.Colours.OwnActionColour, 2);
    // Existing settings files are read, never rewritten at start.
    EXPECT_EQ(folder.Read(QStringLiteral("ovw32.ini")), QByteArray("0,&HFFFFFF&,&h0,8\r\nM,1,2\r\n"));
}

TEST(StartUp, NeverStopsOnHostileFiles)
{
    // 70000 bytes in a repeating pattern: 131 is odd, so every run of 256 bytes holds each byte
    // value once. The same bytes are written as every file start-up reads.
    QByteArray garbage;
    for (int i = 0; i < 70000; ++i)
        garbage.append(char((i * 131 + 7) % 256));
    TestFolder folder;
    for (const char* name : {"card.txt", "ovtcg.ini", "ovw32.ini", "AppTbl.ini", "CCALL.png", "c000.jpg", "field.bmp"})
        folder.WriteBytes(QString::fromLatin1(name), garbage);
    Table table;
    StartIn(table, folder);

    // The cards read are cards, coloured as their type is by default.
    for (int cardNo = 0; cardNo <= LastFileCard; ++cardNo) {
        const CardRecord& card = table.Cards.Cards[cardNo];
        if (card.IsCard()) {
            EXPECT_EQ(card.BackColour, DefaultBackColour(card.TypeCode)) << cardNo;
        }
    }
    // The ghost card keeps its fixed name even when card.txt is garbage.
    EXPECT_EQ(table.Cards.Cards[GhostCard].Name(), QStringLiteral("ゴースト"));
    // The settings that are no settings leave the defaults, and are not rewritten.
    EXPECT_EQ(table.View.WindowWidth, 11280);
    EXPECT_EQ(table.View.WindowHeight, 7965);
    EXPECT_FALSE(table.View.SmallCards);
    EXPECT_EQ(table.Colours.OwnActionColour, 0xFF0000);
    EXPECT_EQ(folder.Read(QStringLiteral("ovw32.ini")), garbage);
    // No picture is made of bytes that are none.
    for (int no = GhostCard; no <= 1024; ++no)
        EXPECT_FALSE(table.Pictures.CardPictureFlag(no)) << no;
    EXPECT_FALSE(table.Pictures.CardPictureFlag(UnknownFaceDown));
    EXPECT_TRUE(table.Pictures.FieldBackground.isNull());
    // The log folder is there and the table is ready to play.
    EXPECT_TRUE(QDir(folder.FilePath(QStringLiteral("log"))).exists());
    EXPECT_EQ(PileCount(table.Zones.DeckPile), 0);
}

TEST(SaveViewSettings, LeavesNoHalfFileWhereItCannotWrite)
{
    TestFolder folder;
    Table table;
    // This folder does not exist, so the settings file cannot be written; the check is that no
    // partial ovtcg.ini appears there.
    table.ProgramFolder = folder.FilePath(QStringLiteral("missing-folder"));
    SaveViewSettings(table);
    EXPECT_FALSE(folder.Exists(QStringLiteral("missing-folder/ovtcg.ini")));
}
