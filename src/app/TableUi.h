#pragma once
#include <QString>

// The one way the table's rules reach the person at the screen. The main window implements it;
// tests use a recording fake. Answers come back as return values so that a command reads top to
// bottom.
class TableUi {
public:
    virtual ~TableUi() = default;

    // A message box with OK.
    virtual void ShowMessage(const QString& text) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
};
