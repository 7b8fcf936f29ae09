/*
 * Tests the shuffle functions. ShufflePassCount picks how many passes to make, ShufflePass
 * permutes a pile's cards in place, ShufflePile shuffles a whole pile, ShufflePileTop shuffles
 * only the first cards, and RandomIndex picks an index. All of them draw from a seeded
 * RandomSource. The checks are that cards are only reordered, never lost or moved past the -1 end
 * mark, that end places come out uniform by a chi-square statistic, and that one seed always
 * repeats one order.
 */
#include "zones/Shuffle.h"

#include "app/RandomSource.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <gtest/gtest.h>

namespace {

Pile Numbered(int count)
{
    Pile pile;
    PileClear(pile);
    for (int i = 0; i < count; ++i)
        pile[std::size_t(i)] = std::int16_t(100 + i);
    return pile;
}

std::vector<int> Sorted(const Pile& pile, int from, int to)
{
    // Sorting makes the comparison ignore order, so it checks only that the same cards are
    // present.
    std::vector<int> cards(pile.begin() + from, pile.begin() + to);
    std::sort(cards.begin(), cards.end());
    return cards;
}

bool EmptyFrom(const Pile& pile, int from)
{
    // Checks that every entry from `from` to the end of the array is the -1 end mark.
    return std::all_of(pile.begin() + from, pile.end(), [](std::int16_t entry) { return entry == -1; });
}

// Pearson's statistic of how often each of n cards ends at each of n places, against the
// uniform expectation.
template <int N>
double ChiSquare(const std::array<std::array<int, N>, N>& counts, int rounds)
{
    // Each card should land in each place rounds / N times, for example 16000 / 8 = 2000.
    const double expected = double(rounds) / N;
    double sum = 0;
    for (const auto& row : counts)
        for (int observed : row)
            sum += (observed - expected) * (observed - expected) / expected;
    return sum;
}

} // namespace

TEST(Shuffle, PassCountIsTwoToTwelve)
{
    RandomSource random;
    random.Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int passes = ShufflePassCount(random);
        ASSERT_GE(passes, 2);
        ASSERT_LE(passes, 12);
        seen.insert(passes);
    }
    // All 11 values from 2 to 12 must appear in 5000 draws.
    EXPECT_EQ(seen.size(), 11u);
}

TEST(Shuffle, APassPermutesTheCardsInPlace)
{
    RandomSource random;
    random.Seed(11);
    for (int count : {0, 1, 2, 40, 1024}) {
        Pile pile = Numbered(count);
        const Pile before = pile;
        ShufflePass(pile, random);
        EXPECT_EQ(PileCount(pile), count);
        EXPECT_EQ(Sorted(pile, 0, count), Sorted(before, 0, count));
        EXPECT_TRUE(EmptyFrom(pile, count)) << count << " cards";
        // With 40 or more cards an unchanged order is too unlikely to happen by chance, so
        // equality means nothing moved.
        if (count >= 40) {
            EXPECT_NE(pile, before);
        }

        ShufflePile(pile, random);
        EXPECT_EQ(Sorted(pile, 0, count), Sorted(before, 0, count));
        EXPECT_TRUE(EmptyFrom(pile, count)) << count << " cards";
    }
}

TEST(Shuffle, EveryCardEndsAnywhereAlike)
{
    constexpr int kCards = 8;
    constexpr int kRounds = 16000;
    RandomSource random;
    random.Seed(2024);
    std::array<std::array<int, kCards>, kCards> pass{};
    std::array<std::array<int, kCards>, kCards> whole{};
    for (int round = 0; round < kRounds; ++round) {
        Pile once = Numbered(kCards);
        ShufflePass(once, random);
        Pile many = Numbered(kCards);
        ShufflePile(many, random);
        for (int place = 0; place < kCards; ++place) {
            // Rows are each card's starting place and columns its end place.
            ++pass[std::size_t(once[std::size_t(place)] - 100)][std::size_t(place)];
            ++whole[std::size_t(many[std::size_t(place)] - 100)][std::size_t(place)];
        }
    }
    // 49 degrees of freedom: the statistic stays near 49; 120 is far out of reach by chance,
    // while a pick that favours or never reaches one end lands in the thousands.
    EXPECT_LT(ChiSquare<kCards>(pass, kRounds), 120.0);
    EXPECT_LT(ChiSquare<kCards>(whole, kRounds), 120.0);
}

