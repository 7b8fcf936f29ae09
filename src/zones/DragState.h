#pragma once
#include <cstdint>

// Where the card being dragged comes from.
enum DragSourceZone : std::int16_t {
    DragFromEditor = 0, // the deck editors' own drags: a drop on a zone does nothing
    DragFromHand = 1,
    DragFromField = 2,
    DragFromTrash = 3,
    DragFromDeck = 4,
    DragFromTemp = 5,
};

struct DragState {
    // The left button went down on the Deck or Temp icon and no drag has begun yet.
    bool PileDragPending = false;
    std::int16_t DragSource = DragFromEditor;
    // Index in the source pile; for the field the dragged card's field number.
    std::int16_t DragIndex = 0;
    // The drag from the Deck or Temp icon took the pile's last card instead of its first.
    bool last_flag = false;
};
