/*
 * Turns a QLabel into a fixed 32 × 32 toolbar picture that hands raw mouse events to optional
 * handlers. A left press followed by a release inside the icon becomes OnClick. Card drags are
 * accepted only while OnCardDrop is set.
 */
#include "ToolbarIcon.h"

#include "zones/ui/CardDrag.h"

#include <QDragEnterEvent>
#include <QMouseEvent>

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
    // Only a left press arms a click; any other button disarms it.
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
    // OnRelease runs before OnClick, and runs whether or not the release counts as a click.
    if (OnRelease)
        OnRelease(event);
    // The release of a double click's second press is no click of its own.
    if (pressed_ && OnClick && rect().contains(event->position().toPoint()))
        OnClick();
    pressed_ = false;
}

void ToolbarIcon::mouseDoubleClickEvent(QMouseEvent*)
{
    // Disarming here means the release that follows the double click fires no OnClick.
    pressed_ = false;
    if (OnDoubleClick)
        OnDoubleClick();
}

void ToolbarIcon::dragEnterEvent(QDragEnterEvent* event)
{
    // Refusing the enter and the move keeps the drop from being offered; dropEvent still checks
    // both conditions again.
    if (OnCardDrop && IsCardDrag(event))
        event->acceptProposedAction();
}

void ToolbarIcon::dragMoveEvent(QDragMoveEvent* event)
{
    if (OnCardDrop && IsCardDrag(event))
        event->acceptProposedAction();
}

void ToolbarIcon::dropEvent(QDropEvent* event)
{
    if (!OnCardDrop || !IsCardDrag(event))
        return;
    event->acceptProposedAction();
    OnCardDrop(CtrlHeld(event));
}