TEST(Shuffle, TopShuffleOfAShortDeckShufflesWhatIsThere)
{
    RandomSource random;
    random.Seed(5);
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 200; ++round) {
        Pile pile = Numbered(3);
        ShufflePileTop(pile, 5, random);
        ASSERT_EQ(PileCount(pile), 3);
        ASSERT_EQ(Sorted(pile, 0, 3), (std::vector<int>{100, 101, 102}));
        ASSERT_TRUE(EmptyFrom(pile, 3));
        orders.insert({pile.begin(), pile.begin() + 3});
    }
    // Three cards have 3! = 6 orders, and all of them must appear. Asking for the top 5 shuffles
    // only the 3 cards present and leaves the end marks in place.
    EXPECT_EQ(orders.size(), 6u);
}

TEST(Shuffle, TopShuffleLeavesTheRestAlone)
{
    constexpr int kTop = 5;
    constexpr int kRounds = 10000;
    RandomSource random;
    random.Seed(99);
    std::array<std::array<int, kTop>, kTop> counts{};
    for (int round = 0; round < kRounds; ++round) {
        Pile pile = Numbered(20);
        const Pile before = pile;
        ShufflePileTop(pile, kTop, random);
        // Entries from place 5 onward, end marks included, must be exactly as before.
        ASSERT_TRUE(std::equal(pile.begin() + kTop, pile.end(), before.begin() + kTop));
        ASSERT_EQ(Sorted(pile, 0, kTop), Sorted(before, 0, kTop));
        for (int place = 0; place < kTop; ++place)
            ++counts[std::size_t(pile[std::size_t(place)] - 100)][std::size_t(place)];
    }
    // 16 degrees of freedom.
    EXPECT_LT(ChiSquare<kTop>(counts, kRounds), 60.0);

    Pile pile = Numbered(4);
    // Shuffling the top 0 or 1 cards leaves the pile unchanged.
    ShufflePileTop(pile, 0, random);
    EXPECT_EQ(pile, Numbered(4));
    ShufflePileTop(pile, 1, random);
    EXPECT_EQ(pile, Numbered(4));
}

TEST(Shuffle, AnEmptyPileStaysEmpty)
{
    RandomSource random;
    Pile pile = Numbered(0);
    ShufflePile(pile, random);
    ShufflePileTop(pile, 5, random);
    EXPECT_TRUE(EmptyFrom(pile, 0));
}

TEST(Shuffle, TheSameSeedGivesTheSameOrder)
{
    RandomSource first, second, other;
    first.Seed(42);
    second.Seed(42);
    other.Seed(43);
    Pile a = Numbered(30), b = Numbered(30), c = Numbered(30);
    ShufflePile(a, first);
    ShufflePile(b, second);
    ShufflePile(c, other);
    // Equal seeds must give equal orders, while the seed 43 gives a different order of 30 cards.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RandomIndex, PicksEveryIndexAlike)
{
    RandomSource random;
    random.Seed(3);
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        const int index = RandomIndex(random, 7);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 7);
        ++counts[std::size_t(index)];
    }
    // 7000 draws over 7 indexes expect 1000 each, and up to 150 either way is allowed.
    for (int count : counts)
        EXPECT_NEAR(count, 1000, 150);
    // With a single choice the only possible index is 0.
    EXPECT_EQ(RandomIndex(random, 1), 0);
}
