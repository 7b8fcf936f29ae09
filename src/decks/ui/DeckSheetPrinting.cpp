/*
 * Prints the deck sheet. PrintDeckSheet asks its questions first. It then sets an A4 portrait
 * printer and lets the player confirm or change it in the dialog, asking again if the paper
 * differs. PrintSheetOn paints one page over the loaded form through PrintPages; the side list
 * goes on the sheet only when the answer asked for it.
 */
#include "DeckSheetPrinting.h"

#include "PrintedPages.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "decks/DeckEditor.h"
#include "decks/DeckSheet.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// True only for A4 paper upright, the paper the printer is set to before the dialog.
bool IsA4Portrait(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    return layout.pageSize().id() == QPageSize::A4 && layout.orientation() == QPageLayout::Portrait;
}

} // namespace

bool PrintSheetOn(QPrinter& printer, const QString& programFolder, const QList<DeckRow>& deck,
                  const QList<DeckRow>* side, const CardTable& cards)
{
    // Without its form there is no sheet: nothing is printed.
    const QImage form = LoadSheetForm(programFolder);
    if (form.isNull())
        return false;
    return PrintPages(printer, [&](QPagedPaintDevice& page, QList<DrawnText>& drawn) {
        QPainter painter;
        if (!painter.begin(&page))
            return false;
        // The fonts are measured on the page being painted, so their sizes follow its resolution;
        // the texts drawn go back for the file's text layer.
        drawn = PaintDeckSheet(painter, form, DeckSheetTexts(deck, side, cards, MeasureSheetFonts(page)));
        return painter.end();
    });
}

void PrintDeckSheet(Table& table, const DeckEditor& editor, QWidget* parent)
{
    // No answer ends the command; otherwise the value tells whether the side list is printed.
    const std::optional<bool> withSide = AskBeforeDeckSheet(table, editor);
    if (!withSide)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A changed paper size or orientation prints only once the player agrees.
    if (!IsA4Portrait(printer) && !table.Ui->AskOkCancel(PaperQuestion))
        return;
    // From here a failure of the printer ends the command without a word; a file says it.
    if (!PrintSheetOn(printer, table.ProgramFolder, editor.Deck.Rows, *withSide ? &editor.Side.Rows : nullptr,
                      table.Cards.Cards)
        && printer.outputFormat() == QPrinter::PdfFormat)
        table.Ui->ShowMessage(ExportMessages.Failed);
}
