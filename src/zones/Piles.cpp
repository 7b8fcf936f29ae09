/*
 * Keeps fixed-size piles of card numbers contiguous from index 0, ended by the first -1. Counting
 * scans for that -1. Front insertion shifts everything one place toward the end, and appending
 * writes at the count. Removal shifts the tail down and refills the last slot.
 */
#include "Piles.h"

#include <algorithm>

std::optional<std::int16_t> PileNumberOf(int fieldCardNo)
{
    // A face-down number maps back by subtracting FaceDownBase; FaceDownBase + 5 becomes 5.
    const int faceUp = fieldCardNo >= FaceDownBase ? fieldCardNo - FaceDownBase : fieldCardNo;
    if (!IsPileCard(faceUp))
        return std::nullopt;
    return std::int16_t(faceUp);
}

int PileCount(const Pile& pile)
{
    for (int i = 0; i < PileSize; ++i)
        if (pile[i] == -1)
            return i;
    // Reached only when no entry is -1.
    return PileSize;
}

bool PileFull(const Pile& pile) { return PileCount(pile) >= PileCapacity; }

void PileClear(Pile& pile) { pile.fill(-1); }

bool PileInsertFront(Pile& pile, std::int16_t card)
{
    if (!IsPileCard(card) || PileFull(pile))
        return false;
    // The entry dropped off the end is -1 because the pile was checked not full.
    std::move_backward(pile.begin(), pile.end() - 1, pile.end());
    pile[0] = card;
    return true;
}

bool PileAppend(Pile& pile, std::int16_t card)
{
    if (!IsPileCard(card) || PileFull(pile))
        return false;
    pile[std::size_t(PileCount(pile))] = card;
    return true;
}

void PileRemoveAt(Pile& pile, int index)
{
    if (index < 0 || index >= PileSize)
        return;
    std::move(pile.begin() + index + 1, pile.end(), pile.begin() + index);
    // The shift leaves the old last entry doubled in the last slot; writing -1 there keeps the
    // pile terminated.
    pile[PileCapacity] = -1;
}

void Piles::Clear()
{
    for (Pile* pile : {&DeckPile, &HandPile, &TempPile, &TrashPile, &DeckRoster, &SideRoster})
        PileClear(*pile);
}
