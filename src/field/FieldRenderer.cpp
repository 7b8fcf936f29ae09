#include "FieldRenderer.h"

#include "CardFaceTexts.h"
#include "app/Fonts.h"
#include "base/Numbers.h"
#include "app/Table.h"

#include <QPainter>
#include <cmath>

namespace {

// 7.5 points on a 96-dpi screen.
constexpr int kFontPixels = 10;
// No character of the field's font is narrower.
constexpr int kNarrowestCharacter = 4;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kDarkRed = 0x0000C0;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kNoText = -1;
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

int Round(double value) { return int(std::nearbyint(value)); }

// A comment is centred over its card, so of one far wider than the field only the middle can be
// seen; the rest, however long a peer made it, is never drawn.
QString VisibleMiddle(const QString& text, int fieldWidth)
{
    const qsizetype most = 2 * (std::max(fieldWidth, 1) / kNarrowestCharacter + 2);
    if (text.size() <= most)
        return text;
    return text.mid((text.size() - most) / 2, most);
}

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

class FieldPainter {
public:
    FieldPainter(const Table& table, QImage& image)
        : fieldWidth_(image.width())
        , table_(table)
        , cache_(table.FieldCache)
        , painter_(&image)
        , small_(table.View.SmallCards)
        , scale_(small_ ? 2.0 / 3.0 : 1.0)
    {
        QFont font = GothicFont(FieldFontSize);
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

    // A card's lines drawn as one picture, made the first time they are printed.
    void PrintLines(QPoint card, const QList<PrintedLine>& lines)
    {
        if (lines.isEmpty())
            return;
        QString key = QString::number(painter_.pen().color().rgba());
        for (const PrintedLine& line : lines)
            key += QStringLiteral("\n%1,%2:").arg(line.At.x() - card.x()).arg(line.At.y() - card.y()) + line.Text;
        const QImage block = cache_.TextBlocks.Get(key, [&] {
            const QFontMetrics metrics = painter_.fontMetrics();
            int width = 1;
            int height = 1;
            for (const PrintedLine& line : lines) {
                width = std::max(width, line.At.x() - card.x() + metrics.horizontalAdvance(line.Text) + 2);
                height = std::max(height, line.At.y() - card.y() + metrics.height() + 2);
            }
            QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter text(&picture);
            text.setFont(painter_.font());
            text.setPen(painter_.pen());
            for (const PrintedLine& line : lines)
                text.drawText(QRect(line.At - card, QSize(width, metrics.height() + 2)), Qt::AlignLeft | Qt::AlignTop, line.Text);
            return picture;
        });
        painter_.drawImage(card, block);
    }

    // The picture scaled once to the size it is drawn at.
    QImage Scaled(const QImage& picture, QSize size)
    {
        const quint64 key = picture.cacheKey() * 31 + quint64(size.width()) * 1000 + quint64(size.height());
        return cache_.Faces.Get(key, [&] { return picture.scaled(size); });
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
        const CardFaceTexts texts = CardTexts(card, *record, QPoint(x, y), small_);
        painter_.setPen(texts.TextColour == kNoText ? QColor(Qt::black) : ToQColor(texts.TextColour));
        PrintLines(QPoint(x, y), texts.Lines);
        for (const PrintedComment& comment : texts.Comments)
            Comment(comment);
    }

    // A comment centred over the card on a white strip, drawn once and kept.
    void Comment(const PrintedComment& comment)
    {
        // The strip's height depends on how its row rounds, so odd and even rows keep their own.
        const int y = comment.Y;
        const QString text = VisibleMiddle(comment.Text, fieldWidth_);
        const QString key = QString::number(painter_.pen().color().rgba()) + u'\t' + QString::number(y & 1) + text;
        const QImage strip = cache_.Comments.Get(key, [&] {
            const int width = painter_.fontMetrics().horizontalAdvance(text);
            QImage picture(width + 1, Round(y + FieldFontSize + 2) - y + 1, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter paint(&picture);
            paint.setFont(painter_.font());
            paint.setPen(painter_.pen());
            paint.drawText(QRect(1, 1, width, picture.height()), Qt::AlignLeft | Qt::AlignTop, text);
            return picture;
        });
        const int width = strip.width() - 1;
        const int x = Round(comment.CentreX - width / 2.0);
        painter_.drawImage(x - 1, y - 1, strip);
    }

    int fieldWidth_;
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
    table.PendingRepaint.Cancel();
    table.FieldPicture = DrawField(table, table.FieldSize.toSize());
    table.Ui->FieldRepainted();
    RefreshFieldCardMenu(table);
}

void DeferredRepaint::Request(Table& table)
{
    if (!table_) {
        table_ = &table;
        constexpr int frameMs = 16;
        timer_.setSingleShot(true);
        timer_.setInterval(frameMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { RepaintField(*table_); });
    }
    if (!timer_.isActive())
        timer_.start();
}
