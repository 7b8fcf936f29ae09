#pragma once
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

inline constexpr int LargePictureSide = 4096;

class CardTable;

// The pictures of the card faces, by card number (-1 the Ghost, 9999 the back of a face-down
// card), and the field background. Reading the folder only finds each number's files; a file is
// read the first time a card shows its picture, once however many numbers show it, so start-up
// does not grow with the pictures a folder holds.
class CardPictures {
public:
    QImage FieldBackground;

    // The number's picture: its first file that reads as a picture, or a null image.
    QImage Face(int cardNo) const;
    // CardPictureFlag: true when the number has a picture.
    bool CardPictureFlag(int cardNo) const { return !Face(cardNo).isNull(); }
    // Whether the number has a picture or files to try, without reading them.
    bool MayHaveFace(int cardNo) const { return faces_.contains(cardNo) || files_.contains(cardNo); }

    // A picture given outright, in place of whatever the number had.
    void SetFace(int cardNo, const QImage& picture);
    // The number's files, the first to try first, in place of whatever the number had.
    void SetFiles(int cardNo, const QStringList& paths);
    void Clear();

private:
    mutable QHash<int, QImage> faces_;
    mutable QHash<int, QStringList> files_;
    mutable QHash<QString, QImage> read_;
};
// Finds the type pictures, the Ghost's, the back and the cards' own pictures in the folder: a
// card's own picture goes before its type picture, which it shows when its own cannot be read.
void LoadCardPictures(CardPictures& pictures, const CardTable& cards, const QString& folder);

// The first file of the folder matching "<baseName>.*" read as a picture, scaled down to fit
// maxSide × maxSide when larger; a null image when there is none or it cannot be read.
QImage LoadPictureNamed(const QString& folder, const QString& baseName, int maxSide = LargePictureSide);

// A picture file of any format the platform reads, scaled down to fit maxSide × maxSide when
// larger; a null image when it cannot be read.
QImage ReadPicture(const QString& path, int maxSide = LargePictureSide);

// Card faces are drawn small, so their pictures are kept small whatever the files hold.
inline constexpr int CardPictureSide = 256;
