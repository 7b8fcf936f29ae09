#pragma once
#include "decks/DeckRows.h"

class QPrinter;
class QWidget;
struct DeckEditor;
struct Table;

// Prints the deck sheet of these lists on one page over the folder's SHEET.jpg (a PDF file as
// PrintPages writes it); false, with nothing printed, without the form or when the printer could
// not start or the file not be written.
bool PrintSheetOn(QPrinter& printer, const QString& programFolder, const QList<DeckRow>& deck,
                  const QList<DeckRow>* side, const CardTable& cards);

// Image5 of the deck editor: the checks and questions, the printer dialog, the paper question
// and the page.
void PrintDeckSheet(Table& table, const DeckEditor& editor, QWidget* parent);
