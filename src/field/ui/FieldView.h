#pragma once
#include "zones/ui/CardDrag.h"

#include <QWidget>
#include <functional>

struct Table;

// Picture1: the play field as the last repaint drew it, and what the pointer does on it.
class FieldView : public QWidget {
public:
    FieldView(Table& table, QWidget* parent);

    // A right click pops up the field menu, with Shift the remark menu.
    std::function<void(const QPoint& globalPos)> OnFieldMenu;
    std::function<void(const QPoint& globalPos)> OnRemarkMenu;
    // A right click with Ctrl shows the card help window.
    std::function<void()> OnShowCardHelpWindow;
    // After a press or a drop the keyboard goes to the chat line.
    std::function<void()> OnDone;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void LeftPress(int slot, QPointF point);
    void RightPress(int slot, const QMouseEvent* event);

    Table& table_;
    DragStarter drag_;
};
