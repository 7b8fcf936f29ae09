/*
 * Prints the sealed deck list as plain text lines after an OK/Cancel question. The list goes to
 * the default printer, or, when there is none, to one the player picks in the dialog.
 */
#include "SealedListPrinting.h"

#include "PrintedPages.h"
#include "app/Fonts.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "decks/DeckEditor.h"
#include "decks/SealedEditor.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The size a printer writes in until it is told otherwise.
constexpr qreal kPrinterFontSize = 10;

} // namespace

bool PrintTextLines(QPrinter& printer, const QStringList& lines)
{
    return PrintPages(printer, [&](QPagedPaintDevice& device, QList<DrawnText>& drawn) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        // Made for the device, so the point size follows the printer's resolution.
        const QFont font(GothicFont(kPrinterFontSize), &device);
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        const int pageBottom = device.height();
        int y = 0;
        for (const QString& line : lines) {
            // A new page starts when the next line would pass the bottom, but never before a
            // page's first line, so a line taller than the page still prints.
            if (y + metrics.height() > pageBottom && y > 0) {
                device.newPage();
                y = 0;
            }
            // drawText takes the baseline, so the line's top sits at y.
            painter.drawText(0, y + metrics.ascent(), line);
            // Each line is recorded with its font for the PDF text layer.
            drawn.append({font, line});
            y += metrics.lineSpacing();
        }
        return painter.end();
    });
}

void PrintSealedList(Table& table, const SealedEditor& editor, QWidget* parent)
{
    // Cancelling ends the command before any printer is made.
    if (!table.Ui->AskOkCancel(SealedPrintQuestion))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // With a default printer the list prints straight to it, without the dialog.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // A failure of the printer ends the command without a word, as the deck sheet's does; a file
    // says it.
    if (!PrintTextLines(printer, SealedPrintLines(editor, table.Cards.Cards)) && printer.outputFormat() == QPrinter::PdfFormat)
        table.Ui->ShowMessage(ExportMessages.Failed);
}
