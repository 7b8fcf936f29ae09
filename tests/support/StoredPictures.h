#pragma once
#include <QImage>
#include <QString>

// A picture compared pixel for pixel with the one stored under tests/data. Run with
// OVW32_STORE_PICTURES=1 to store it again after a deliberate change of the drawing; a picture
// that differs is saved into the temporary folder for a look.
struct PictureComparison {
    bool Stored = false;
    QString Problem; // empty when equal
};
PictureComparison CompareWithStored(const QImage& drawn, const QString& name);

QString StoredPicturePath(const QString& name);
