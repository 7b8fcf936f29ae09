/*
 * Provides the three count dialogs that ask how many top deck cards to act on, and the reorder
 * dialog for drawn cards. Run reads the deck maximum and refuses an empty deck before opening
 * modal. showEvent reloads the bounds, Execute checks the typed number against them, and Act
 * dispatches on the kind. For DrawAndReorder, the count dialog begins the reorder, closes, and
 * opens ReorderDialog. That dialog lists the top deck cards, moves them with MoveReorderedCard,
 * and ends the reorder however it closes.
 */
#include "CountDialogs.h"

#include "app/Table.h"
#include "decks/CardHelp.h"
#include "zones/DeckCommands.h"
#include "zones/PileOps.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct CountLook {
    const char* name;
    const char* caption;
    const char* question;
};

// ShuffleTop, and any value not listed, falls through to the last look.
CountLook LookOf(CountDialog::Kind kind)
{
    switch (kind) {
    case CountDialog::DrawAndReorder: return {"Form5", "デッキから引く", "上から何枚見ますか？"};
    case CountDialog::ShowToOpponent: return {"Form9", "デッキを相手に見せる", "上から何枚見せますか？"};
    case CountDialog::ShuffleTop: break;
    }
    return {"Form13", "デッキの上から数枚シャッフルする", "上から何枚シャッフルしますか？"};
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

CountDialog::CountDialog(Table& table, Kind kind, QWidget* parent)
    : QDialog(parent)
    , table_(table)
    , kind_(kind)
{
    const CountLook look = LookOf(kind);
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(QString::fromUtf8(look.caption));
    auto* question = new QLabel(QString::fromUtf8(look.question), this);
    // The starting 3 is not fitted to the deck; with a 2-card deck, executing it is rejected as
    // out of range.
    number_ = new QLineEdit(QStringLiteral("3"), this);
    number_->setObjectName(QStringLiteral("Text1"));
    // The validator allows only digits but also the empty text, which toInt then reports as
    // failed.
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number_));
    number_->setAlignment(Qt::AlignRight);
    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("UpDown1"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    auto* execute = Button(this, "Command1", QStringLiteral("実行"));
    execute->setDefault(true);
    auto* cancel = Button(this, "Command2", QStringLiteral("キャンセル"));
    connect(execute, &QPushButton::clicked, this, &CountDialog::Execute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(question, 0, 0, 1, 3);
    layout->addWidget(number_, 1, 0);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    layout->addLayout(arrows, 1, 1);
    layout->addWidget(execute, 2, 1, 1, 2);
    layout->addWidget(cancel, 3, 1, 1, 2);
    layout->setColumnStretch(0, 1);
}

void CountDialog::Run()
{
    // Read before exec so an empty deck is reported without the dialog ever showing.
    maximum_ = DeckDialogMaximum(table_);
    if (maximum_ == 0) {
        table_.Ui->ShowMessage(QStringLiteral("デッキにカードがありません"));
        return;
    }
    exec();
}

void CountDialog::showEvent(QShowEvent* event)
{
    // Read again on every show, since the deck may have changed since Run.
    maximum_ = DeckDialogMaximum(table_);
    minimum_ = 1;
    QDialog::showEvent(event);
}

void CountDialog::Step(int delta)
{
    // Empty text counts as 0, so up gives 1; down from 1 gives 0, which is below the minimum and
    // leaves the text unchanged.
    const int value = number_->text().toInt() + delta;
    if (value >= minimum_ && value <= maximum_)
        number_->setText(QString::number(value));
}

void CountDialog::Execute()
{
    // Showing the deck to the opponent waits for the answer; a second press meanwhile is ignored.
    if (running_)
        return;
    bool ok = false;
    const int value = number_->text().toInt(&ok);
    if (!ok || value < minimum_ || value > maximum_) {
        table_.Ui->ShowMessage(QStringLiteral("値が正しくありません"));
        return;
    }
    // Act can run a nested modal loop, during which a press could reach Execute again; the flag
    // turns that press away.
    running_ = true;
    Act(value);
    running_ = false;
}

void CountDialog::Act(int count)
{
    switch (kind_) {
    case DrawAndReorder: {
        BeginDeckReorder(table_, count);
        // Accepting first hides the count dialog before the reorder dialog opens on the same
        // parent and blocks in its own loop.
        accept();
        ReorderDialog reorder(table_, parentWidget());
        reorder.exec();
        break;
    }
    case ShowToOpponent:
        LetOpponentReorder(table_, count);
        accept();
        break;
    case ShuffleTop:
        ShuffleDeckTop(table_, count);
        accept();
        break;
    }
}

ReorderDialog::ReorderDialog(Table& table, QWidget* parent)
    : ReorderListDialog(QStringLiteral("Form6"), QStringLiteral("デッキから引く"), parent)
    , table_(table)
{
    connect(List(), &QListWidget::itemClicked, this, [this](QListWidgetItem* line) {
        const int index = List()->row(line);
        // Checked against the current deck count before reading the pile.
        if (index >= 0 && index < PileCount(table_.Zones.DeckPile))
            ShowCardHelp(table_, table_.Zones.DeckPile[std::size_t(index)]);
    });
    Fill(-1);
}

void ReorderDialog::Fill(int selected)
{
    List()->clear();
    const Pile& deck = table_.Zones.DeckPile;
    // Lists at most DarwMax cards and never past the end of the deck.
    for (int i = 0; i < table_.DarwMax && i < PileCount(deck); ++i)
        List()->addItem(CardName(table_, deck[std::size_t(i)]));
    if (selected >= 0)
        List()->setCurrentRow(selected);
}

void ReorderDialog::MoveSelected(int step)
{
    const int index = List()->currentRow();
    if (index < 0)
        return;
    // MoveReorderedCard returns the moved card's new row, so the refill keeps it selected.
    Fill(MoveReorderedCard(table_, index, step < 0));
    List()->setFocus();
}

void ReorderDialog::done(int result)
{
    // Both accept and reject end in done, and closing the window rejects, so the reorder is ended
    // on every way out.
    EndDeckReorder(table_);
    QDialog::done(result);
}
