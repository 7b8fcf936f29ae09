/*
 * Draws every toolbar picture in code. Canvas gives each picture a fresh transparent, antialiased
 * pixmap and runs a drawing function on it. The helpers CardBack, CardFace, ArcArrow, SignBadge
 * and Bolt draw shared parts into that painter, and the public functions combine them. Paired
 * pictures share one drawing function that takes the sign. Coordinates are pixels of the 32 × 32
 * square, with y growing downward.
 */
#include "ToolbarPictures.h"

#include "LetterStrokes.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace {

const QColor Ink(0x18, 0x18, 0x28);
const QColor Paper(0xF6, 0xF2, 0xE2);
const QColor Light(0xFF, 0xFF, 0xFF);
const QColor Green(0x3C, 0xD0, 0x50);
const QColor Red(0xE0, 0x28, 0x28);
const QColor Gold(0xFF, 0xCC, 0x20);

QPixmap Canvas(const std::function<void(QPainter&)>& draw)
{
    // Every picture gets the same size and transparent ground, so no caller sizes or clears one.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

void CardBack(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(QColor(0x20, 0x20, 0x40), 1.2));
    painter.setBrush(QColor(0x38, 0x58, 0xA8));
    painter.drawRoundedRect(rect, 2, 2);
    painter.setPen(QPen(QColor(0xE8, 0xD8, 0x90), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(2.5, 2.5, -2.5, -2.5), 1, 1);
}

// A face-up card: a light face with a dark edge, a picture window and two lines of text.
void CardFace(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(Ink, 1.2));
    painter.setBrush(Paper);
    painter.drawRoundedRect(rect, 2, 2);
    const double margin = rect.width() * 0.16;
    const QRectF art(rect.left() + margin, rect.top() + margin, rect.width() - 2 * margin, rect.height() * 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x70, 0xA8, 0xE0));
    painter.drawRect(art);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (double y : {art.bottom() + rect.height() * 0.16, art.bottom() + rect.height() * 0.3})
        painter.drawLine(QPointF(art.left(), y), QPointF(art.right(), y));
}

// An arc with an arrow head at its end; angles in degrees, counter-clockwise from three o'clock.
void ArcArrow(QPainter& painter, QPointF centre, double radius, double start, double span, const QColor& colour)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);
    painter.setBrush(Qt::NoBrush);
    // The arc is stroked twice, 4.6 px of ink under 2.6 px of colour, which leaves a 1 px dark
    // outline on each side; flat caps keep the ends square under the head.
    painter.setPen(QPen(Ink, 4.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(arc);
    painter.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(arc);

    const double end = qDegreesToRadians(start + span);
    // Y is subtracted because the angles run counter-clockwise while screen y grows downward; for
    // start 100 and span 125 the end is 225°, and with centre (16, 16) and radius 12.5 the tip
    // lands near (7.16, 24.84), to the lower left.
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    const double turn = span > 0 ? 1 : -1;
    // The tangent in the arc's direction of travel, reversed by turn when the span is negative;
    // across is that tangent turned a quarter.
    const QPointF along(-std::sin(end) * turn, -std::cos(end) * turn);
    const QPointF across(-along.y(), along.x());
    // A triangle whose point is 4.5 px ahead of the arc's end and whose base is 9 px wide, across
    // it.
    const QPolygonF head{tip + along * 4.5, tip + across * 4.5, tip - across * 4.5};
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(colour);
    painter.drawPolygon(head);
}

// A round badge with a white plus or minus, at the lower right of the picture.
void SignBadge(QPainter& painter, bool plus)
{
    const QPointF centre(24, 24);
    painter.setPen(QPen(Light, 1.4));
    painter.setBrush(plus ? QColor(0x1C, 0x9C, 0x38) : Red);
    painter.drawEllipse(centre, 7, 7);
    painter.setPen(QPen(Light, 2.4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre - QPointF(4, 0), centre + QPointF(4, 0));
    if (plus)
        painter.drawLine(centre - QPointF(0, 4), centre + QPointF(0, 4));
}

QPixmap VictoryPicture(bool plus)
{
    return Canvas([plus](QPainter& painter) {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36° apart, alternating between radius 13 and radius 5.5, starting at
            // -90°, which is straight up, so the first point is (14, 2). The centre (14, 15) sits
            // left of middle and leaves the lower right for the badge.
            const double angle = qDegreesToRadians(-90.0 + 36.0 * i);
            const double radius = i % 2 == 0 ? 13.0 : 5.5;
            star << QPointF(14 + radius * std::cos(angle), 15 + radius * std::sin(angle));
        }
        painter.setPen(QPen(QColor(0xFF, 0xF4, 0xC0), 1.2));
        painter.setBrush(Gold);
        painter.drawPolygon(star);
        SignBadge(painter, plus);
    });
}

QPixmap DamagePicture(bool plus)
{
    return Canvas([plus](QPainter& painter) {
        QPainterPath drop;
        drop.moveTo(16, 1.5);
        drop.cubicTo(18, 8, 26, 12, 26, 19.5);
        // The lower half of the circle of radius 10 about (16, 19.5): starting at three o'clock,
        // the negative sweep runs clockwise through the bottom to (6, 19.5).
        drop.arcTo(QRectF(6, 9.5, 20, 20), 0, -180);
        drop.cubicTo(6, 12, 14, 8, 16, 1.5);
        painter.setPen(QPen(QColor(0xFF, 0xD8, 0xD8), 1.4));
        painter.setBrush(Red);
        painter.drawPath(drop);
        painter.setPen(QPen(Light, 3, Qt::SolidLine, Qt::FlatCap));
        const QPointF centre(16, 19.5);
        painter.drawLine(centre - QPointF(5.5, 0), centre + QPointF(5.5, 0));
        if (plus)
            painter.drawLine(centre - QPointF(0, 5.5), centre + QPointF(0, 5.5));
    });
}

void Bolt(QPainter& painter)
{
    const QPolygonF bolt{{19, 1.5}, {26, 1.5}, {19.5, 11.5}, {26, 11.5}, {10, 30.5}, {14, 16}, {7, 16}};
    painter.setPen(QPen(QColor(0xFF, 0xFA, 0xE0), 1.3));
    painter.setBrush(QColor(0xFF, 0xD8, 0x28));
    painter.drawPolygon(bolt);
}

} // namespace

