#pragma once
#include <QPoint>
#include <Qt>
#include <optional>
#include <utility>

class QDrag;
class QDropEvent;
class QMouseEvent;
class QMimeData;
class QWidget;
struct Table;

// Cards move between the zones' widgets as drags of this program's own kind; what is dragged is
// in the table's drag state, the drag itself only carries the picture of a card of the field's
// size. The hot spot is where the pointer holds the picture: where a field card was grabbed, or
// the top-left corner for a card from a zone, which lands there.
QDrag* MakeCardDrag(QWidget* source, const Table& table, std::optional<QPoint> hotSpot = std::nullopt);
// Runs the drag; true when the card was dropped somewhere that took it.
bool RunCardDrag(QWidget* source, const Table& table, std::optional<QPoint> hotSpot = std::nullopt);

// True for drags that RunCardDrag of this program started; another program's drag of the same
// kind carries none of this program's drag state.
bool IsCardDrag(const QDropEvent* event);

// A press arms a drag that starts once the pointer has moved a little with the button held, so
// a plain click stays a click.
class DragStarter {
public:
    void Arm(QPoint at);
    // True when it was armed and no drag started.
    bool Disarm() { return std::exchange(armed_, false); }
    // True once, for the move that starts the drag with one of the buttons held.
    bool Starts(const QMouseEvent* move, Qt::MouseButtons held = Qt::LeftButton);

private:
    QPoint start_;
    bool armed_ = false;
};

// Ctrl held at the moment of a drop.
bool CtrlHeld(const QDropEvent* event);
