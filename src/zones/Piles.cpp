#include "Piles.h"

int PileCount(const Pile& pile)
{
    for (int i = 0; i < PileSize; ++i)
        if (pile[i] == -1)
            return i;
    return PileSize;
}

void Piles::Clear()
{
    for (Pile* pile : {&DeckPile, &HandPile, &TempPile, &TrashPile, &DeckRoster, &SideRoster})
        pile->fill(-1);
}
