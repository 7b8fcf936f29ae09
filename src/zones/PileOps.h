#pragma once
#include "Piles.h"
#include "base/Colour.h"

#include <QString>
#include <cstdint>

struct CardRecord;
struct Table;

// The moves every zone command is made of. Each keeps its screen mirror in step.
void AddToHand(Table& table, std::int16_t card);
void RemoveFromHand(Table& table, int index);
void RemoveFromDeck(Table& table, int index);
void RemoveFromTemp(Table& table, int index);
void RemoveFromTrash(Table& table, int index);
void PutOnDeckTop(Table& table, std::int16_t card);
void PutOnDeckBottom(Table& table, std::int16_t card);
void PushOnTemp(Table& table, std::int16_t card);
void PushOnTrash(Table& table, std::int16_t card);
void RefreshDeckView(Table& table);
void RefreshTempView(Table& table);
void RefreshTrashView(Table& table);

// Whole-pile and top-n shuffles, each announced.
void ShuffleDeck(Table& table);
void ShuffleTemp(Table& table);
void ShuffleDeckTop(Table& table, int n);

// True when the pile can take `cards` more; otherwise tells the player and returns false, so a
// move never pushes a pile past its 1024 cards.
bool HasRoom(Table& table, const Pile& pile, int cards = 1);
inline const QString PileFullMessage = QStringLiteral("これ以上カードを置けません（1024枚まで）");

// The name as every log line and list prints it; face-down cards are named by their record.
QString CardName(const Table& table, int cardNo);
// The name as a log sentence quotes a card: "[" + name + "]".
QString Bracketed(const Table& table, int cardNo);

// One line of the hand list: the name, 21 - 2k blanks for a name of k characters, cost, "/",
// type line.
QString HandLine(const CardRecord& card);
// Black below 8 cards in hand, red from 8 on.
Colour HandListColour(int handCount);