QPixmap RecoverAllPicture()
{
    return Canvas([](QPainter& painter) {
        CardFace(painter, QRectF(10, 8, 12, 16));
        const QPointF centre(16, 16);
        // Two equal arcs half a turn apart, from 100° and from 280°, each sweeping 125°
        // counter-clockwise about the card's centre, so together they circle it.
        ArcArrow(painter, centre, 12.5, 100, 125, Green);
        ArcArrow(painter, centre, 12.5, 280, 125, Green);
    });
}

QPixmap VictoryPlusPicture() { return VictoryPicture(true); }

QPixmap VictoryMinusPicture() { return VictoryPicture(false); }

QPixmap ExhaustPicture()
{
    return Canvas([](QPainter& painter) {
        painter.save();
        // Turned a quarter about (16, 20.5), the 16 × 24 card lies on its side and spans x 4 to 28
        // and y 12.5 to 28.5.
        painter.translate(16, 20.5);
        painter.rotate(90);
        CardFace(painter, QRectF(-8, -12, 16, 24));
        painter.restore();
        // A negative span runs clockwise, from 160° over the top to 35°.
        ArcArrow(painter, QPointF(16, 17), 13, 160, -125, QColor(0xFF, 0xA8, 0x30));
    });
}

QPixmap RecoverPicture()
{
    return Canvas([](QPainter& painter) {
        CardFace(painter, QRectF(3, 5, 17, 24));
        const QPolygonF arrow{{26, 2.5}, {31.5, 11}, {28, 11}, {28, 29}, {24, 29}, {24, 11}, {20.5, 11}};
        painter.setPen(QPen(Ink, 1.1));
        painter.setBrush(Green);
        painter.drawPolygon(arrow);
    });
}

QPixmap DamagePlusPicture() { return DamagePicture(true); }

QPixmap DamageMinusPicture() { return DamagePicture(false); }

QPixmap UseAbilityPicture()
{
    return Canvas([](QPainter& painter) { Bolt(painter); });
}

QPixmap CancelAbilityPicture()
{
    return Canvas([](QPainter& painter) {
        // The bolt shrinks to fit inside the ring that crosses it out.
        painter.save();
        // Translating, scaling and translating back makes the scaling about (16, 16) rather than
        // the corner, so the bolt stays centred.
        painter.translate(16, 16);
        painter.scale(0.72, 0.72);
        painter.translate(-16, -16);
        Bolt(painter);
        painter.restore();
        const QPointF centre(16, 16);
        const double radius = 12.5;
        // About 8.84 px on each axis, radius divided by √2, so the slash runs between the two
        // points of the ring at 45°.
        const QPointF corner(radius * M_SQRT1_2, radius * M_SQRT1_2);
        painter.setBrush(Qt::NoBrush);
        // Each shape is drawn in 5 px white and then in 3 px red on top, leaving a white edge
        // between it and the bolt.
        for (const QPen& pen : {QPen(Light, 5), QPen(Red, 3)}) {
            painter.setPen(pen);
            painter.drawEllipse(centre, radius, radius);
            painter.drawLine(centre - corner, centre + corner);
        }
    });
}

QPixmap DeckPicture()
{
    return Canvas([](QPainter& painter) {
        // Drawn back to front: the card at (11, 6) comes first, so the one at (5, 2) ends on top;
        // each step moves 3 px across and 2 px down.
        for (int i = 2; i >= 0; --i)
            CardBack(painter, QRectF(5 + 3 * i, 2 + 2 * i, 18, 24));
    });
}

QPixmap TempPicture()
{
    return Canvas([](QPainter& painter) {
        // The cards fan about (16, 17), drawn left, middle, right, so each covers the one before
        // it; the translation needs no restore because the painter ends with Canvas.
        painter.translate(16, 17);
        for (int angle : {-18, 0, 18}) {
            painter.save();
            painter.rotate(angle);
            CardBack(painter, QRectF(-8, -12, 16, 22));
            painter.restore();
        }
    });
}

QPixmap TrashPicture()
{
    return Canvas([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
        painter.setBrush(QColor(0xB0, 0xB0, 0xB8));
        QPainterPath can;
        can.moveTo(8, 9);
        can.lineTo(24, 9);
        can.lineTo(22, 29);
        can.lineTo(10, 29);
        can.closeSubpath();
        painter.drawPath(can);
        painter.drawRect(QRectF(6, 6, 20, 3));
        painter.drawLine(QPointF(13, 4), QPointF(19, 4));
        for (double x : {12.5, 16.0, 19.5})
            painter.drawLine(QPointF(x, 12), QPointF(x, 26));
    });
}

QPixmap HelpPicture()
{
    return Canvas([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x20, 0x40, 0x20), 1.2));
        painter.setBrush(QColor(0xF4, 0xF0, 0xE0));
        painter.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        // The letter box is centred on the page, at (16, 16).
        DrawLetter(painter, u'?', QRectF(11, 9, 10, 14), QColor(0x20, 0x60, 0x20));
    });
}
