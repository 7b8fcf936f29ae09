#pragma once
#include <QString>

class QWidget;

// The open and save dialogs of the table. The filter is in the "text|patterns|…" form; each
// caption shows as given and its patterns match names in either case. Empty when cancelled.
QString AskFileToOpen(QWidget* parent, const QString& folder, const QString& filter);
// Overwriting is asked by the command itself, so the dialog does not ask.
QString AskFileToSave(QWidget* parent, const QString& proposed, const QString& filter);
