#pragma once
#include <array>
#include <cstdint>

// A pile holds card numbers contiguous from index 0; the first -1 ends it.
inline constexpr int PileSize = 1025;
using Pile = std::array<std::int16_t, PileSize>;

// The number of cards: the index of the first empty entry.
int PileCount(const Pile& pile);

struct Piles {
    Pile DeckPile;
    Pile HandPile;
    Pile TempPile;
    Pile TrashPile;
    // The main deck and the side board of the last deck file loaded.
    Pile DeckRoster;
    Pile SideRoster;

    Piles() { Clear(); }
    void Clear();
};
