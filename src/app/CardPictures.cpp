#include "CardPictures.h"

#include "CardRecord.h"

#include <QDir>
#include <QImageReader>

namespace {

// First file per base name (the name up to its first dot, any case), in name order.
class PictureFolder {
public:
    explicit PictureFolder(const QString& folder)
    {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            const QString base = name.section(u'.', 0, 0).toLower();
            if (name.contains(u'.') && !files_.contains(base))
                files_.insert(base, dir.filePath(name));
        }
    }

    QImage Load(const QString& baseName, int maxSide) const
    {
        const auto file = files_.constFind(baseName.toLower());
        if (file == files_.constEnd())
            return {};
        return ReadPicture(*file, maxSide);
    }

private:
    QHash<QString, QString> files_;
};

struct TypePicture {
    const char* baseName;
    int first;
    int last;
};

constexpr TypePicture kTypePictures[] = {
    {"CCALL", -1, 299}, {"CTALL", 300, 399}, {"CIALL", 400, 599},
    {"CEALL", 600, 799}, {"CBALL", 800, 899}, {"CFALL", 900, 999},
};

constexpr int kLastPictureCard = 1024;

} // namespace

void LoadCardPictures(CardPictures& pictures, const CardTable& cards, const QString& folder)
{
    pictures.Faces.clear();
    const PictureFolder files(folder);
    const auto give = [&pictures](int cardNo, const QImage& image) {
        if (!image.isNull())
            pictures.Faces.insert(cardNo, image);
    };
    for (const TypePicture& type : kTypePictures) {
        const QImage image = files.Load(QString::fromLatin1(type.baseName), CardPictureSide);
        for (int no = type.first; no <= type.last && !image.isNull(); ++no)
            if (cards[no].IsCard())
                give(no, image);
    }
    give(GhostCard, files.Load(QStringLiteral("CM01"), CardPictureSide));
    give(UnknownFaceDown, files.Load(QStringLiteral("CURA"), CardPictureSide));
    for (int no = 0; no <= kLastPictureCard; ++no)
        give(no, files.Load(QStringLiteral("c%1").arg(no, 3, 10, QLatin1Char('0')), CardPictureSide));
}

QImage ReadPicture(const QString& path, int maxSide)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() > maxSide || size.height() > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

QImage LoadPictureNamed(const QString& folder, const QString& baseName, int maxSide)
{
    return PictureFolder(folder).Load(baseName, maxSide);
}
