#include "FieldRenderer.h"

#include "app/Fonts.h"
#include "base/Numbers.h"
#include "app/Table.h"

#include <QPainter>
#include <cmath>

namespace {

// The field's font size in points, which the layout also uses as a pixel count.
constexpr double FS = 7.5;
// 7.5 points on a 96-dpi screen.
constexpr int kFontPixels = 10;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kDarkRed = 0x0000C0;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kNoText = -1;
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

int Round(double value) { return int(std::nearbyint(value)); }

// Rectangles run from the first corner up to, not including, the second.
void Fill(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour)
{
    if (x2 > x1 && y2 > y1)
        painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), colour);
}

void Outline(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour)
{
    Fill(painter, x1, y1, x2, y1 + 1, colour);
    Fill(painter, x1, y2 - 1, x2, y2, colour);
    Fill(painter, x1, y1, x1 + 1, y2, colour);
    Fill(painter, x2 - 1, y1, x2, y2, colour);
}

// The caches are emptied when they grow past what a field can show.
constexpr qsizetype kCacheLimit = 20000;

// Characters and tags show their spirit: one full-width digit below 10.
QString SpiritText(const CardRecord& record, const FieldCard& card)
{
    int value = ToInt32(LeadingNumericValue(record.Spirit)).value_or(0);
    if (card.SpiritDoubled)
        value *= 2;
    return value >= 0 && value < 10 ? QString(QChar(0xFF10 + value)) : QString::number(value);
}

class FieldPainter {
public:
    FieldPainter(const Table& table, QImage& image)
        : table_(table)
        , cache_(table.FieldCache)
        , painter_(&image)
        , small_(table.View.SmallCards)
        , scale_(small_ ? 2.0 / 3.0 : 1.0)
    {
        QFont font = GothicFont(FS);
        font.setPixelSize(kFontPixels);
        painter_.setFont(font);
    }

    void Background(QSize size)
    {
        Fill(painter_, -1, -1, size.width() + 1, size.height() + 1, kButtonFace);
        const QImage& background = table_.Pictures.FieldBackground;
        if (background.isNull())
            return;
        if (table_.View.ScaleBackground)
            painter_.drawImage(QRect(QPoint(0, 0), size), background);
        else
            painter_.drawImage(QPoint(0, 0), background);
    }

    void PeerArea()
    {
        Outline(painter_, -1, -1, Round(table_.PeerFieldWidth * scale_ - 1), Round(table_.PeerFieldHeight * scale_ - 1),
                ToQColor(kRed));
    }

    void Cards()
    {
        for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
            if (table_.Field[slot].InUse)
                Card(table_.Field[slot]);
    }

private:
    const CardRecord* Record(int cardNo) const
    {
        return CardTable::Contains(cardNo) ? &table_.Cards.Cards[cardNo] : nullptr;
    }

    const QImage* Picture(int cardNo) const
    {
        const CardPictures& pictures = table_.Pictures;
        if (pictures.CardPictureFlag(cardNo))
            return &*pictures.Faces.constFind(cardNo >= FaceDownBase ? UnknownFaceDown : cardNo);
        if (cardNo >= FaceDownBase && pictures.CardPictureFlag(UnknownFaceDown))
            return &*pictures.Faces.constFind(UnknownFaceDown);
        return nullptr;
    }

    // Lines of text, each at its offset below y0, drawn as one picture made the first time.
    void PrintBlock(int x, int y0, const QList<std::pair<int, QString>>& lines)
    {
        QString key = QString::number(painter_.pen().color().rgba());
        for (const auto& [offset, text] : lines)
            key += u'\n' + QString::number(offset) + u':' + text;
        auto block = cache_.TextBlocks.constFind(key);
        if (block == cache_.TextBlocks.constEnd()) {
            if (cache_.TextBlocks.size() > kCacheLimit)
                cache_.TextBlocks.clear();
            const QFontMetrics metrics = painter_.fontMetrics();
            int width = 1;
            int height = 1;
            for (const auto& [offset, text] : lines) {
                width = std::max(width, metrics.horizontalAdvance(text) + 2);
                height = std::max(height, offset + metrics.height() + 2);
            }
            QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter text(&picture);
            text.setFont(painter_.font());
            text.setPen(painter_.pen());
            for (const auto& [offset, line] : lines)
                text.drawText(QRect(0, offset, width, metrics.height() + 2), Qt::AlignLeft | Qt::AlignTop, line);
            text.end();
            block = cache_.TextBlocks.insert(key, picture);
        }
        painter_.drawImage(x, y0, *block);
    }

    // The picture scaled once to the size it is drawn at.
    const QImage& Scaled(const QImage& picture, QSize size)
    {
        const quint64 key = picture.cacheKey() * 31 + quint64(size.width()) * 1000 + quint64(size.height());
        auto scaled = cache_.Faces.constFind(key);
        if (scaled == cache_.Faces.constEnd()) {
            if (cache_.Faces.size() > kCacheLimit)
                cache_.Faces.clear();
            scaled = cache_.Faces.insert(key, picture.scaled(size));
        }
        return *scaled;
    }

