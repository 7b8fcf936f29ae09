/*
 * Tests how card faces are chosen and read. A card's own numbered picture wins over the picture
 * for its type, and the ghost and face-down pictures come from fixed names. Huge pictures are
 * scaled down, files are read whatever their extension claims, and a card's own file is read only
 * when a face is first asked for. SavePicture writes a small one-colour image into a TestFolder,
 * so each face can be told by its top-left pixel.
 */
#include "app/CardPictures.h"

#include "app/CardRecord.h"
#include "support/TestFiles.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {
void SavePicture(const TestFolder& folder, const QString& name, const QColor& colour, QSize size = {4, 4})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(folder.FilePath(name));
}
} // namespace

TEST(LoadCardPictures, OwnPicturesReplaceTypePictures)
{
    TestFolder folder;
    SavePicture(folder, QStringLiteral("CCALL.png"), Qt::green);
    SavePicture(folder, QStringLiteral("cm01.bmp"), Qt::gray);
    SavePicture(folder, QStringLiteral("CURA.jpg"), Qt::blue);
    SavePicture(folder, QStringLiteral("c012.png"), Qt::red);
    folder.WriteBytes(QStringLiteral("c005.png"), QByteArray("not a picture either"));
    SavePicture(folder, QStringLiteral("c1024.png"), Qt::yellow);
    folder.WriteBytes(QStringLiteral("CIALL.png"), QByteArray("not a picture"));
    CardTable cards;
    for (int no : {-1, 5, 12, 400})
        cards[no].NameHalf1 = QStringLiteral("札");

    CardPictures pictures;
    LoadCardPictures(pictures, cards, folder.Path());
    // Green is the CCALL colour, so card 5 fell back to that shared picture.
    EXPECT_EQ(pictures.Face(5).pixelColor(0, 0), QColor(Qt::green)) << "its own picture cannot be read";
    EXPECT_EQ(pictures.Face(12).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(pictures.Face(GhostCard).pixelColor(0, 0), QColor(Qt::gray));
    // 1024 gets a flag from its file alone, even though no card 1024 was put in the table.
    EXPECT_TRUE(pictures.CardPictureFlag(UnknownFaceDown));
    EXPECT_TRUE(pictures.CardPictureFlag(1024));
    EXPECT_FALSE(pictures.CardPictureFlag(6));   // no card there
    EXPECT_FALSE(pictures.CardPictureFlag(400)); // its picture file is broken
    // There is no file named field in this folder, so the named load returns a null image.
    EXPECT_TRUE(LoadPictureNamed(folder.Path(), QStringLiteral("field")).isNull());
}

TEST(LoadCardPictures, KeepsHugePicturesSmall)
{
    TestFolder folder;
    SavePicture(folder, QStringLiteral("c000.png"), Qt::red, {3000, 1500});
    CardTable cards;
    CardPictures pictures;
    LoadCardPictures(pictures, cards, folder.Path());
    // A 3000 by 1500 picture is scaled so its longer side is CardPictureSide, which keeps the 2:1
    // shape.
    EXPECT_EQ(pictures.Face(0).size(), QSize(CardPictureSide, CardPictureSide / 2));
}

TEST(ReadPicture, ReadsAFileWhoseNameSaysAnotherFormat)
{
    TestFolder folder;
    SavePicture(folder, QStringLiteral("png.png"), Qt::red);
    // Renaming keeps the bytes, so the reader has to go by content: PNG data under .jpg, and BMP
    // data under a name with no extension.
    ASSERT_TRUE(QFile::rename(folder.FilePath(QStringLiteral("png.png")), folder.FilePath(QStringLiteral("c000.jpg"))));
    SavePicture(folder, QStringLiteral("bmp.bmp"), Qt::blue);
    ASSERT_TRUE(QFile::rename(folder.FilePath(QStringLiteral("bmp.bmp")), folder.FilePath(QStringLiteral("field"))));
    EXPECT_EQ(ReadPicture(folder.FilePath(QStringLiteral("c000.jpg"))).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(ReadPicture(folder.FilePath(QStringLiteral("field"))).pixelColor(0, 0), QColor(Qt::blue));
}

TEST(LoadCardPictures, ReadsAFileWhenACardFirstShowsItAndOnceForAllItsCards)
{
    TestFolder folder;
    SavePicture(folder, QStringLiteral("CCALL.png"), Qt::green);
    SavePicture(folder, QStringLiteral("c001.png"), Qt::red);
    CardTable cards;
    for (int no : {1, 2, 3})
        cards[no].NameHalf1 = QStringLiteral("札");
    CardPictures pictures;
    LoadCardPictures(pictures, cards, folder.Path());
    // Changed after the folder was read, before any card showed it.
    SavePicture(folder, QStringLiteral("c001.png"), Qt::blue);
    // Nothing was read for card 1 until this Face call, so the call reads the file as it is now.
    EXPECT_EQ(pictures.Face(1).pixelColor(0, 0), QColor(Qt::blue));
    // Equal cache keys mean cards 2 and 3 share one image rather than holding separate copies.
    EXPECT_EQ(pictures.Face(2).cacheKey(), pictures.Face(3).cacheKey()) << "one picture for the type";
    // Read once: a later change is not seen.
    SavePicture(folder, QStringLiteral("CCALL.png"), Qt::black);
    EXPECT_EQ(pictures.Face(2).pixelColor(0, 0), QColor(Qt::green));
}
