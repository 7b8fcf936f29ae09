#pragma once
#include <QList>
#include <QStyle>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

// A push button of the deck windows, named as in their designs; Enter never presses it.
QPushButton* EditorButton(const QString& caption, const char* name, QWidget* parent);
QLabel* EditorLabel(const QString& caption, const char* name, QWidget* parent);

// A picture button of the editors' toolbars: no caption, the tip says what it does.
struct EditorTool {
    const char* Name;
    QStyle::StandardPixmap Picture;
    QString Tip;
    std::function<void()> Run;
};
// The buttons left to right.
QWidget* EditorToolbar(const QList<EditorTool>& tools, QWidget* parent);
