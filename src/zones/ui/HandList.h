#pragma once
#include "CardDrag.h"

#include <QTreeWidget>
#include <functional>

struct Table;

// ListView1: the hand, one line per card; cards are dragged from it and dropped on it.
class HandList : public QTreeWidget {
public:
    HandList(Table& table, QWidget* parent);

    // Rebuilds the lines from HandPile.
    void Refresh();

    // Any button but the left one shows the card help window.
    std::function<void()> OnShowCardHelpWindow;
    // After a press or a drop the keyboard goes to the chat line.
    std::function<void()> OnDone;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Table& table_;
    DragStarter drag_;
};
