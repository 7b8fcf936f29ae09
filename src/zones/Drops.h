#pragma once
#include "DragState.h"

#include "Piles.h"

struct Table;

// The pile a drag from the zone takes its card from; none for the field and the editors.
const Pile* SourcePile(const Table& table, int source);

// Drags from the Deck or Temp icon: the first card, or the last one with Shift. False when the
// pile is empty and no drag begins.
bool StartPileDrag(Table& table, DragSourceZone source, bool shift);
// Drags from a viewer list or the hand list start on the card at the index.
void StartListDrag(Table& table, DragSourceZone source, int index);

// What a drop on each zone does with the card being dragged (DragSource, DragIndex). Ctrl on
// the deck puts the card at the bottom.
void DropOnDeck(Table& table, bool ctrl);
void DropOnHand(Table& table);
void DropOnTemp(Table& table);
void DropOnTrash(Table& table);
