/*
 * Builds the side-boarding window and keeps its two lists in step with lists_, which
 * LoadSideBoarding fills from the table's zones when the window is made. Every edit, whether from
 * a button, a double-click or a drop between the lists, goes through Change. Change applies a
 * function to lists_ and rebuilds both lists with ShowLists. When the edit leaves a deck line
 * selected, PointAt shows that card's help and moves the side list to the last side line of the
 * same card. Only the OK button hands lists_ to ConfirmSideBoarding, and the window closes only
 * when that call returns true.
 */
#include "SideBoardingWindow.h"

#include "EditorControls.h"
#include "EditorList.h"
#include "app/Fonts.h"
#include "app/Table.h"
#include "decks/CardHelp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's design size in pixels (15 twips each); a system whose fonts need more gets more.
constexpr QSize kDesignSize(530, 324);
constexpr int kBarWidth = 180;

} // namespace

SideBoardingWindow::SideBoardingWindow(Table& table, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
    , table_(table)
    , lists_(LoadSideBoarding(table.Zones))
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("サイドボーディング"));
    // Cancel, the title bar and a confirmed OK all end in close(), so each of them also frees the
    // window and its child widgets.
    setAttribute(Qt::WA_DeleteOnClose);

    sideList_ = new EditorList(QStringLiteral("List1"), kBarWidth, table_, this);
    deckList_ = new EditorList(QStringLiteral("List2"), kBarWidth, table_, this);
    for (EditorList* list : {sideList_, deckList_})
        list->setFont(GothicFont(9));
    total_ = EditorLabel(QString(), "Label2", this);
    QPushButton* intoDeck = EditorButton(QStringLiteral("デッキに移す"), "Command1", this);
    QPushButton* intoSide = EditorButton(QStringLiteral("サイドに移す"), "Command2", this);
    QPushButton* up = EditorButton(QStringLiteral("上"), "Command3", this);
    QPushButton* down = EditorButton(QStringLiteral("下"), "Command4", this);
    QPushButton* ok = EditorButton(QStringLiteral("ＯＫ"), "Command5", this);
    QPushButton* cancel = EditorButton(QStringLiteral("キャンセル"), "Command6", this);

    // Column 0 holds the side list, column 1 the two move buttons between stretches, column 2 the
    // deck list with the total beneath it, and column 3 the up and down buttons. Row 5 spans all
    // four columns, with Cancel and OK pushed to the right.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(EditorLabel(QStringLiteral("サイドボード"), "Label1", this), 0, 0);
    grid->addWidget(EditorLabel(QStringLiteral("デッキ"), "Label3", this), 0, 2);
    grid->addWidget(sideList_, 1, 0, 3, 1);
    auto* between = new QVBoxLayout;
    between->addStretch(1);
    between->addWidget(intoDeck);
    between->addWidget(intoSide);
    between->addStretch(1);
    grid->addLayout(between, 1, 1, 3, 1);
    grid->addWidget(deckList_, 1, 2, 3, 1);
    grid->addWidget(up, 1, 3);
    grid->addWidget(down, 2, 3);
    grid->addWidget(total_, 4, 2);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(cancel);
    closing->addWidget(ok);
    grid->addLayout(closing, 5, 0, 1, 4);
    // Row 3 and the two list columns take any extra space, so the lists grow while the buttons
    // keep their size.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // Moves that select a deck line show its card, as a click on it would.
    connect(intoDeck, &QPushButton::clicked, this, [this] { Change(MoveIntoDeck, true); });
    // False here: after a move into the side board, nothing in the deck list is pointed at.
    connect(intoSide, &QPushButton::clicked, this, [this] { Change(MoveIntoSide, false); });
    // The inner lambdas capture nothing, so they convert to the plain function pointer that Change
    // takes. Up and down reorder only the deck's rows.
    connect(up, &QPushButton::clicked, this, [this] { Change([](SideBoarding& l) { MoveSelectedUp(l.Deck); }, true); });
    connect(down, &QPushButton::clicked, this, [this] { Change([](SideBoarding& l) { MoveSelectedDown(l.Deck); }, true); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, [this] {
        // When ConfirmSideBoarding returns false, the window stays open.
        if (ConfirmSideBoarding(table_, lists_))
            close();
    });
    // The bool argument is ignored. A double-click moves the line into the other list, just as the
    // matching button does.
    sideList_->OnDoubleClick = [this](bool) { Change(MoveIntoDeck, true); };
    deckList_->OnDoubleClick = [this](bool) { Change(MoveIntoSide, false); };
    for (EditorList* list : {sideList_, deckList_}) {
        // A click passes the clicked row to PointAt; on the deck list this also moves the side
        // list's current row.
        connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) { PointAt(list, list->row(item)); });
        list->OnDrop = [this, list](EditorList* from) { Dropped(from, list); };
    }
    // A line selected by the keys or by the window counts as clicked; the refills select without it.
    const std::pair<EditorList*, int*> selections[] = {{sideList_, &lists_.Side.Selected}, {deckList_, &lists_.Deck.Selected}};
    for (const auto& [list, selected] : selections) {
        // The init-captures copy the structured bindings into the lambda. The row is stored in the
        // matching Selected field first, so lists_ holds the row the keys or the window chose
        // before PointAt reads it.
        list->OnSelected = [this, list = list, selected = selected](int row) {
            *selected = row;
            PointAt(list, row);
        };
    }

    ShowLists();
    // The load selects the last line of each list it touched, which shows that card; the side
    // list was still empty while the deck list was loaded.
    if (HasSelection(lists_.Deck))
        ShowCardHelp(table_, lists_.Deck.Rows[lists_.Deck.Selected].CardNo);
    // PointAt returns at once for an out-of-range row. So the deck card's help stays up when the
    // side board has no selection, and is replaced by the side card's help when it has one.
    PointAt(sideList_, lists_.Side.Selected);
    // The size is at least 530 by 324 and grows on either axis to fit the layout. For example, a
    // size hint of 560 by 300 gives 560 by 324.
    setFixedSize(kDesignSize.expandedTo(sizeHint()));
    // Shifts the window so that its centre lands on the centre of the parent's geometry.
    if (parent)
        move(parent->geometry().center() - rect().center());
}

