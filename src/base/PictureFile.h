#pragma once
#include <QImage>
#include <QString>

// Writes the picture in the format ("PNG", "BMP") whole, as WriteFileWhole does; false, with the
// old file kept, when it could not be written.
bool WritePictureFile(const QString& path, const QImage& picture, const char* format);
