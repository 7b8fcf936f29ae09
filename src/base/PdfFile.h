#pragma once
#include "PdfTextLayer.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;

// Paints a document's pages on the device and lists the texts it drew; false when it could not.
using PaintPages = std::function<bool(QPagedPaintDevice& pages, QList<DrawnText>& drawn)>;

// Writes the pages as a PDF file whole: painted in memory, its text layer made to give back the
// characters drawn, then the file replaced at once. False, with the old file kept, when the pages
// could not be painted or the file not written.
bool WritePdfFile(const QString& path, const QPageLayout& layout, int resolution, const PaintPages& paint);
