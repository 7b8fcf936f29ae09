#pragma once
#include "DeckRows.h"

struct Piles;
struct Table;

// What the side-boarding window holds: the side board and the main deck of the last deck file,
// as lines with copies, while the player exchanges cards between them.
struct SideBoarding {
    DeckRows Side;
    DeckRows Deck;
};

// The lists from the rosters, copies of a card on one line, in the order the cards come.
SideBoarding LoadSideBoarding(const Piles& zones);

// "デッキに移す": one copy of the selected side card into the deck.
void MoveIntoDeck(SideBoarding& lists);
// "サイドに移す": one copy of the selected deck card into the side board.
void MoveIntoSide(SideBoarding& lists);

// A list line: the number with at least three digits, a blank and the name filled to 15
// characters, then the copies.
QString SideBoardingLine(const CardTable& cards, const DeckRow& row);

// "ＯＫ": the next game starts with the deck as listed, unshuffled; the hand, the trash and the
// own field cards are emptied. False, and nothing changes, while the program only watches, and
// (with the pile's message) when the deck would not fit its pile.
bool ConfirmSideBoarding(Table& table, const SideBoarding& lists);
