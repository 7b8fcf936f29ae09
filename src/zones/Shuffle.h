#pragma once
#include "Piles.h"

class RandomSource;

// How many passes a whole-pile shuffle makes: 2 to 12.
int ShufflePassCount(RandomSource& random);

// One pass: the cards are drawn one by one from a work copy, each pick floor((k + 1) * r) in
// single precision among the k + 1 cards left, and laid down in the order drawn.
void ShufflePass(Pile& pile, RandomSource& random);

// A whole-pile shuffle: ShufflePassCount passes.
void ShufflePile(Pile& pile, RandomSource& random);

// One pass over the first n entries only; the entries from n on stay.
void ShufflePileTop(Pile& pile, int n, RandomSource& random);

// A random index among count cards: floor(r * count).
int RandomIndex(RandomSource& random, int count);
