/*
 * A bar that follows left-button drags along one axis in global coordinates and reports each step
 * through OnDrag. After each report start_ moves to the current position, so the deltas of one
 * drag add up to its whole distance.
 */
#include "SplitterBar.h"

#include <QMouseEvent>

SplitterBar::SplitterBar(const QString& name, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , orientation_(orientation)
{
    setObjectName(name);
    setCursor(orientation == Qt::Vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

int SplitterBar::Position(const QMouseEvent* event) const
{
    const QPoint global = event->globalPosition().toPoint();
    // Global coordinates keep the delta right even when the layout moves the bar under the
    // pointer.
    return orientation_ == Qt::Vertical ? global.y() : global.x();
}

void SplitterBar::Follow(const QMouseEvent* event)
{
    if (busy_)
        return;
    busy_ = true;
    const int current = Position(event);
    // For example, a start of 300 and a current position of 290 give a delta of +10.
    const int delta = start_ - current;
    start_ = current;
    if (OnDrag)
        OnDrag(delta);
    busy_ = false;
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    start_ = Position(event);
    dragging_ = true;
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // A move arriving with the left button already up ends the drag without a report.
    if (!(event->buttons() & Qt::LeftButton)) {
        dragging_ = false;
        return;
    }
    Follow(event);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    Follow(event);
    dragging_ = false;
}
