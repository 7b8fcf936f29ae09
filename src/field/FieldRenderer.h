#pragma once
#include <QImage>
#include <QSize>

struct Table;

// The size of a full-size card on the field; small cards are two thirds of it.
inline constexpr int CardWidth = 57;
inline constexpr int CardHeight = 65;

// Draws the whole field into table.FieldPicture at the field's size, shows it and brings the
// remark menu's list of field cards up to date.
void RepaintField(Table& table);

// The drawing alone: background, the other player's area, every card in slot order.
QImage DrawField(const Table& table, QSize size);
