/*
 * Shows the hand pile as a one-column list and handles drags out of and into it. Refresh rebuilds
 * one line per card through HandLine, coloured by hand size. A press on a line records the hand
 * index as the table's drag state. A left press arms the DragStarter, and a later move past the
 * threshold runs a card drag; other buttons call OnShowCardHelpWindow instead. A release shows
 * help for the recorded card, drops of this program's card drags go to DropOnHand, and OnDone
 * follows an accepted drag, a release or a drop.
 */
#include "HandList.h"

#include "CardDrag.h"
#include "app/Fonts.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "zones/Drops.h"
#include "zones/HandCommands.h"
#include "zones/PileOps.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyleOptionHeader>

namespace {

// Qt sizes a header's sections in bold, as a highlighted section is drawn, and so reads a bold
// face of the Japanese font at start-up; this header highlights none and is sized in its own font.
class PlainHeader : public QHeaderView {
public:
    explicit PlainHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
        // As a tree view's own header.
        setSectionsMovable(true);
        setStretchLastSection(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        // Without a model, the section is sized for empty text.
        option.text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        // Sized by the style from the option alone, in this widget's own font, with no bold face
        // involved.
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

HandList::HandList(Table& table, QWidget* parent)
    : QTreeWidget(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("ListView1"));
    setHeader(new PlainHeader(this));
    setRootIsDecorated(false);
    setHeaderLabels({QStringLiteral("手札")});
    setFont(GothicFont(9));
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    header()->setSectionsClickable(true);
    // A click anywhere on the header sorts the hand pile.
    connect(header(), &QHeaderView::sectionClicked, this, [this] { SortHand(table_); });
}

void HandList::Refresh()
{
    clear();
    const Pile& hand = table_.Zones.HandPile;
    const int count = PileCount(hand);
    const QColor colour = ToQColor(HandListColour(count));
    for (int i = 0; i < count; ++i) {
        // The hand number indexes the card table directly; a pile holds only card-file numbers.
        auto* line = new QTreeWidgetItem(this, {HandLine(table_.Cards.Cards[hand[std::size_t(i)]])});
        line->setForeground(0, colour);
    }
}

void HandList::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* line = itemAt(event->position().toPoint());
    // A press on empty space leaves the drag state and the DragStarter as they were.
    if (!line)
        return;
    setCurrentItem(line);
    // Recorded before the button check, so a right press also sets the hand index that the release
    // and help use.
    StartListDrag(table_, DragFromHand, indexOfTopLevelItem(line));
    if (event->button() != Qt::LeftButton) {
        if (OnShowCardHelpWindow)
            OnShowCardHelpWindow();
        return;
    }
    drag_.Arm(event->position().toPoint());
}

void HandList::mouseMoveEvent(QMouseEvent* event)
{
    // Evaluated left to right: OnDone runs only when a drag started and some target accepted it.
    if (drag_.Starts(event) && RunCardDrag(this, table_) && OnDone)
        OnDone();
}

void HandList::mouseReleaseEvent(QMouseEvent*)
{
    drag_.Disarm();
    // A DragIndex of -1 means no line is recorded; the index is checked against the current hand
    // count before reading.
    if (table_.Drag.DragSource == DragFromHand && table_.Drag.DragIndex != -1) {
        const Pile& hand = table_.Zones.HandPile;
        const int index = table_.Drag.DragIndex;
        if (index >= 0 && index < PileCount(hand))
            ShowCardHelp(table_, hand[std::size_t(index)]);
    }
    if (OnDone)
        OnDone();
}

void HandList::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move must both accept, or the pointer shows that dropping is refused.
    if (IsCardDrag(event))
        event->acceptProposedAction();
}

void HandList::dragMoveEvent(QDragMoveEvent* event)
{
    if (IsCardDrag(event))
        event->acceptProposedAction();
}

void HandList::dropEvent(QDropEvent* event)
{
    if (!IsCardDrag(event))
        return;
    event->acceptProposedAction();
    DropOnHand(table_);
    if (OnDone)
        OnDone();
}
