/*
 * Tests the whole-hand and temporary-pile commands. Each command runs on a TableFixture table with
 * set zones, and the test checks the zones afterwards, the lines announced and any messages shown.
 * Separate tests cover the local-only log copy, the DATA status lines sent with each shown line,
 * random picks that leave their pile unchanged, LastDrawnCard after draws, and per-card hand list
 * updates.
 */
#include "zones/HandCommands.h"

#include "zones/DeckCommands.h"
#include "zones/PileOps.h"
#include "support/RecordingUi.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// All the state lives in TableFixture; this type only binds it to gtest.
struct HandCommands : ::testing::Test, TableFixture {
};

} // namespace

TEST_F(HandCommands, EachCommandMovesItsCardsAndSaysSo)
{
    // Each case gives a name, the command, the zones before and after, the announced lines, and
    // the messages shown. Moving cards one at a time to the front of a pile reverses them, so hand
    // {1, 2, 3} becomes {3, 2, 1} on the temporary pile; HandToDeck and TempToHand append in
    // order; SortHand sorts ascending and keeps duplicates.
    const CommandCase cases[] = {
        {"show the hand", ShowHand, {{}, {Dragon, Kingdom}, {}, {}}, {{}, {Dragon, Kingdom}, {}, {}},
         {QStringLiteral("手札を送ります"), QStringLiteral(">赤い竜"), QStringLiteral(">はるかなる草原の王国"),
          QStringLiteral("手札を送りました")}, {}},
        {"show an empty hand", ShowHand, {}, {},
         {QStringLiteral("手札を送ります"), QStringLiteral("手札を送りました")}, {}},
        {"hand to the deck", HandToDeck, {{1, 2}, {Dragon, Sword}, {}, {}}, {{1, 2, Dragon, Sword}, {}, {}, {}},
         {QStringLiteral("手札を全てデッキに送ります")}, {}},
        {"hand to the temporary pile", HandToTemp, {{}, {1, 2, 3}, {9}, {}}, {{}, {}, {3, 2, 1, 9}, {}},
         {QStringLiteral("手札を全てテンポラリに送ります")}, {}},
        {"hand to the trash", HandToTrash, {{}, {Dragon, Sword}, {}, {9}}, {{}, {}, {}, {Sword, Dragon, 9}},
         {QStringLiteral("手札から[赤い竜]をごみ箱に捨てました"), QStringLiteral("手札から[魔法の小剣]をごみ箱に捨てました")}, {}},
        {"an empty hand to the trash", HandToTrash, {{}, {}, {}, {9}}, {{}, {}, {}, {9}}, {}, {}},
        {"random pick from an empty hand", PickRandomHandCard, {{1}, {}, {2}, {3}}, {{1}, {}, {2}, {3}}, {},
         {QStringLiteral("手札がありません")}},
        {"random pick from an empty trash", PickRandomTrashCard, {{1}, {2}, {3}, {}}, {{1}, {2}, {3}, {}}, {},
         {QStringLiteral("ゴミ箱にカードがありません")}},
        {"no card drawn yet", ShowLastDrawnCard, {{1}, {Dragon}, {}, {}}, {{1}, {Dragon}, {}, {}}, {}, {}},
        {"sort the hand", SortHand, {{}, {12, 3, 12, 7}, {}, {}}, {{}, {3, 7, 12, 12}, {}, {}}, {}, {}},
        {"look at the temporary pile", AnnounceTempView, {}, {}, {QStringLiteral("テンポラリの内容を見ます")}, {}},
        {"temporary pile to the hand", TempToHand, {{}, {Dragon}, {Sword, Kingdom}, {}},
         {{}, {Dragon, Sword, Kingdom}, {}, {}}, {QStringLiteral("テンポラリを全て手札に送ります")}, {}},
        {"temporary pile to the trash", TempToTrash, {{}, {}, {Sword, Kingdom}, {9}}, {{}, {}, {}, {Kingdom, Sword, 9}},
         {QStringLiteral("テンポラリから[魔法の小剣]をごみ箱に送りました"),
          QStringLiteral("テンポラリから[はるかなる草原の王国]をごみ箱に送りました"),
          QStringLiteral("テンポラリを全てごみ箱に送りました")}, {}},
        {"close the temporary viewer", [](Table& t) { TempViewerClosed(t, false); }, {{}, {}, {1, 2}, {}},
         {{}, {}, {1, 2}, {}}, {QStringLiteral("テンポラリビュアーを閉じました")}, {}},
        {"close the temporary viewer and shuffle", [](Table& t) { TempViewerClosed(t, true); },
         {{}, {}, {4, 4, 4}, {}}, {{}, {}, {4, 4, 4}, {}},
         {QStringLiteral("テンポラリビュアーを閉じました"), QStringLiteral("テンポラリをシャッフルしました")}, {}},
    };
    // Runs every case on this fixture and compares zones, announcements and messages.
    CheckCommandCases(*this, cases);
}

