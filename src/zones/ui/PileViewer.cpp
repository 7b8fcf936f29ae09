/*
 * One non-modal dialog class serves the deck, temporary and trash piles. LookOf picks the window
 * name, caption, optional shuffle box and drag source for a view, and PileOf picks the pile that
 * the list mirrors by card name through Refresh. Closing by the close box or Esc runs the closing
 * steps and then only hides the window, so the same dialog is shown again later; CloseForGood runs
 * those steps when the program ends. The list viewport's mouse and drag events are caught in
 * eventFilter, which starts card drags out of the pile and hands accepted drops to that pile's
 * drop command.
 */
#include "PileViewer.h"

#include "CardDrag.h"
#include "app/Table.h"
#include "zones/DeckCommands.h"
#include "zones/Drops.h"
#include "zones/HandCommands.h"
#include "zones/PileOps.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

struct ViewerLook {
    const char* name;
    const char* caption;
    const char* shuffleBox; // none for the trash
    DragSourceZone source;
};

ViewerLook LookOf(PileView view)
{
    switch (view) {
    case PileView::Deck: return {"Form3", "デッキ", "閉じるときデッキをシャッフルする", DragFromDeck};
    case PileView::Temp: return {"Form15", "テンポラリ", "閉じるときテンポラリをシャッフルする", DragFromTemp};
    case PileView::Trash: break;
    }
    // Trash ends up here, as does any value outside the three cases. Its null shuffle box means no
    // check box is made for it.
    return {"Form2", "ごみ箱", nullptr, DragFromTrash};
}

const Pile& PileOf(const Table& table, PileView view)
{
    switch (view) {
    case PileView::Deck: return table.Zones.DeckPile;
    case PileView::Temp: return table.Zones.TempPile;
    case PileView::Trash: break;
    }
    return table.Zones.TrashPile;
}

} // namespace

PileViewer::PileViewer(Table& table, PileView view, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , table_(table)
    , view_(view)
{
    const ViewerLook look = LookOf(view);
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(QString::fromUtf8(look.caption));
    setModal(false);
    // 3750 × 5190 twips.
    setFixedSize(250, 346);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setAcceptDrops(true);
    list_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(list_);
    if (look.shuffleBox) {
        shuffleOnClose_ = new QCheckBox(QString::fromUtf8(look.shuffleBox), this);
        shuffleOnClose_->setObjectName(QStringLiteral("Check1"));
        shuffleOnClose_->setChecked(true);
        layout->addWidget(shuffleOnClose_);
    }
    Refresh();
}

void PileViewer::Refresh()
{
    list_->clear();
    const Pile& pile = PileOf(table_, view_);
    for (int i = 0; i < PileCount(pile); ++i)
        list_->addItem(CardName(table_, pile[std::size_t(i)]));
}

void PileViewer::RunClosingSteps()
{
    // The trash has no box, so shuffle is false there, and closing the trash runs no step at all.
    const bool shuffle = shuffleOnClose_ && shuffleOnClose_->isChecked();
    if (view_ == PileView::Deck)
        DeckViewerClosed(table_, shuffle);
    else if (view_ == PileView::Temp)
        TempViewerClosed(table_, shuffle);
}

void PileViewer::closeEvent(QCloseEvent* event)
{
    RunClosingSteps();
    hide();
    // Ignoring the event keeps the dialog alive after hide(), so its list and check box are still
    // there the next time it is shown.
    event->ignore();
}

void PileViewer::reject() { close(); }

void PileViewer::CloseForGood()
{
    RunClosingSteps();
    hide();
}

void PileViewer::Drop(bool ctrl)
{
    switch (view_) {
    case PileView::Deck: DropOnDeck(table_, ctrl); break;
    case PileView::Temp: DropOnTemp(table_); break;
    case PileView::Trash: DropOnTrash(table_); break;
    }
}

bool PileViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A press on a line selects it, shows the card and arms a drag of it.
        auto* press = static_cast<QMouseEvent*>(event);
        QListWidgetItem* line = list_->itemAt(press->position().toPoint());
        // Only a left press on a line is consumed (true), so the list's own press handling does
        // not run for it. Other presses pass on.
        if (line && press->button() == Qt::LeftButton) {
            list_->setCurrentItem(line);
            StartListDrag(table_, LookOf(view_).source, list_->row(line));
            drag_.Arm(press->position().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseMove:
        // DragStarter decides when the armed press has turned into a drag. The move event is
        // passed on either way.
        if (drag_.Starts(static_cast<QMouseEvent*>(event)))
            RunCardDrag(list_, table_);
        return false;
    case QEvent::MouseButtonRelease:
        drag_.Disarm();
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (IsCardDrag(drag))
            drag->acceptProposedAction();
        // Returning true even for a drag that is not a card keeps the list's own drop handling
        // from acting on it.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (IsCardDrag(drop)) {
            drop->acceptProposedAction();
            Drop(CtrlHeld(drop));
        }
        return true;
    }
    default:
        return false;
    }
}
