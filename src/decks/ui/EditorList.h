#pragma once
#include "decks/DeckRows.h"
#include "zones/ui/CardDrag.h"

#include <QListWidget>
#include <functional>

struct Table;

// A list of the deck editors and of side-boarding, showing what the window holds: lines of copies
// (DeckRows) or, in the deck editor, the cards under the filter. The player's selection is the
// window's; a line the player clicks or selects shows its card in the card help and finds that
// card's line in the companion list. A press on it makes it the source of the drag that may
// follow and tells the main window that no card of its zones is dragged; the drag is of the
// editors' own kind, which only the lists of the same window take.
class EditorList : public QListWidget {
public:
    // The drag's picture is a thin bar of the given width.
    EditorList(const QString& name, int dragBarWidth, Table& table, QWidget* parent);

    // What the list shows, each line as the window makes it, from the next Refresh on.
    void Show(DeckRows& rows, std::function<QString(const DeckRow&)> lineOf);
    void Show(QList<int>& cards, int& selected, std::function<QString(int cardNo)> lineOf);
    // The lines anew, the selected one selected, without reporting a change of selection.
    void Refresh();

    // The list whose line of the card pointed at here is selected as well.
    void SetCompanion(EditorList* companion) { companion_ = companion; }
    // The selected line counts as clicked: its card to the card help and the companion.
    void PointAtSelected();

    // A double click on a line; the argument tells whether Ctrl was held.
    std::function<void(bool ctrl)> OnDoubleClick;
    // What a drag from that list of the same window, dropped here, does; drops from lists
    // without one do nothing.
    void TakeDropsFrom(EditorList* source, std::function<void()> action);
    // A drag from that list was dropped here.
    void DropFrom(EditorList* source);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void PointAt(int row);
    EditorList* SourceOf(const QDropEvent* event) const;

    Table& table_;
    int dragBarWidth_;
    DragStarter starter_;
    // What it shows: the lines, where the selection is kept, and the card of a line and the
    // line of a card (-1 for none).
    std::function<QStringList()> lines_;
    int* selected_ = nullptr;
    std::function<int(int row)> cardAt_;
    std::function<int(int cardNo)> lineOfCard_;
    EditorList* companion_ = nullptr;
    QList<std::pair<EditorList*, std::function<void()>>> drops_;
};
