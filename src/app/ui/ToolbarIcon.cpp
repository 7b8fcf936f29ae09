#include "ToolbarIcon.h"

#include "zones/ui/CardDrag.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ToolbarIcon::ToolbarIcon(const QString& name, const QPixmap& picture, const QString& toolTip, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    setPixmap(picture);
    setToolTip(toolTip);
    setFixedSize(32, 32);
    setAcceptDrops(true);
}

void ToolbarIcon::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    if (OnPress)
        OnPress(event);
}

void ToolbarIcon::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMove)
        OnMove(event);
}

void ToolbarIcon::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnRelease)
        OnRelease(event);
    // The release of a double click's second press is no click of its own.
    if (pressed_ && OnClick && rect().contains(event->position().toPoint()))
        OnClick();
    pressed_ = false;
}

void ToolbarIcon::mouseDoubleClickEvent(QMouseEvent*)
{
    pressed_ = false;
    if (OnDoubleClick)
        OnDoubleClick();
}

void ToolbarIcon::dragEnterEvent(QDragEnterEvent* event)
{
    if (OnCardDrop && IsCardDrag(event->mimeData()))
        event->acceptProposedAction();
}

void ToolbarIcon::dragMoveEvent(QDragMoveEvent* event)
{
    if (OnCardDrop && IsCardDrag(event->mimeData()))
        event->acceptProposedAction();
}

void ToolbarIcon::dropEvent(QDropEvent* event)
{
    if (!OnCardDrop || !IsCardDrag(event->mimeData()))
        return;
    event->acceptProposedAction();
    OnCardDrop(CtrlHeld(event));
}

namespace {

QPixmap Canvas(const std::function<void(QPainter&)>& draw)
{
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

} // namespace

QPixmap DeckPicture()
{
    return Canvas([](QPainter& painter) {
        for (int i = 2; i >= 0; --i)
            CardBack(painter, QRectF(5 + 3 * i, 2 + 2 * i, 18, 24));
    });
}

QPixmap TempPicture()
{
    return Canvas([](QPainter& painter) {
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
        QFont font;
        font.setBold(true);
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(QColor(0x20, 0x60, 0x20));
        painter.drawText(QRectF(6, 3, 20, 26), Qt::AlignCenter, QStringLiteral("?"));
    });
}
