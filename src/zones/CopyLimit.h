#pragma once
#include "DeckFiles.h"

#include "app/CardRecord.h"

#include <QList>

// Characters of one name, counted together with their variants named "name（…）", may come at
// most this many times.
inline constexpr int CopyLimit = 4;
// Characters have the card numbers below this.
inline constexpr int CharacterCardsEnd = 300;

// True when a new game must warn "注意：同じカードが４枚以上入っています" for the records it read
// (main deck and side board, closing records included).
bool CopyLimitCheck(const QList<DeckRecord>& recordsRead, const CardTable& cards);
