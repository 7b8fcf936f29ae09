#pragma once
#include "ReorderListDialog.h"

#include <QList>

struct Table;

// Form10: the other player's top deck cards, put in a new order by moving lines up and down.
class PeerDeckDialog : public ReorderListDialog {
public:
    PeerDeckDialog(Table& table, const QList<int>& cards, QWidget* parent);

    // The cards in the order the list shows them now.
    QList<int> Order() const;

protected:
    void MoveSelected(int step) override;

private:
    Table& table_;
};
