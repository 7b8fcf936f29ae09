/*
 * Checks that CopyLimitCheck warns exactly when a deck's records hold more than four copies under
 * one character name, using a small card table whose names share base names in different ways.
 */
#include "zones/CopyLimit.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

void Name(CardTable& cards, int cardNo, const QString& name)
{
    // The first five characters go to NameHalf1 and the rest to NameHalf2, so a longer name such
    // as card 11's is split across both halves.
    cards[cardNo].NameHalf1 = name.left(5);
    cards[cardNo].NameHalf2 = name.mid(5);
}

std::unique_ptr<CardTable> Cards()
{
    auto cards = std::make_unique<CardTable>();
    Name(*cards, 0, QStringLiteral("アカネ"));
    Name(*cards, 1, QStringLiteral("アカネ（春）"));
    Name(*cards, 10, QStringLiteral("ミズキ"));
    Name(*cards, 11, QStringLiteral("ミズキ（水着姿）")); // the name runs on into the second half
    Name(*cards, 12, QStringLiteral("カエデ"));
    Name(*cards, 13, QStringLiteral("カエデ　改（夏）"));
    Name(*cards, 14, QStringLiteral("カエデ　改"));
    Name(*cards, 300, QStringLiteral("ミズキ（タグ）")); // not a character
    return cards;
}

} // namespace

TEST(CopyLimitCheck, WarnsAboutMoreThanFourCopiesOfOneCharacterName)
{
    // With the int limits, the largest count next to the lowest still warns and two of the lowest
    // counts stay silent, so neither case may wrap around.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        QList<DeckRecord> records;
        bool warned;
    };
    // Each record is a card number and a count; cards outside the table, such as -1 and 5000, and
    // card 300 add nothing to card 10's name.
    const Case cases[] = {
        {"four copies", {{10, 4}}, false},
        {"five copies", {{10, 5}}, true},
        {"five copies of any card", {{700, 5}}, true},
        {"three and two of a name with a suffix", {{10, 3}, {11, 2}}, true},
        {"three and one of a name with a suffix", {{10, 3}, {11, 1}}, false},
        {"side board records count", {{10, 3}, {0, 0}, {11, 2}, {0, 0}}, true},
        {"base name cut at the full-width blank", {{12, 3}, {13, 2}}, true},
        {"the part up to the blank is no base name", {{14, 3}, {13, 2}}, false},
        {"a later record replaces an earlier one", {{10, 4}, {11, 1}, {10, 3}}, false},
        {"a closing record replaces card 0", {{0, 3}, {1, 2}, {0, 0}}, false},
        {"card 0 without a closing record", {{0, 3}, {1, 2}}, true},
        {"numbers beyond the characters", {{-1, 4}, {300, 4}, {5000, 4}, {10, 1}}, false},
        {"the largest count alone", {{10, least}, {12, most}}, true},
        {"counts far below zero", {{10, least}, {11, least}}, false},
        {"no records", {}, false},
    };
    const auto cards = Cards();
    for (const Case& c : cases)
        EXPECT_EQ(CopyLimitCheck(c.records, *cards), c.warned) << c.what;
}
