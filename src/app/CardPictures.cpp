/*
 * Finds card face pictures in a folder and reads them only when first asked for. LoadCardPictures
 * scans the folder once and gives each card number a list of candidate files, most specific first:
 * its own numbered file, then the Ghost or face-down picture, then the picture for its whole type.
 * Face tries a card's candidates once, caches each file it reads by path so a type-wide picture
 * shared by many cards is read once, and keeps the first non-null image per card. SetFace and
 * SetFiles each replace whatever the other had given a card.
 */
#include "CardPictures.h"

#include "CardRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

// First file per base name (the name up to its first dot, any case), in name order.
class PictureFolder {
public:
    // The base name is the text before the first dot, so "c012.old.png" counts as "c012"; names
    // without a dot are skipped. An earlier name in the listing's order wins over a later one with
    // the same base.
    explicit PictureFolder(const QString& folder)
    {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            const QString base = name.section(u'.', 0, 0).toLower();
            if (name.contains(u'.') && !files_.contains(base))
                files_.insert(base, dir.filePath(name));
        }
    }

    // The file's path, or an empty string.
    QString Find(const QString& baseName) const { return files_.value(baseName.toLower()); }

    QImage Load(const QString& baseName, int maxSide) const
    {
        const QString path = Find(baseName);
        return path.isEmpty() ? QImage() : ReadPicture(path, maxSide);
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

QImage CardPictures::Face(int cardNo) const
{
    // The candidate list is taken, not read: after one attempt a card whose files all failed
    // returns an empty image without rereading them.
    if (const auto kept = faces_.constFind(cardNo); kept != faces_.constEnd())
        return *kept;
    const QStringList paths = files_.take(cardNo);
    for (const QString& path : paths) {
        auto read = read_.constFind(path);
        if (read == read_.constEnd())
            read = read_.insert(path, ReadPicture(path, CardPictureSide));
        if (!read->isNull())
            return faces_.insert(cardNo, *read).value();
    }
    return {};
}

void CardPictures::SetFace(int cardNo, const QImage& picture)
{
    files_.remove(cardNo);
    faces_.insert(cardNo, picture);
}

void CardPictures::SetFiles(int cardNo, const QStringList& paths)
{
    faces_.remove(cardNo);
    files_.insert(cardNo, paths);
}

void CardPictures::Clear()
{
    faces_.clear();
    files_.clear();
    read_.clear();
}

void LoadCardPictures(CardPictures& pictures, const CardTable& cards, const QString& folder)
{
    // Clearing first drops the previous folder's images and every face set before.
    pictures.Clear();
    const PictureFolder files(folder);
    const auto find = [&files](const char* baseName) { return files.Find(QString::fromLatin1(baseName)); };
    QHash<int, QStringList> found;
    for (const TypePicture& type : kTypePictures) {
        const QString path = find(type.baseName);
        // Only numbers holding a card get the type-wide picture; a missing file leaves the whole
        // range without one.
        for (int no = type.first; no <= type.last && !path.isEmpty(); ++no)
            if (cards[no].IsCard())
                found[no] = {path};
    }
    const auto give = [&found](int cardNo, const QString& path) {
        if (!path.isEmpty())
            found[cardNo].prepend(path);
    };
    give(GhostCard, find("CM01"));
    give(UnknownFaceDown, find("CURA"));
    // The width of 3 is a minimum: 7 looks for "c007" and 1024 for "c1024". Prepending puts the
    // numbered file ahead of every other candidate.
    for (int no = 0; no <= kLastPictureCard; ++no)
        give(no, files.Find(QStringLiteral("c%1").arg(no, 3, 10, QLatin1Char('0'))));
    for (auto entry = found.cbegin(); entry != found.cend(); ++entry)
        pictures.SetFiles(entry.key(), entry.value());
}

namespace {
// The picture read as the format named, or as its contents say when none is named.
QImage ReadPictureAs(const QString& path, const QByteArray& format, int maxSide)
{
    QImageReader reader(path);
    if (!format.isEmpty()) {
        reader.setAutoDetectImageFormat(false);
        reader.setFormat(format);
    }
    const QSize size = reader.size();
    // An 800×600 picture with a limit of 400 is read at 400×300; a size the reader cannot tell in
    // advance is not scaled.
    if (size.width() > maxSide || size.height() > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    return reader.read();
}
} // namespace

QImage ReadPicture(const QString& path, int maxSide)
{
    // The name's suffix almost always names the format, and read as that format no other
    // format's reader is loaded; a file whose contents are of another format is read by them.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    QImage picture = ReadPictureAs(path, suffix, maxSide);
    // A file without a suffix was already read by its contents, so it is not read a second time.
    if (picture.isNull() && !suffix.isEmpty())
        picture = ReadPictureAs(path, {}, maxSide);
    return picture;
}

QImage LoadPictureNamed(const QString& folder, const QString& baseName, int maxSide)
{
    // Lists the folder again on every call.
    return PictureFolder(folder).Load(baseName, maxSide);
}
