#pragma once
// What the file writer (FileWriterChild.cpp) writes in its even and odd rounds: contents of
// different lengths, so that a mixture of the two shows.
#include "zones/DeckFiles.h"

#include <QImage>
#include <QString>

inline QString WrittenName(int round) { return round % 2 ? QStringLiteral("甲") : QString(300, u'乙'); }

inline QImage WrittenPicture(int round)
{
    QImage picture(round % 2 ? QSize(40, 30) : QSize(300, 200), QImage::Format_RGB32);
    picture.fill(round % 2 ? Qt::red : Qt::blue);
    // The resolution otherwise follows the screen of the program that makes the picture.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    return picture;
}

inline QByteArray WrittenDeck(int round)
{
    return WriteDeckFile({QStringLiteral("版"), WrittenName(round), {{12, 3}, {34, round % 2 ? 1 : 40}}, {{600, 2}}});
}
