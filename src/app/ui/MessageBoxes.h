#pragma once
#include <QString>

class QWidget;

// The program's message boxes and questions: its caption over the text, shown over the owner
// window and wide enough for the whole caption.
void ShowMessageBox(QWidget* owner, const QString& text);
// True for OK.
bool AskOkCancelBox(QWidget* owner, const QString& text);
// True for Yes.
bool AskYesNoBox(QWidget* owner, const QString& text);
