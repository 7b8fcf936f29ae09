#pragma once
#include "decks/DeckEditor.h"

#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class EditorList;
struct Table;

// Form8 "デッキエディタ": the card list under its filter, the deck list and the side list, the
// comment and the totals. What it holds lives as long as the window; closing it discards all.
class DeckEditorWindow : public QWidget {
public:
    DeckEditorWindow(Table& table, QWidget* parent);

    // Image1: the main window shows its card help window.
    std::function<void()> OnShowCardHelpWindow;

    const DeckEditor& Editor() const { return editor_; }

private:
    QWidget* BuildFilter();
    QWidget* BuildToolbar();
    // The deck and side lists with their buttons and totals, and the comment; makes the card list.
    QWidget* BuildLists();

    void FilterChanged();
    void ShowCardList();
    void ShowRows();
    void AddSelected(DeckRows& rows, EditorList* list);
    void RemoveFrom(DeckRows& rows);
    void Move(void (*move)(DeckRows&));
    void TakeComment();

    Table& table_;
    DeckEditor editor_;
    QButtonGroup* types_ = nullptr;
    QList<QCheckBox*> editions_;
    QLineEdit* search_ = nullptr;
    QCheckBox* inName_ = nullptr;
    QCheckBox* inCostAndType_ = nullptr;
    QCheckBox* inRules_ = nullptr;
    EditorList* cardList_ = nullptr;
    EditorList* deckList_ = nullptr;
    EditorList* sideList_ = nullptr;
    QLabel* deckTotal_ = nullptr;
    QLabel* sideTotal_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
};
