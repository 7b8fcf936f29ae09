#pragma once
#include "base/PdfFile.h"

class QPrinter;

// Prints the pages on the printer. A printer that writes a PDF file has it written whole, its
// text layer giving back the characters drawn (WritePdfFile). False when nothing was printed or
// the file was not written.
bool PrintPages(QPrinter& printer, const PaintPages& paint);
