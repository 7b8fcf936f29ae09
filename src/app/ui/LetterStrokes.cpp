#include "LetterStrokes.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The letter on a box of 1 × 1.
QPainterPath UnitLetter(QChar letter)
{
    QPainterPath path;
    if (letter == u'W') {
        path.moveTo(0.04, 0.06);
        path.lineTo(0.26, 0.94);
        path.lineTo(0.5, 0.3);
        path.lineTo(0.74, 0.94);
        path.lineTo(0.96, 0.06);
    } else if (letter == u'O') {
        path.addEllipse(QRectF(0.1, 0.04, 0.8, 0.92));
    } else if (letter == u'?') {
        path.moveTo(0.18, 0.3);
        path.cubicTo(0.18, -0.02, 0.82, -0.02, 0.82, 0.3);
        path.cubicTo(0.82, 0.5, 0.5, 0.5, 0.5, 0.7);
        path.addEllipse(QPointF(0.5, 0.93), 0.02, 0.02);
    }
    return path;
}

} // namespace

void DrawLetter(QPainter& painter, QChar letter, const QRectF& box, const QColor& colour)
{
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width(), box.height());
    // The pen is drawn in the box's units: a seventh of its height, as a bold letter's strokes.
    QPen pen(colour, 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(UnitLetter(letter));
    painter.restore();
}
