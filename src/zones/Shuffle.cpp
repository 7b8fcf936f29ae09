/*
 * Shuffles a pile by draw-without-replacement passes. Each pass copies the entries to a work list,
 * then writes cards picked at random from what is left back into the pile from index 0.
 * ShufflePile repeats whole-pile passes, and ShufflePileTop makes one pass over a prefix.
 */
#include "Shuffle.h"

#include "base/Numbers.h"
#include "app/RandomSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int Pick(RandomSource& random, int count)
{
    const float r = random.NextSingle();
    const int index = int(std::floor(float(count) * r));
    // The clamp catches a float product that rounds up to count, and a count of 0 yields 0.
    return std::clamp(index, 0, std::max(0, count - 1));
}

// Draws entries 0..last of the work list into the pile, from index 0 on.
void DrawInto(Pile& pile, std::vector<std::int16_t> work, int last, RandomSource& random)
{
    for (int k = last, j = 0; k >= 0; --k, ++j) {
        // With cards A, B, C and r = 0.5: floor(3 * 0.5) = 1 puts B at pile[0], and A, C remain
        // for the next pick among 2.
        const int index = Pick(random, k + 1);
        pile[std::size_t(j)] = work[std::size_t(index)];
        work.erase(work.begin() + index);
    }
}

int HighestCardIndex(const std::vector<std::int16_t>& work)
{
    for (int i = int(work.size()) - 1; i >= 0; --i)
        if (work[std::size_t(i)] != -1)
            return i;
    // An empty pile gives 0, so a single -1 is drawn back into pile[0] and the pile stays empty.
    return 0;
}

} // namespace

int ShufflePassCount(RandomSource& random)
{
    // If ToInt16 gives no value, the fallback 1 yields 2 passes.
    return ToInt16(random.NextSingle() * 10.0 + 1.0).value_or(1) + 1;
}

void ShufflePass(Pile& pile, RandomSource& random)
{
    std::vector<std::int16_t> work(pile.begin(), pile.end());
    PileClear(pile);
    DrawInto(pile, work, HighestCardIndex(work), random);
}

void ShufflePile(Pile& pile, RandomSource& random)
{
    for (int pass = ShufflePassCount(random); pass > 0; --pass)
        ShufflePass(pile, random);
}

void ShufflePileTop(Pile& pile, int n, RandomSource& random)
{
    // If n passes the card count, the trailing -1 entries lie past HighestCardIndex, are never
    // drawn, and stay -1 from the fill.
    n = std::clamp(n, 0, PileSize);
    if (n == 0)
        return;
    std::vector<std::int16_t> work(pile.begin(), pile.begin() + n);
    std::fill(pile.begin(), pile.begin() + n, std::int16_t(-1));
    DrawInto(pile, work, HighestCardIndex(work), random);
}

int RandomIndex(RandomSource& random, int count) { return Pick(random, count); }
