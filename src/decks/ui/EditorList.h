#pragma once
#include "decks/DeckRows.h"
#include "zones/ui/CardDrag.h"

#include <QListWidget>
#include <functional>

struct Table;

// A list of the deck editors and of side-boarding. A press on it makes it the source of the drag that may follow and
// tells the main window that no card of its zones is dragged; the drag is of the editors' own
// kind, which only the editors' lists take.
class EditorList : public QListWidget {
public:
    // The drag's picture is a thin bar of the given width.
    EditorList(const QString& name, int dragBarWidth, Table& table, QWidget* parent);

    // Shows the lines with one selected (-1: none), without reporting a change of selection.
    void ShowLines(const QStringList& lines, int selected);
    // Shows the rows as the line function makes them.
    template <typename LineOf> void ShowRows(const DeckRows& rows, LineOf lineOf)
    {
        QStringList lines;
        for (const DeckRow& row : rows.Rows)
            lines.append(lineOf(row));
        ShowLines(lines, rows.Selected);
    }

    // The player selected a line (-1: none) by a click, the keys or a move of the window's;
    // the refills above say nothing, and neither does the first line that the focus only marks.
    std::function<void(int row)> OnSelected;
    // A double click on a line; the argument tells whether Ctrl was held.
    std::function<void(bool ctrl)> OnDoubleClick;
    // A drag from another list of the same window was dropped here.
    std::function<void(EditorList* from)> OnDrop;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    EditorList* SourceOf(const QDropEvent* event) const;

    Table& table_;
    int dragBarWidth_;
    DragStarter starter_;
};
