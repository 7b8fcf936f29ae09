#pragma once
#include "decks/SideBoarding.h"

#include <QWidget>

class EditorList;
class QLabel;
struct Table;

// Form14 "サイドボーディング": the side board and the main deck of the last deck file, to
// exchange copies between before the next game. Closing it without "ＯＫ" changes nothing.
class SideBoardingWindow : public QWidget {
public:
    SideBoardingWindow(Table& table, QWidget* parent);

private:
    void ShowLists();
    // A change of the lists; when it selects a deck line, that line counts as clicked.
    void Change(void (*change)(SideBoarding&), bool deckLineSelected);

    Table& table_;
    SideBoarding lists_;
    EditorList* sideList_ = nullptr;
    EditorList* deckList_ = nullptr;
    QLabel* total_ = nullptr;
};