void SideBoardingWindow::ShowLists()
{
    // Both lists are refilled from lists_ with the same line formatter. The label counts copies in
    // the deck only, not in the side board.
    const auto line = [this](const DeckRow& row) { return SideBoardingLine(table_.Cards.Cards, row); };
    sideList_->ShowRows(lists_.Side, line);
    deckList_->ShowRows(lists_.Deck, line);
    total_->setText(CardTotalText(TotalCopies(lists_.Deck.Rows)));
}

void SideBoardingWindow::PointAt(EditorList* list, int row)
{
    // Any list other than deckList_ is taken as the side list.
    const DeckRows& rows = list == deckList_ ? lists_.Deck : lists_.Side;
    // Negative rows and rows past the end show nothing.
    if (row < 0 || row >= rows.Rows.size())
        return;
    const int cardNo = rows.Rows[row].CardNo;
    ShowCardHelp(table_, cardNo);
    if (list != deckList_)
        return;
    // A result below 0 means the side board has no copy of the card, and the side list is left as
    // it was.
    const int sideLine = LastLineOfCard(lists_.Side.Rows, cardNo);
    if (sideLine >= 0)
        sideList_->setCurrentRow(sideLine);
}

void SideBoardingWindow::Change(void (*change)(SideBoarding&), bool deckLineSelected)
{
    // The widgets are rebuilt from lists_ after every change, so the change must act on lists_ and
    // not on the widgets.
    change(lists_);
    ShowLists();
    // This runs after the refill, so it reads the selection that the change left in
    // lists_.Deck.Selected.
    if (deckLineSelected)
        PointAt(deckList_, lists_.Deck.Selected);
}

void SideBoardingWindow::Dropped(EditorList* from, EditorList* on)
{
    // Only drops across from the other list move anything. A drop onto the list it started from
    // does nothing.
    if (from == sideList_ && on == deckList_)
        Change(MoveIntoDeck, true);
    else if (from == deckList_ && on == sideList_)
        Change(MoveIntoSide, false);
}
