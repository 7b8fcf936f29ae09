/*
 * Tests loading deck files into a game. NewGame asks for a file, then empties the zones, resets
 * victory points, and fills the deck and the DeckRoster and SideRoster from the file's main and
 * side records in file order. It caps each pile at 1024 cards and skips numbers that are no card
 * or copy counts below one. Refused files show one message and leave the zones empty, while
 * cancelling the dialog changes nothing. LoadFileIntoTemp reads the main deck into the temporary
 * pile instead and maps the serial numbers of old-layout files to cards.
 */
#include "zones/NewGame.h"

#include "support/RecordingUi.h"
#include "zones/DeckFiles.h"
#include "zones/SealedDeckFile.h"

#include <gtest/gtest.h>

namespace {

// Writes a current-layout file with version "版" and no comment.
QByteArray DeckFile(const QList<DeckRecord>& main, const QList<DeckRecord>& side = {})
{
    return WriteDeckFile({QStringLiteral("版"), QString(), main, side});
}

// Folder is where the offered file is written; ui.FileToOpen is what the file dialog returns.
struct NewGameFixture : TableFixture {
    // Puts the bytes under the name and answers the file dialog with it.
    void Offer(const QString& name, const QByteArray& bytes)
    {
        Folder.WriteBytes(name, bytes);
        ui.FileToOpen = Folder.FilePath(name);
    }
};

} // namespace

TEST(NewGame, EmptiesTheZonesAndFillsTheDeckInFileOrder)
{
    NewGameFixture f;
    f.SetZones({{Flash}, {Dragon, Sword}, {Kingdom}, {Sword}});
    f.table.VictoryPoints = 3;
    // Sword twice, then Dragon and Kingdom: the deck must keep exactly this order.
    f.Offer(QStringLiteral("a.dec"), DeckFile({{Sword, 2}, {Dragon, 1}, {Kingdom, 1}}));
    NewGame(f.table);
    EXPECT_EQ(f.Zones(), (ZoneCards{{Sword, Sword, Dragon, Kingdom}, {}, {}, {}}));
    EXPECT_EQ(f.table.VictoryPoints, 0);
    EXPECT_EQ(TableFixture::Cards(f.table.Zones.DeckRoster), QList<int>({Sword, Sword, Dragon, Kingdom}));
    EXPECT_EQ(f.Announced(), QStringList({QStringLiteral("デッキファイルを読み込みました")}));
    // Starting a game closes the open viewer exactly once.
    EXPECT_EQ(f.ui.ViewerCloses, 1);
    // The open dialog is offered only the deck file filter.
    EXPECT_EQ(f.ui.FileFilters, QStringList({DeckFileFilter}));
    EXPECT_TRUE(f.ui.Messages.isEmpty());
}

TEST(NewGame, KeepsTheSideBoardOutOfTheDeck)
{
    NewGameFixture f;
    f.Offer(QStringLiteral("side.dec"), DeckFile({{Dragon, 3}}, {{Sword, 2}, {Flash, 1}}));
    NewGame(f.table);
    EXPECT_EQ(f.Zones().Deck, QList<int>({Dragon, Dragon, Dragon}));
    EXPECT_EQ(TableFixture::Cards(f.table.Zones.SideRoster), QList<int>({Sword, Sword, Flash}));
    // Three side cards, two Swords and one Flash, are not dealt but counted in the announcement.
    EXPECT_EQ(f.Announced(), QStringList({QStringLiteral("デッキファイルを読み込みました。サイドボード枚数は3枚です")}));
}

TEST(NewGame, CountsTheSideBoardAsStored)
{
    // Numbers that are no card, and copies past a pile's 1024, are not stored and not counted.
    NewGameFixture f;
    // The first 0,0 ends the main deck. On the side, 5000 and -3 add nothing, 34 stops at 1024
    // copies, and 600 finds the pile already full.
    f.Offer(QStringLiteral("side.dec"),
            Cp932(QStringLiteral("版\r\nVER2\r\n00\r\n12,1\r\n0,0\r\n5000,3\r\n-3,2\r\n34,2000000000\r\n600,2000000000\r\n0,0\r\n")));
    NewGame(f.table);
    EXPECT_EQ(TableFixture::Cards(f.table.Zones.SideRoster).size(), 1024);
    EXPECT_EQ(f.Announced().value(0), QStringLiteral("デッキファイルを読み込みました。サイドボード枚数は1024枚です"));
}

