/*
 * Fills the reorder list with the other player's cards as "number name" lines and reads the order
 * back from that same text. The number at the front of each line is the only place a card is kept,
 * so MoveSelected and Order work on line text alone.
 */
#include "PeerDeckDialog.h"

#include "base/Numbers.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "zones/PileOps.h"

#include <QListWidget>

PeerDeckDialog::PeerDeckDialog(Table& table, const QList<int>& cards, QWidget* parent)
    : ReorderListDialog(QStringLiteral("Form10"), QStringLiteral("相手のデッキの順番を変える"), parent)
    , table_(table)
{
    for (int card : cards)
        List()->addItem(ThreeDigits(card) + u' ' + CardName(table_, card));
    connect(List(), &QListWidget::itemClicked, this, [this](QListWidgetItem* line) {
        // A line that does not start with a number reading as 16 bits falls back to card 0.
        ShowCardHelp(table_, ToInt16(LeadingNumericValue(line->text())).value_or(0));
    });
}

void PeerDeckDialog::MoveSelected(int step)
{
    const int row = List()->currentRow();
    const int target = row + step;
    // Row -1 means nothing is selected. A move past either end does nothing: row 0 with step -1
    // gives target -1 and returns.
    if (row < 0 || target < 0 || target >= List()->count())
        return;
    List()->insertItem(target, List()->takeItem(row));
    List()->setCurrentRow(target);
}

QList<int> PeerDeckDialog::Order() const
{
    QList<int> cards;
    for (int row = 0; row < List()->count(); ++row)
        cards.append(ToInt16(LeadingNumericValue(List()->item(row)->text())).value_or(0));
    return cards;
}
