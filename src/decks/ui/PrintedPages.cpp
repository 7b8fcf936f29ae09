/*
 * Sends the pages to the printer directly, or hands them to WritePdfFile when the output is a PDF
 * file.
 */
#include "PrintedPages.h"

#include <QPrinter>

bool PrintPages(QPrinter& printer, const PaintPages& paint)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return WritePdfFile(printer.outputFileName(), printer.pageLayout(), printer.resolution(), paint);
    QList<DrawnText> drawn;
    return paint(printer, drawn);
}
