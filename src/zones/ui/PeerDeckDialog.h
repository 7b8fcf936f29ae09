#pragma once
#include <QDialog>
#include <QList>

class QListWidget;
struct Table;

// Form10: the other player's top deck cards, put in a new order by moving lines up and down.
class PeerDeckDialog : public QDialog {
public:
    PeerDeckDialog(Table& table, const QList<int>& cards, QWidget* parent);

    // The cards in the order the list shows them now.
    QList<int> Order() const;

private:
    void Move(int step);

    Table& table_;
    QListWidget* list_ = nullptr;
};