TEST(NewGame, RefusesWhatItCannotRead)
{
    struct Case {
        const char* what;
        QString name;
        QByteArray bytes; // empty: the file is not there
        QString message;
    };
    // No VER2 line, so the file reads as the old layout, which NewGame refuses.
    const QByteArray oldLayout = Cp932(QStringLiteral("版\r\n00\r\n12,3\r\n0,0\r\n0,0\r\n"));
    const Case cases[] = {
        {"missing file", QStringLiteral("gone.dec"), {}, QStringLiteral("ファイルが見つかりません")},
        {"old layout", QStringLiteral("old.dec"), oldLayout, OldDeckLayoutMessage},
        {"capital SDC is a deck file", QStringLiteral("new.SDC"), oldLayout, OldDeckLayoutMessage},
    };
    for (const Case& c : cases) {
        NewGameFixture f;
        f.SetZones({{Flash}, {Dragon}, {}, {}});
        // An empty byte list means only the path is offered, so the file does not exist.
        if (c.bytes.isEmpty())
            f.ui.FileToOpen = f.Folder.FilePath(c.name);
        else
            f.Offer(c.name, c.bytes);
        NewGame(f.table);
        EXPECT_EQ(f.ui.Messages, QStringList({c.message})) << c.what;
        // Once a file is chosen the zones are emptied even if reading it fails.
        EXPECT_EQ(f.Zones(), ZoneCards{}) << c.what;
        EXPECT_TRUE(f.Announced().isEmpty()) << c.what;
    }
    // No FileToOpen acts as a cancelled dialog, so the zones are left as they were.
    NewGameFixture cancelled;
    cancelled.SetZones({{Flash}, {Dragon}, {}, {}});
    NewGame(cancelled.table);
    EXPECT_EQ(cancelled.Zones(), (ZoneCards{{Flash}, {Dragon}, {}, {}}));
}

TEST(NewGame, NeverOverfillsAPileFromAHostileFile)
{
    NewGameFixture f;
    // Trace: 12 gives 1000 cards; -7 and 30000 are no cards; 34 with -4 copies adds none; 600
    // fills the remaining 24 places; 0,0 ends the main deck; the side's 12 stops at 1024.
    f.Offer(QStringLiteral("huge.dec"),
            Cp932(QStringLiteral("版\r\nVER2\r\n00\r\n12,1000\r\n-7,5\r\n30000,2\r\n34,-4\r\n600,99999\r\n0,0\r\n12,2000000\r\n")));
    NewGame(f.table);
    const ZoneCards zones = f.Zones();
    ASSERT_EQ(zones.Deck.size(), 1024);
    EXPECT_EQ(zones.Deck.count(Dragon), 1000);
    EXPECT_EQ(zones.Deck.count(Flash), 24);
    EXPECT_EQ(TableFixture::Cards(f.table.Zones.SideRoster).size(), 1024);
    EXPECT_EQ(f.ui.Messages, QStringList({DeckTooLargeMessage}));
    // The slot just past a full pile still holds -1, so nothing was written beyond the 1024 cards.
    EXPECT_EQ(f.table.Zones.DeckPile[1024], -1);
}

