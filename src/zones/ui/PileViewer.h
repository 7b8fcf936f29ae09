#pragma once
#include "CardDrag.h"
#include "app/TableUi.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
struct Table;

// Form3 (deck), Form15 (temporary pile) and Form2 (trash): a list that follows its pile, made
// once and hidden when closed. The deck and temporary viewers shuffle on closing when asked to.
class PileViewer : public QDialog {
public:
    PileViewer(Table& table, PileView view, QWidget* parent);

    void Refresh();
    PileView View() const { return view_; }
    // Closes the viewer as the program ends: the closing steps run and the window goes.
    void CloseForGood();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the viewer like its close box, closing steps and all.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunClosingSteps();
    void Drop(bool ctrl);

    Table& table_;
    PileView view_;
    QListWidget* list_ = nullptr;
    QCheckBox* shuffleOnClose_ = nullptr;
    DragStarter drag_;
};
