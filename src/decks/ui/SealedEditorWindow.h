#pragma once
#include "decks/SealedEditor.h"

#include <QWidget>
#include <functional>
#include <memory>

class EditorList;
class QLabel;
class QListWidget;
struct Table;

// Form11 "シールド戦用デッキエディタ": products are bought into a pool and the deck is built from
// the pool only. What it holds lives as long as the window; closing it discards all.
class SealedEditorWindow : public QWidget {
public:
    SealedEditorWindow(Table& table, QWidget* parent);

    // Image1: the main window shows its card help window.
    std::function<void()> OnShowCardHelpWindow;

    const SealedEditor& Editor() const { return *editor_; }

private:
    QWidget* BuildToolbar();
    void ShowAll();
    void Change(const std::function<void()>& change, EditorList* selectedIn);

    Table& table_;
    // The product table is large; it lives beside the window.
    std::unique_ptr<SealedEditor> editor_;
    QListWidget* products_ = nullptr;
    QLabel* creation_ = nullptr;
    QLabel* money_ = nullptr;
    EditorList* pool_ = nullptr;
    EditorList* deck_ = nullptr;
    QLabel* total_ = nullptr;
};
