#pragma once
#include <QHash>
#include <QImage>
#include <QSize>

struct Table;

// The size of a full-size card on the field; small cards are two thirds of it.
inline constexpr int CardWidth = 57;
inline constexpr int CardHeight = 65;

// What the drawing keeps between repaints: pictures scaled to the card size and laid-out texts,
// so a repaint of a full field stays quick.
struct FieldDrawCache {
    // A card's lines of text, drawn once onto a transparent picture.
    QHash<QString, QImage> TextBlocks;
    // Comments on their white strips.
    QHash<QString, QImage> Comments;
    QHash<quint64, QImage> Faces;
};

// Draws the whole field into table.FieldPicture at the field's size, shows it and brings the
// remark menu's list of field cards up to date.
void RepaintField(Table& table);

// The drawing alone: background, the other player's area, every card in slot order.
QImage DrawField(const Table& table, QSize size);
