/*
 * Compares a drawn picture with its stored copy pixel by pixel, both first converted to RGB32, or
 * stores the drawing afresh when OVW32_STORE_PICTURES is set.
 */
#include "StoredPictures.h"

#include <QDir>
#include <QPoint>

QString StoredPicturePath(const QString& name) { return QStringLiteral(OVW32_TEST_DATA "/") + name; }

PictureComparison CompareWithStored(const QImage& picture, const QString& name)
{
    const QString stored = StoredPicturePath(name);
    const QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("OVW32_STORE_PICTURES"))
        return {true, drawn.save(stored) ? QString() : QStringLiteral("cannot store ") + stored};
    const QImage expected = QImage(stored).convertToFormat(QImage::Format_RGB32);
    // A missing stored file loads as a null image, so it shows up here as a size mismatch.
    if (expected.size() != drawn.size())
        return {false, QStringLiteral("%1 is %2 x %3, the drawing %4 x %5")
                           .arg(stored).arg(expected.width()).arg(expected.height()).arg(drawn.width()).arg(drawn.height())};
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    if (differing == 0)
        return {};
    drawn.save(QDir::temp().filePath(name));
    return {false, QStringLiteral("%1 pixels differ, the first at %2,%3; the drawing is in %4")
                       .arg(differing).arg(first.x()).arg(first.y()).arg(QDir::tempPath())};
}
