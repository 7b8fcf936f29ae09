/*
 * Encodes into memory first, so a failed encode never reaches WriteFileWhole and the file.
 */
#include "PictureFile.h"

#include "TextFiles.h"

#include <QBuffer>

bool WritePictureFile(const QString& path, const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, format) && WriteFileWhole(path, bytes);
}
