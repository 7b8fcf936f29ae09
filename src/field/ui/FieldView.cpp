/*
 * Shows table.FieldPicture and turns pointer input into table actions. A press hit-tests the slot
 * under the pointer. A left press on an own card starts a field drag and arms drag_, while a left
 * press on any other card shows its help. A right press goes to the menu callbacks. Moving updates
 * the tooltip and starts the card drag once drag_ allows it. A release with nothing dragged drops
 * the card in place. Every callback is optional and is checked before it is called.
 */
#include "FieldView.h"

#include "app/Table.h"
#include "decks/CardHelp.h"
#include "field/FieldPointer.h"
#include "field/FieldRenderer.h"
#include "zones/ui/CardDrag.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

FieldView::FieldView(Table& table, QWidget* parent)
    : QWidget(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("Picture1"));
    setMouseTracking(true);
    setAcceptDrops(true);
    // paintEvent fills the whole rect before drawing, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The grey fill covers any area that lies beyond a picture smaller than the widget.
    painter.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    painter.drawImage(0, 0, table_.FieldPicture);
}

void FieldView::mouseMoveEvent(QMouseEvent* event)
{
    setToolTip(FieldToolTip(table_, FieldHitTest(table_, event->position())));
    if (drag_.Starts(event)) {
        // GrabOffset is in full-size units and small cards are drawn at 2/3, so an offset of
        // (30,45) becomes (20,30).
        const double scale = table_.View.SmallCards ? 2.0 / 3.0 : 1.0;
        RunCardDrag(this, table_, (QPointF(table_.GrabOffset) * scale).toPoint());
    }
}

void FieldView::mouseReleaseEvent(QMouseEvent* event)
{
    // A press on an own card that never moved drops it where it lies: the card comes to the top
    // and is selected, as a move by no distance.
    if (drag_.Disarm() && table_.Drag.DragSource == DragFromField) {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        DropOnField(table_, event->position(), modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
    }
    if (OnDone)
        OnDone();
}

void FieldView::mousePressEvent(QMouseEvent* event)
{
    // The point is rounded to whole pixels, so the hit test and drag_.Arm work from the same
    // position.
    const QPointF point = event->position().toPoint();
    const int slot = FieldHitTest(table_, point);
    // While only watching, a card pressed is shown in the card help and nothing else happens.
    if (table_.Watching && event->button() == Qt::LeftButton) {
        // ScratchSlot means no card is under the pointer, so Field is not indexed then.
        if (slot != ScratchSlot)
            ShowCardHelp(table_, table_.Field[slot].CardNo);
        return;
    }
    if (event->button() == Qt::LeftButton)
        LeftPress(slot, point);
    else
        RepaintField(table_);
    if (event->button() == Qt::RightButton)
        RightPress(slot, event);
    if (OnDone)
        OnDone();
}

void FieldView::LeftPress(int slot, QPointF point)
{
    if (slot == ScratchSlot) {
        RepaintField(table_);
        return;
    }
    const FieldCard& card = table_.Field[slot];
    if (!card.IsOwn()) {
        ShowCardHelp(table_, card.CardNo);
        RepaintField(table_);
        return;
    }
    BeginFieldDrag(table_, slot, point);
    RepaintField(table_);
    drag_.Arm(point.toPoint());
}

void FieldView::RightPress(int slot, const QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QPoint global = event->globalPosition().toPoint();
    // Only a plain right click opens the field menu, and watching blocks only this branch. Ctrl
    // shows the help and Shift opens the remark menu; with both held, both run.
    if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
        if (table_.Watching)
            return;
        SelectForMenu(table_, slot);
        RepaintField(table_);
        if (OnFieldMenu)
            OnFieldMenu(global);
    }
    if (modifiers & Qt::ControlModifier) {
        if (OnShowCardHelpWindow)
            OnShowCardHelpWindow();
        if (slot != ScratchSlot)
            ShowCardHelp(table_, table_.Field[slot].CardNo);
    }
    if ((modifiers & Qt::ShiftModifier) && OnRemarkMenu)
        OnRemarkMenu(global);
}

void FieldView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FieldDoubleClick(table_, event->position());
}

void FieldView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only card drags are accepted; anything else is left unaccepted and so is refused.
    if (IsCardDrag(event))
        event->acceptProposedAction();
}

void FieldView::dragMoveEvent(QDragMoveEvent* event)
{
    if (IsCardDrag(event))
        event->acceptProposedAction();
}

void FieldView::dropEvent(QDropEvent* event)
{
    if (!IsCardDrag(event))
        return;
    event->acceptProposedAction();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // OnDone runs only when DropOnField reports that the drop took effect.
    if (DropOnField(table_, event->position(), modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier) && OnDone)
        OnDone();
}
