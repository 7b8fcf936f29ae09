#include "PeerDeckDialog.h"

#include "app/Numbers.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "zones/PileOps.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

PeerDeckDialog::PeerDeckDialog(Table& table, const QList<int>& cards, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , table_(table)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("相手のデッキの順番を変える"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    for (int card : cards)
        list_->addItem(ThreeDigits(card) + u' ' + CardName(table_, card));
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* line) {
        ShowCardHelp(table_, ToInt16(LeadingNumericValue(line->text())).value_or(0));
    });
    auto* up = new QPushButton(QStringLiteral("上に移動"), this);
    up->setObjectName(QStringLiteral("Command2"));
    auto* down = new QPushButton(QStringLiteral("下に移動"), this);
    down->setObjectName(QStringLiteral("Command3"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("Command1"));
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 4, 1);
    layout->addWidget(up, 0, 1);
    layout->addWidget(down, 1, 1);
    layout->addWidget(close, 3, 1);
    layout->setRowStretch(2, 1);
    resize(380, 280);
}

void PeerDeckDialog::Move(int step)
{
    const int row = list_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list_->count())
        return;
    list_->insertItem(target, list_->takeItem(row));
    list_->setCurrentRow(target);
}

QList<int> PeerDeckDialog::Order() const
{
    QList<int> cards;
    for (int row = 0; row < list_->count(); ++row)
        cards.append(ToInt16(LeadingNumericValue(list_->item(row)->text())).value_or(0));
    return cards;
}
