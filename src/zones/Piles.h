#pragma once
#include "app/CardRecord.h"

#include <array>
#include <cstdint>
#include <optional>

// A pile holds card numbers contiguous from index 0; the first -1 ends it, so a pile holds at
// most 1024 cards.
inline constexpr int PileSize = 1025;
inline constexpr int PileCapacity = PileSize - 1;
using Pile = std::array<std::int16_t, PileSize>;

// Piles hold only the cards of the card file: tokens and numbers that name no card never enter
// one, whoever sent them.
inline bool IsPileCard(int cardNo) { return cardNo >= 0 && cardNo <= LastFileCard; }
// The number a field card takes in a pile: its face-up number. Nothing for a token or a number
// that names no card, which moves like a token and never enters a pile.
std::optional<std::int16_t> PileNumberOf(int fieldCardNo);

// The number of cards: the index of the first empty entry.
int PileCount(const Pile& pile);
bool PileFull(const Pile& pile);
void PileClear(Pile& pile);

// The raw moves of a pile; each keeps the pile contiguous and -1 terminated. Every card enters a
// pile through the adding ones, which do nothing and return false on a full pile or for a number
// that is no pile card.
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
