#pragma once
#include <QStringList>

class QPrinter;
class QWidget;
struct SealedEditor;
struct Table;

inline const QString SealedPrintQuestion = QStringLiteral("デッキリストを印字しますか？");

// Lines of text from the top left of the printable area down, in "ＭＳ ゴシック", a new page
// whenever one is full (a PDF file as PrintPages writes it); false when nothing could be printed.
bool PrintTextLines(QPrinter& printer, const QStringList& lines);

// The toolbar's list printing: asks first, then prints on the default printer (or, on a machine
// without one, where the print dialog says).
void PrintSealedList(Table& table, const SealedEditor& editor, QWidget* parent);
