#pragma once
#include "log/WireForms.h"

#include <QString>

struct FieldCard;
struct Table;

// Sends either form for the slot's card.
void SendSideLine(Table& table, int slot, const QString& attribute, const QString& value);
void SendPlainLine(Table& table, int slot, const QString& attribute, const QString& value);

// Compacts the field and tells the peers to do the same (">LASTF"); every new card starts so.
void CompactFieldAndNotify(Table& table);

// A new own card in slot 1024: the field compacted (and the peers told), the lowest free field
// number, selected, everything else cleared. Nothing, after telling the player when asked to,
// when every slot holds a card already.
FieldCard* PlaceNewOwnCard(Table& table, int cardNo, bool tellWhenFull);
