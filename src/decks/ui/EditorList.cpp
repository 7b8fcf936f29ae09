#include "EditorList.h"

#include "app/Table.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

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
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!OnSelected)
            return;
        const QList<QListWidgetItem*> selected = selectedItems();
        OnSelected(selected.isEmpty() ? -1 : row(selected.first()));
    });
}

void EditorList::ShowLines(const QStringList& lines, int selected)
{
    const QSignalBlocker quiet(this);
    // A refill keeps the list where it was scrolled to, unless the selected line lies elsewhere.
    const int top = verticalScrollBar()->value();
    clear();
    addItems(lines);
    verticalScrollBar()->setValue(top);
    setCurrentRow(selected);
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
    if (itemAt(event->position().toPoint()) && OnDoubleClick)
        OnDoubleClick(event->modifiers().testFlag(Qt::ControlModifier));
}

EditorList* EditorList::SourceOf(const QDropEvent* event) const
{
    if (!event->mimeData()->hasFormat(kEditorDragKind))
        return nullptr;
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
    if (OnDrop)
        OnDrop(source);
}
