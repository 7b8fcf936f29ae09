#pragma once
#include <QChar>
#include <QColor>
#include <QRectF>

class QPainter;

// A letter of the program's own pictures ("W", "O" or "?"), drawn as strokes that fill the box:
// pictures drawn at start-up load no font for their letters (a bold face of a Japanese font is
// megabytes to read for three letters).
void DrawLetter(QPainter& painter, QChar letter, const QRectF& box, const QColor& colour);
