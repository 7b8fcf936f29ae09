#pragma once
#include <array>
#include <cstdint>

// A pile holds card numbers contiguous from index 0; the first -1 ends it, so a pile holds at
// most 1024 cards.
inline constexpr int PileSize = 1025;
inline constexpr int PileCapacity = PileSize - 1;
using Pile = std::array<std::int16_t, PileSize>;

// The number of cards: the index of the first empty entry.
int PileCount(const Pile& pile);
bool PileFull(const Pile& pile);
void PileClear(Pile& pile);

// The raw moves of a pile; each keeps the pile contiguous and -1 terminated. The adding ones do
// nothing and return false on a full pile.
bool PileInsertFront(Pile& pile, std::int16_t card);
bool PileAppend(Pile& pile, std::int16_t card);
// Removes the entry at the index; an index at or past the end removes nothing.
void PileRemoveAt(Pile& pile, int index);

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
