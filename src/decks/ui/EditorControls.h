#pragma once
#include <QPushButton>

// A push button of the deck windows, named as in their designs; Enter never presses it.
inline QPushButton* EditorButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}
