/*
 * Builds, runs and recognises this program's card drags between zone widgets. The MIME data under
 * a private format carries only the table's drag source, and drop targets read the rest from the
 * table's drag state. DragStarter turns a press followed by a long enough held move into a single
 * drag start.
 */
#include "CardDrag.h"

#include "app/Table.h"

#include <QApplication>
#include <QDrag>
#include <QWidget>
#include <QDropEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

namespace {

const QString kCardMime = QStringLiteral("application/x-ovw32-card");

// A small card face that follows the pointer; two thirds the size with small cards.
QPixmap DragImage(const Table& table)
{
    const QSize size = table.View.SmallCards ? QSize(38, 43) : QSize(57, 65);
    QPixmap pixmap(size);
    pixmap.fill(QColor(0xF0, 0xE8, 0xD0));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x60, 0x40, 0x20), 2));
    painter.drawRect(QRect(QPoint(1, 1), size - QSize(2, 2)));
    painter.drawLine(8, 10, size.width() - 8, 10);
    return pixmap;
}

} // namespace

QDrag* MakeCardDrag(QWidget* source, const Table& table, std::optional<QPoint> hotSpot)
{
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    // Only the source code travels in the MIME data; the dragged index stays in table.Drag.
    data->setData(kCardMime, QByteArray::number(table.Drag.DragSource));
    drag->setMimeData(data);
    drag->setPixmap(DragImage(table));
    drag->setHotSpot(hotSpot.value_or(QPoint(0, 0)));
    return drag;
}

bool RunCardDrag(QWidget* source, const Table& table, std::optional<QPoint> hotSpot)
{
    // exec blocks until the drop; IgnoreAction means no target accepted it.
    return MakeCardDrag(source, table, hotSpot)->exec(Qt::MoveAction) != Qt::IgnoreAction;
}

bool IsCardDrag(const QDropEvent* event)
{
    // source() is null for a drag from another process, so the format alone would also accept
    // foreign drags.
    return event->source() && event->mimeData() && event->mimeData()->hasFormat(kCardMime);
}

bool CtrlHeld(const QDropEvent* event) { return event->modifiers().testFlag(Qt::ControlModifier); }

void DragStarter::Arm(QPoint at)
{
    start_ = at;
    armed_ = true;
}

bool DragStarter::Starts(const QMouseEvent* move, Qt::MouseButtons held)
{
    if (!armed_ || !(move->buttons() & held))
        return false;
    // Manhattan distance is compared against the platform threshold: with a threshold of 10, a
    // move 6 right and 3 down (9) starts nothing.
    if ((move->position().toPoint() - start_).manhattanLength() < QApplication::startDragDistance())
        return false;
    // Disarms so later moves during the same press start no second drag.
    armed_ = false;
    return true;
}
