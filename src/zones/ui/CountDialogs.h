#pragma once
#include "ReorderListDialog.h"

#include <QDialog>
#include <functional>

class QLineEdit;
struct Table;

// Form5, Form9 and Form13: a number from 1 up to the cards in the deck, then an action.
class CountDialog : public QDialog {
public:
    enum Kind { DrawAndReorder, ShowToOpponent, ShuffleTop };

    CountDialog(Table& table, Kind kind, QWidget* parent);

    // Opens the dialog modal; an empty deck is reported and nothing opens.
    void Run();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Step(int delta);
    void Execute();
    void Act(int count);

    Table& table_;
    Kind kind_;
    QLineEdit* number_ = nullptr;
    int minimum_ = 1;
    int maximum_ = 0;
    bool running_ = false;
};

// Form6: the top cards of the own deck, moved up and down; closing announces it.
class ReorderDialog : public ReorderListDialog {
public:
    ReorderDialog(Table& table, QWidget* parent);

protected:
    void done(int result) override;
    void MoveSelected(int step) override;

private:
    void Fill(int selected);

    Table& table_;
};
