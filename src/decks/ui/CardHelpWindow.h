#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
struct Table;

// Form4: the card last pointed at, with the list of every card beside it. Closing only hides it,
// except while the program ends.
class CardHelpWindow : public QWidget {
public:
    CardHelpWindow(Table& table, QWidget* parent);

    // Shows what the table's card help holds now.
    void Refresh();
    void AllowClosing() { closing_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowList(bool shown);
    void KeepOnTop(bool onTop);

    Table& table_;
    QLabel* title_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* body_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* onTop_ = nullptr;
    QCheckBox* showList_ = nullptr;
    bool closing_ = false;
};
