#pragma once
#include <QHash>
#include <QImage>
#include <QString>

inline constexpr int LargePictureSide = 4096;

class CardTable;

// The pictures of the card faces, by card number (-1 the Ghost, 9999 the back of a face-down
// card), and the field background.
struct CardPictures {
    QHash<int, QImage> Faces;
    QImage FieldBackground;

    // CardPictureFlag: true when the number has a picture.
    bool CardPictureFlag(int cardNo) const { return Faces.contains(cardNo); }
};

// Loads the type pictures, the Ghost's, the back and the cards' own pictures from the folder,
// in that order so that a card's own picture replaces its type picture.
void LoadCardPictures(CardPictures& pictures, const CardTable& cards, const QString& folder);

// The first file of the folder matching "<baseName>.*" read as a picture, scaled down to fit
// maxSide × maxSide when larger; a null image when there is none or it cannot be read.
QImage LoadPictureNamed(const QString& folder, const QString& baseName, int maxSide = LargePictureSide);

// A picture file of any format the platform reads, scaled down to fit maxSide × maxSide when
// larger; a null image when it cannot be read.
QImage ReadPicture(const QString& path, int maxSide = LargePictureSide);

// Card faces are drawn small, so their pictures are kept small whatever the files hold.
inline constexpr int CardPictureSide = 256;
