/*
 * Tests the settings text that recolours cards and the log, applied in file order over a
 * CardTable. A letter starts a type line and a number starts a card line; a P line sets stat
 * names, and M and Y lines set the own and other-player log colours. SomeCards builds a small
 * table of characters, a tag, an item, an event and a battle card, including the negative numbers
 * -1 and -2.
 */
#include "app/CardSettings.h"

#include "base/CodePage932.h"

#include <gtest/gtest.h>

namespace {

// Characters and tags get five stat names and the rest get two. The battle card is then given five
// as well, so the P test can show it changes too.
CardTable SomeCards()
{
    CardTable cards;
    const std::pair<int, int> types[] = {{-1, TypeCharacter}, {-2, TypeCharacter}, {123, TypeCharacter},
                                         {300, TypeTag},      {400, TypeItem},     {600, TypeEvent},
                                         {1000, TypeCharacter}, {800, TypeBattle}};
    for (const auto& [no, type] : types) {
        cards[no].TypeCode = std::int16_t(type);
        cards[no].NameHalf1 = QStringLiteral("札");
        cards[no].StatNames = type <= TypeTag ? QStringLiteral("力早賢根感") : QStringLiteral("攻防");
    }
    cards[800].StatNames = QStringLiteral("力早賢根感");
    return cards;
}

} // namespace

TEST(CardSettings, DefaultFileIsTheSevenTypeLines)
{
    // Each type line is letter, text colour, background colour and display flags. A value such as
    // &H00FF00& is read as hex 0x00FF00.
    EXPECT_EQ(DefaultCardSettingsFile(),
              QByteArray("C,&h0,&H00FF00&,0\r\nT,&h0,&HFFC980&,0\r\nI,&h0,&H00FFFF&,0\r\nE,&h0,&H00C0FF&,0\r\n"
                         "B,&h0,&H6060FF&,0\r\nF,&h0,&HDB97FF&,0\r\nU,&h0,&HFF0000&,0\r\n"));
}

TEST(CardSettings, TypeLinesCardLinesAndFileOrder)
{
    CardTable cards = SomeCards();
    LogColours colours;
    ApplyCardSettings(QStringLiteral("E,&h0,&H00C0FF&,0\r\n"
                                     "123,&HFFFFFF&,&h0,8\r\n"
                                     "C,1,&H00FF00&,2\r\n"
                                     "U,5,6,1\r\n"
                                     "-2,7,8,4\r\n"
                                     "10000,1,1,1\r\n"),
                      cards, colours);
    EXPECT_EQ(cards[600].BackColour, 0x00C0FF);
    // The later character line overrides the earlier card line.
    EXPECT_EQ(cards[123].TextColour, 1);
    EXPECT_EQ(cards[123].DisplayFlags, 2);
    // The C line reaches characters -1 and 1000 as well as 123.
    EXPECT_EQ(cards[-1].DisplayFlags, 2);
    EXPECT_EQ(cards[1000].DisplayFlags, 2);
    // The Monster changes only through its own line.
    EXPECT_EQ(cards[-2].TextColour, 7);
    EXPECT_EQ(cards[-2].DisplayFlags, 4);
    // The U line reaches the face-down entries, seen here at 5000 and 9999.
    EXPECT_EQ(cards[5000].BackColour, 6);
    EXPECT_EQ(cards[9999].DisplayFlags, 1);

    // Same two lines in reverse order: now the card line comes last and wins in all three of its
    // fields, background 0 included.
    CardTable before = SomeCards();
    ApplyCardSettings(QStringLiteral("C,1,&H00FF00&,2\r\n123,&HFFFFFF&,&h0,8\r\n"), before, colours);
    EXPECT_EQ(before[123].TextColour, 0xFFFFFF);
    EXPECT_EQ(before[123].BackColour, 0);
    EXPECT_EQ(before[123].DisplayFlags, 8);
}

TEST(CardSettings, StatNamesAndLogColours)
{
    CardTable cards = SomeCards();
    LogColours colours;
    ApplyCardSettings(QStringLiteral("P,ＡＢＣＤＥ\r\nM,&H10&,&H20&\r\nY,3,4\r\n"), cards, colours);
    // Cards with five stat names take the P names, except -2 and 1000, which keep theirs. The
    // two-name item is left as it was.
    EXPECT_EQ(cards[123].StatNames, QStringLiteral("ＡＢＣＤＥ"));
    EXPECT_EQ(cards[300].StatNames, QStringLiteral("ＡＢＣＤＥ"));
    EXPECT_EQ(cards[-1].StatNames, QStringLiteral("ＡＢＣＤＥ"));
    EXPECT_EQ(cards[-2].StatNames, QStringLiteral("力早賢根感"));
    EXPECT_EQ(cards[1000].StatNames, QStringLiteral("力早賢根感"));
    EXPECT_EQ(cards[400].StatNames, QStringLiteral("攻防"));
    EXPECT_EQ(cards[800].StatNames, QStringLiteral("ＡＢＣＤＥ"));
    EXPECT_EQ(colours.OwnRemarkColour, 0x10);
    EXPECT_EQ(colours.OwnActionColour, 0x20);
    EXPECT_EQ(colours.PeerRemarkColour, 3);
    EXPECT_EQ(colours.PeerActionColour, 4);
}

TEST(CardSettings, IgnoresBrokenLines)
{
    CardTable cards = SomeCards();
    LogColours colours;
    // Blank lines, an empty key, too few fields, flags over 16 bits, a colour over 32 bits and a
    // line of control characters come next. None of them changes any value checked below.
    ApplyCardSettings(QStringLiteral("\r\n,1,2,3\r\nC,1\r\nM,5\r\n123,1,2,99999\r\nT,&HFFFFFFFFF,0,0\r\n\x01\x02,x"), cards, colours);
    EXPECT_EQ(cards[123].TextColour, 0);
    EXPECT_EQ(cards[300].TextColour, 0);
    EXPECT_EQ(colours.OwnRemarkColour, LogColours{}.OwnRemarkColour);
}