TEST(NewGame, ACountPastThirtyTwoBitsIsTooManyCopiesNotTheEndOfTheDeck)
{
    NewGameFixture f;
    // 34 takes one place; the clamped count of 12 fills the other 1023; the first 0,0 ends the
    // main deck and the second ends an empty side board.
    f.Offer(QStringLiteral("huge.dec"), Cp932(QStringLiteral("版\r\nVER2\r\n00\r\n34,1\r\n12,99999999999\r\n0,0\r\n0,0\r\n")));
    NewGame(f.table);
    const ZoneCards zones = f.Zones();
    ASSERT_EQ(zones.Deck.size(), 1024);
    EXPECT_EQ(zones.Deck.count(Dragon), 1023);
    EXPECT_TRUE(TableFixture::Cards(f.table.Zones.SideRoster).isEmpty());
    EXPECT_EQ(f.ui.Messages, QStringList({DeckTooLargeMessage}));
}

TEST(NewGame, ReadsASealedDeckFile)
{
    NewGameFixture f;
    // The time part is 19.5/24 of a day, i.e. 19.5 hours, which shows as 19:30:00 in the
    // announcement.
    SealedDeckContent sealed{QStringLiteral("版"), 46357 + 19.5 / 24, 3000, {{Dragon, 2}, {Sword, 1}}, {{Flash, 1}}};
    f.Offer(QStringLiteral("pool.sdc"), ScrambleSealedText(SealedDeckPlainText(sealed), 9));
    NewGame(f.table);
    EXPECT_EQ(f.Zones().Deck, QList<int>({Dragon, Dragon, Sword}));
    EXPECT_EQ(f.Announced(),
              QStringList({QStringLiteral("シールド戦用デッキファイル（2026/12/01 19:30:00作成／所要金額￥3000）を読み込みました")}));
    // A sealed file fills the deck but leaves the deck roster empty.
    EXPECT_TRUE(TableFixture::Cards(f.table.Zones.DeckRoster).isEmpty());
}

TEST(NewGame, WarnsOfMoreThanFourCopies)
{
    // Four copies pass without a warning; five trigger it.
    for (const auto& [copies, warned] : {std::pair{4, false}, std::pair{5, true}}) {
        NewGameFixture f;
        f.Offer(QStringLiteral("many.dec"), DeckFile({{Dragon, copies}}));
        NewGame(f.table);
        EXPECT_EQ(f.Announced().contains(QStringLiteral("注意：同じカードが４枚以上入っています")), warned) << copies;
    }
}

TEST(LoadFileIntoTemp, MapsTheSerialNumbersOfAnOldFile)
{
    NewGameFixture f;
    // Two cards share serial 501, so the mapping shows which one wins.
    f.table.Cards.Cards[Dragon].SerialNo = 501;
    f.table.Cards.Cards[Sword].SerialNo = 502;
    f.table.Cards.Cards[Kingdom].SerialNo = 501; // a later card with the same serial is not taken
    // Old layout: 501 maps to Dragon, 502 to Sword, 77 matches no serial, and the 0,0 stops
    // reading before the side board's 600.
    f.Offer(QStringLiteral("old.dec"), Cp932(QStringLiteral("版\r\n00\r\n501,2\r\n502,1\r\n77,1\r\n0,0\r\n600,1\r\n")));
    LoadFileIntoTemp(f.table);
    // A serial no card carries stays the number it is.
    EXPECT_EQ(f.Zones().Temp, QList<int>({Dragon, Dragon, Sword, 77}));
    EXPECT_TRUE(f.ui.Messages.isEmpty());
}

TEST(LoadFileIntoTemp, FillsTheTemporaryPileWithTheMainDeckOnly)
{
    NewGameFixture f;
    f.SetZones({{Flash}, {Dragon}, {Kingdom}, {Sword}});
    f.Offer(QStringLiteral("t.dec"), DeckFile({{Sword, 1}, {Dragon, 2}}, {{Kingdom, 4}}));
    // The temporary pile is replaced, not added to, so Kingdom is gone; the side board's Kingdoms
    // are not loaded.
    LoadFileIntoTemp(f.table);
    // The deck and the trash stay; the hand is emptied.
    EXPECT_EQ(f.Zones(), (ZoneCards{{Flash}, {}, {Sword, Dragon, Dragon}, {Sword}}));
    EXPECT_EQ(f.Announced(), QStringList({QStringLiteral("デッキファイルを読み込みました")}));
}