    void Card(const FieldCard& card)
    {
        const double width = CardWidth * scale_;
        const double height = CardHeight * scale_;
        const int x = small_ ? Round(card.X * scale_) : card.X;
        const int y = small_ ? Round(card.Y * scale_) : card.Y;
        const int right = Round(x + width);
        const int bottom = Round(y + height);
        const CardRecord* record = Record(card.CardNo);
        if (const QImage* picture = Picture(card.CardNo))
            painter_.drawImage(QPoint(x, y), Scaled(*picture, QSize(Round(width), Round(height))));
        else
            Fill(painter_, x, y, right, bottom, ToQColor(record ? record->BackColour : 0));

        // An own card's coloured frame covers the black one exactly.
        if (!card.IsOwn())
            Outline(painter_, x, y, right, bottom, Qt::black);
        if (card.IsOwn()) {
            const QColor frame = ToQColor(card.Side == -1 ? kDarkRed : kBlue);
            Outline(painter_, x, y, right, bottom, frame);
            Outline(painter_, x + 1, y + 1, right - 1, bottom - 1, frame);
        }
        if (!record)
            return;
        if (small_)
            SmallText(card, *record, x, y);
        else
            FullText(card, *record, x, y);
    }

    void FullText(const FieldCard& card, const CardRecord& record, int x0, int y0)
    {
        if (record.TextColour != kNoText) {
            painter_.setPen(ToQColor(record.TextColour));
            const bool faceDown = card.CardNo >= FaceDownBase;
            const int flags = record.DisplayFlags;
            const bool names = !(flags & HideNames) && !faceDown;
            const bool spirit = !(flags & HideSpirit) && (record.TypeCode == TypeCharacter || record.TypeCode == TypeTag);
            const bool stats = !(flags & HideStats);
            const QString lines[] = {
                names ? record.NameHalf1 : QString(),
                names ? record.NameHalf2 : QString(),
                spirit ? SpiritText(record, card) + (card.Damage ? QStringLiteral("(DMG%1)").arg(card.Damage) : QString()) : QString(),
                !(flags & HideTypeLine) ? record.TypeLine : QString(),
                stats ? record.StatNames : QString(),
                stats ? record.StatValues : QString(),
            };
            QList<std::pair<int, QString>> block;
            int y = y0 + 2;
            for (int line = 0; line < 6; ++line) {
                if (line > 0)
                    y = Round(y + FS + 2);
                if (!lines[line].isEmpty())
                    block.append({y - y0, lines[line]});
            }
            PrintBlock(x0 + 4, y0, block);
        } else {
            painter_.setPen(Qt::black);
        }
        Comment(card.Comment, x0, Round(y0 + (FS + 2) + 3), CardWidth);
        Comment(card.Comment2, x0, Round(y0 + (FS + 2) * 3 + 1), CardWidth);
    }

    void SmallText(const FieldCard& card, const CardRecord& record, int x0, int y0)
    {
        painter_.setPen(Qt::black);
        if (record.TextColour != kNoText) {
            painter_.setPen(ToQColor(record.TextColour));
            const QString name = card.CardNo >= FaceDownBase ? QString() : record.Name();
            QList<std::pair<int, QString>> block;
            int y = y0 + 2;
            for (int piece = 0; piece < 3; ++piece) {
                if (!(record.DisplayFlags & HideNames) && !name.mid(piece * 3, 3).isEmpty())
                    block.append({y - y0, name.mid(piece * 3, 3)});
                y = Round(y + FS + 2);
            }
            if (!(record.DisplayFlags & HideSpirit) && card.CardNo < 400)
                block.append({y - y0, SpiritText(record, card) + (card.Damage ? QStringLiteral(" DMG%1").arg(card.Damage) : QString())});
            PrintBlock(x0 + 2, y0, block);
        }
        Comment(card.Comment.left(3), x0, Round(y0 + (FS + 2) + 3), CardWidth * scale_);
        Comment(card.Comment2.left(2), x0, Round(y0 + (FS + 2) * 2 + 1), CardWidth * scale_);
    }

    // A comment centred over the card on a white strip, drawn once and kept.
    void Comment(const QString& text, int x0, int y, double cardWidth)
    {
        if (text.isEmpty())
            return;
        // The strip's height depends on how its row rounds, so odd and even rows keep their own.
        const QString key = QString::number(painter_.pen().color().rgba()) + u'\t' + QString::number(y & 1) + text;
        auto strip = cache_.Comments.constFind(key);
        if (strip == cache_.Comments.constEnd()) {
            if (cache_.Comments.size() > kCacheLimit)
                cache_.Comments.clear();
            const int width = painter_.fontMetrics().horizontalAdvance(text);
            QImage picture(width + 1, Round(y + FS + 2) - y + 1, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter paint(&picture);
            paint.setFont(painter_.font());
            paint.setPen(painter_.pen());
            paint.drawText(QRect(1, 1, width, picture.height()), Qt::AlignLeft | Qt::AlignTop, text);
            paint.end();
            strip = cache_.Comments.insert(key, picture);
        }
        const int width = strip->width() - 1;
        const int x = Round(x0 + cardWidth / 2 - width / 2.0);
        painter_.drawImage(x - 1, y - 1, *strip);
    }

    const Table& table_;
    FieldDrawCache& cache_;
    QPainter painter_;
    bool small_;
    double scale_;
};

void RefreshFieldCardMenu(Table& table)
{
    QSet<int> onField;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (table.Field[slot].InUse)
            onField.insert(table.Field[slot].CardNo);
    table.Ui->FieldCardMenuChanged(onField, !onField.isEmpty());
}

} // namespace

QImage DrawField(const Table& table, QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    FieldPainter painter(table, image);
    painter.Background(size);
    painter.PeerArea();
    painter.Cards();
    return image;
}

void RepaintField(Table& table)
{
    table.FieldPicture = DrawField(table, table.FieldSize.toSize());
    table.Ui->FieldRepainted();
    RefreshFieldCardMenu(table);
}
