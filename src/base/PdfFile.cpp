/*
 * Paints into a buffer in memory, so a failed paint or an unmendable PDF returns false before the
 * file is touched.
 */
#include "PdfFile.h"

#include "TextFiles.h"

#include <QBuffer>
#include <QPdfWriter>

bool WritePdfFile(const QString& path, const QPageLayout& layout, int resolution, const PaintPages& paint)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QList<DrawnText> drawn;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        if (!paint(writer, drawn))
            return false;
    }
    const std::optional<QByteArray> mended = WithDrawnCharacters(pdf, drawn);
    return mended && WriteFileWhole(path, *mended);
}