TEST_F(HandCommands, HandToLogWritesLocalNotesOnly)
{
    SetZones({{}, {Dragon, Kingdom}, {}, {}});
    // An arbitrary colour, set so the test can check that every logged line carries it.
    table.Colours.OwnActionColour = 0x123456;
    HandToLog(table);

    EXPECT_EQ(ui.ShownTexts(), (QStringList{QStringLiteral("手札をログに送ります\r\n"), QStringLiteral(">赤い竜\r\n"),
                                            QStringLiteral(">はるかなる草原の王国\r\n"), QStringLiteral("手札をログに送りました\r\n")}));
    for (const LogLine& line : ui.Shown)
        EXPECT_EQ(line.TextColour, 0x123456);
    // The log file adds an extra line break after each line, so every line is followed by a blank
    // one.
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("手札をログに送ります\r\n\r\n>赤い竜\r\n\r\n>はるかなる草原の王国\r\n\r\n"
                                               "手札をログに送りました\r\n\r\n")));
    // HandToLog sends nothing to the other side and updates no counts.
    EXPECT_TRUE(wire.Writes.isEmpty());
    EXPECT_TRUE(ui.Counts.isEmpty());
    EXPECT_EQ(Zones().Hand, (QList<int>{Dragon, Kingdom}));
}

TEST_F(HandCommands, ShowingTheHandSendsEveryLineWithTheCounts)
{
    SetZones({{1}, {Dragon}, {}, {}});
    ShowHand(table);
    // Each shown line is sent with a DATA line carrying the current counts, here one deck card and
    // one hand card.
    EXPECT_EQ(wire.ToHost, Cp932(QStringLiteral(" <太郎:手札を送ります\r\n>DATA, 1,1,0,529,405,0\r\n"
                                                " <太郎:>赤い竜\r\n>DATA, 1,1,0,529,405,0\r\n"
                                                " <太郎:手札を送りました\r\n>DATA, 1,1,0,529,405,0\r\n")));
}

TEST_F(HandCommands, RandomPicksNameACardThatStays)
{
    const QList<int> cards{Dragon, Sword, Kingdom};
    const QSet<QString> names{QStringLiteral(">赤い竜"), QStringLiteral(">魔法の小剣"), QStringLiteral(">はるかなる草原の王国")};
    struct Pick {
        std::function<void(Table&)> run;
        ZoneCards zones;
        QString intro;
    };
    const Pick picks[] = {
        {PickRandomHandCard, {{}, cards, {}, {}}, QStringLiteral("手札を１枚ランダムで選びます")},
        {PickRandomTrashCard, {{}, {}, {}, cards}, QStringLiteral("ゴミ箱からカードを１枚ランダムで選びます")},
    };
    for (const Pick& pick : picks) {
        SetZones(pick.zones);
        QSet<QString> picked;
        // With 60 uniform picks from three cards, the chance of never seeing a given card is
        // (2/3)^60, about 3e-11.
        for (int i = 0; i < 60; ++i) {
            ui.Shown.clear();
            pick.run(table);
            const QStringList lines = Announced();
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[0], pick.intro);
            picked.insert(lines[1]);
        }
        EXPECT_EQ(picked, names);
        // Picking only names a card; both piles keep their contents.
        EXPECT_EQ(Zones(), pick.zones);
    }
}

TEST_F(HandCommands, TheLastDrawnCardIsTheOneTheDeckGaveLast)
{
    // The deck's top is Sword, so two draws take Sword and then Dragon, and Dragon is the last
    // card drawn.
    SetZones({{Sword, Dragon}, {}, {}, {}});
    DrawOne(table);
    DrawOne(table);
    HandToTemp(table); // the card is gone from the hand, but still the last one drawn
    ui.Shown.clear();
    ShowLastDrawnCard(table);
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("最後に引いたカードは[赤い竜]です")});
}

TEST_F(HandCommands, TheHandListFollowsEverySingleChange)
{
    // The list recolours itself at each change, so eight cards arriving or leaving are eight.
    SetZones({{}, {}, {1, 2, 3, 4, 5, 6, 7, 8}, {}});
    // Eight cards arrive one at a time, so the hand list must be told of each one.
    TempToHand(table);
    EXPECT_GE(ui.HandChanges, 8);
    const int beforeTrash = ui.HandChanges;
    HandToTrash(table);
    EXPECT_GE(ui.HandChanges - beforeTrash, 8);
}
