#pragma once
#include <QDialog>

class QListWidget;

// A list of cards whose order the player changes with "上に移動" and "下に移動", and "閉じる".
class ReorderListDialog : public QDialog {
public:
    ReorderListDialog(const QString& name, const QString& caption, QWidget* parent);

protected:
    // Moves the selected line one place up (-1) or down (1).
    virtual void MoveSelected(int step) = 0;
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_ = nullptr;
};
