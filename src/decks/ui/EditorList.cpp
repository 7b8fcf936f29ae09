/*
 * A list widget whose lines are rebuilt on each Refresh, from a DeckRows or from a list of card
 * numbers. The chosen line is kept in a selection integer that the caller owns. A selection or a
 * click shows that line's card help and selects the card's line in a companion list. Drags between
 * lists carry an empty payload of the editors' own type. A drop from a list of the same window
 * runs the actions that TakeDropsFrom registered for that source. Show must come before Refresh or
 * PointAtSelected, since both use what it stores.
 */
#include "EditorList.h"

#include "app/Table.h"
#include "decks/CardHelp.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Only the type matters: the payload is empty, and the source list comes from the drag itself.
const QString kEditorDragKind = QStringLiteral("application/x-ovw32-editor-line");
constexpr int kDragBarHeight = 9;

} // namespace

EditorList::EditorList(const QString& name, int dragBarWidth, Table& table, QWidget* parent)
    : QListWidget(parent)
    , table_(table)
    , dragBarWidth_(dragBarWidth)
{
    setObjectName(name);
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A line selected by a click, the keys or a move of the window's counts as clicked, as on the
    // system the lists come from; the refills select without it, and the first line that the
    // focus only marks is no selection.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = selectedItems();
        // -1 when nothing is selected, so clearing the selection also stores -1.
        const int line = selected.isEmpty() ? -1 : row(selected.first());
        // Before any Show there is nowhere to store the line.
        if (selected_)
            *selected_ = line;
        PointAt(line);
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PointAt(row(item)); });
}

void EditorList::Show(DeckRows& rows, std::function<QString(const DeckRow&)> lineOf)
{
    // The lambdas keep references to the rows, so the DeckRows must outlive the list or the next
    // Show; each Refresh reads them afresh.
    lines_ = [&rows, lineOf] {
        QStringList lines;
        for (const DeckRow& row : rows.Rows)
            lines.append(lineOf(row));
        return lines;
    };
    selected_ = &rows.Selected;
    // Rows out of range give -1, which PointAt treats as no card.
    cardAt_ = [&rows](int row) { return row >= 0 && row < rows.Rows.size() ? rows.Rows[row].CardNo : -1; };
    lineOfCard_ = [&rows](int cardNo) { return LastLineOfCard(rows.Rows, cardNo); };
}

void EditorList::Show(QList<int>& cards, int& selected, std::function<QString(int cardNo)> lineOf)
{
    lines_ = [&cards, lineOf] {
        QStringList lines;
        lines.reserve(cards.size());
        for (int cardNo : cards)
            lines.append(lineOf(cardNo));
        return lines;
    };
    selected_ = &selected;
    cardAt_ = [&cards](int row) { return cards.value(row, -1); };
    // indexOf finds the first copy of the card, or -1 when it is not listed.
    lineOfCard_ = [&cards](int cardNo) { return int(cards.indexOf(cardNo)); };
}

void EditorList::Refresh()
{
    // With signals blocked, clearing and reselecting neither overwrite the stored selection nor
    // show a card.
    const QSignalBlocker quiet(this);
    // A refill keeps the list where it was scrolled to, unless the selected line lies elsewhere.
    const int top = verticalScrollBar()->value();
    clear();
    addItems(lines_());
    verticalScrollBar()->setValue(top);
    // A stored -1 leaves no line selected.
    setCurrentRow(*selected_);
}

void EditorList::PointAtSelected()
{
    PointAt(*selected_);
}

void EditorList::PointAt(int row)
{
    // A row outside the list, or a line without a card, changes neither the card help nor the
    // companion.
    const int cardNo = row >= 0 && row < count() ? cardAt_(row) : -1;
    if (cardNo < 0)
        return;
    ShowCardHelp(table_, cardNo);
    if (!companion_)
        return;
    const int line = companion_->lineOfCard_(cardNo);
    // Changing the companion's row fires its own selection handler, which stores that line as its
    // selection.
    if (line >= 0)
        companion_->setCurrentRow(line);
}

void EditorList::TakeDropsFrom(EditorList* source, std::function<void()> action)
{
    drops_.append({source, std::move(action)});
}

void EditorList::DropFrom(EditorList* source)
{
    // Every action registered for this source runs, in the order registered.
    for (const auto& [from, action] : std::as_const(drops_))
        if (from == source)
            action();
}

void EditorList::mousePressEvent(QMouseEvent* event)
{
    table_.Drag.DragSource = DragFromEditor;
    QListWidget::mousePressEvent(event);
    starter_.Arm(event->position().toPoint());
}

void EditorList::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts with any button held.
    if (!starter_.Starts(event, Qt::AllButtons))
        return;
    QPixmap bar(dragBarWidth_, kDragBarHeight);
    bar.fill(palette().color(QPalette::Highlight));
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(kEditorDragKind, QByteArray());
    drag->setMimeData(data);
    drag->setPixmap(bar);
    // The bar hangs at the list's left edge, at the pointer's height.
    drag->setHotSpot(QPoint(event->position().toPoint().x(), kDragBarHeight / 2));
    // exec blocks until the drop or the cancel; the drop itself is handled in the target's
    // dropEvent.
    drag->exec(Qt::MoveAction);
}

void EditorList::mouseReleaseEvent(QMouseEvent* event)
{
    starter_.Disarm();
    QListWidget::mouseReleaseEvent(event);
}

void EditorList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    // Only a double click on a line reaches the handler, not one on the empty area below the
    // lines.
    if (itemAt(event->position().toPoint()) && OnDoubleClick)
        OnDoubleClick(event->modifiers().testFlag(Qt::ControlModifier));
}

EditorList* EditorList::SourceOf(const QDropEvent* event) const
{
    if (!event->mimeData()->hasFormat(kEditorDragKind))
        return nullptr;
    // The source must be an EditorList in the same top-level window; drags of this type from any
    // other window are refused.
    auto* source = dynamic_cast<EditorList*>(event->source());
    return source && source->window() == window() ? source : nullptr;
}

void EditorList::dragEnterEvent(QDragEnterEvent* event)
{
    if (SourceOf(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void EditorList::dragMoveEvent(QDragMoveEvent* event)
{
    if (SourceOf(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void EditorList::dropEvent(QDropEvent* event)
{
    EditorList* source = SourceOf(event);
    if (!source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    DropFrom(source);
}
