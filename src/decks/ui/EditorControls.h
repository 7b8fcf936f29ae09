#pragma once
#include <QList>
#include <QStyle>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;
struct Table;

// The deck windows (the two editors and side-boarding): windows of their own with only a close
// box, made when opened and gone when closed.
inline constexpr Qt::WindowFlags DeckWindowFlags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint;
void NameDeckWindow(QWidget* window, const char* name, const QString& caption);
// Fixed at its design size in pixels (15 twips each), or what its fonts need, and centred on the
// window that owns it.
void FixDeckWindow(QWidget* window, QSize designSize);

// A push button of the deck windows, named as in their designs; Enter never presses it.
QPushButton* EditorButton(const QString& caption, const char* name, QWidget* parent);
QLabel* EditorLabel(const QString& caption, const char* name, QWidget* parent);

// Runs a command of a deck window with the table's messages, questions and file dialogs over that
// window, so that they belong to it and it stays in front of the table.
void RunOverWindow(Table& table, QWidget* window, const std::function<void()>& command);

// A picture button of the editors' toolbars: no caption, the tip says what it does.
struct EditorTool {
    const char* Name;
    QStyle::StandardPixmap Picture;
    QString Tip;
    std::function<void()> Run;
};
// The buttons left to right; each runs over the editor.
QWidget* EditorToolbar(const QList<EditorTool>& tools, Table& table, QWidget* editor);
