#pragma once
#include <QPointF>
#include <QString>

struct Table;

// The topmost card whose inside (edges excluded) holds the point of the field picture, or -1.
int FieldHitTest(const Table& table, QPointF point);

// The tool tip of the card in the slot: its name, and for characters, tags, tokens and face-down
// cards "：気力" with the spirit and the damage.
QString FieldToolTip(const Table& table, int slot);

// A left press on an own card starts moving it: the drag state and where it was grabbed.
void BeginFieldDrag(Table& table, int slot, QPointF point);

// A right press selects the own card under the pointer, other selections staying.
void SelectForMenu(Table& table, int slot);

// Exhausts, recovers or turns face up the card under the point; battle cards on either side.
void FieldDoubleClick(Table& table, QPointF point);

// A drop on the field at the point of the field picture: a field card moves, a zone's card is
// placed. Ctrl places face down, Shift lets a character from the hand enter exhausted. False
// when the drop was ignored.
bool DropOnField(Table& table, QPointF point, bool ctrl, bool shift);

// Every slot of the field holds a card.
bool FieldFull(const Table& table);

inline const QString FieldFullMessage = QStringLiteral("場にこれ以上カードを置けません（1025枚まで）");
