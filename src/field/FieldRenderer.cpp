/*
 * Draws the field into an image in three layers: a button-face fill with the optional background
 * picture, a red outline of the other player's area, then each card in use from slot 0 upward so
 * that higher slots lie on top. FieldPainter holds one QPainter on the target image and the
 * table's draw cache. Each card's look becomes a cache key, and its face, frame and lines are made
 * only when the cache holds no picture for that key; comments are kept the same way as white
 * strips. RepaintField cancels any pending deferred repaint, draws at the field's size, tells the
 * UI and refreshes the list of field cards. DeferredRepaint gathers requests into one repaint a
 * frame's time later.
 */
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
// A record whose TextColour equals this prints no lines on its card, and its comments are drawn
// black.
constexpr Colour kNoText = -1;
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

// std::nearbyint follows the current rounding mode, which by default rounds halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) { return int(std::nearbyint(value)); }

// A comment is centred over its card, so of one far wider than the field only the middle can be
// seen; the rest, however long a peer made it, is never drawn.
QString VisibleMiddle(const QString& text, int fieldWidth)
{
    // At least four pixels per character, so width / 4 characters cross the field; the count is
    // doubled because centred text spreads both ways. Example: an 800-pixel field keeps 2 × (200 +
    // 2) = 404 characters, and a 1000-character comment keeps those from (1000 − 404) / 2 = 298
    // on. A zero width still keeps 4.
    const qsizetype most = 2 * (std::max(fieldWidth, 1) / kNarrowestCharacter + 2);
    if (text.size() <= most)
        return text;
    return text.mid((text.size() - most) / 2, most);
}

// Rectangles run from the first corner up to, not including, the second.
void Fill(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour)
{
    // An empty or inverted rectangle draws nothing.
    if (x2 > x1 && y2 > y1)
        painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), colour);
}

// A one-pixel border inside the rectangle: top row, bottom row, left column, right column.
void Outline(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour)
{
    Fill(painter, x1, y1, x2, y1 + 1, colour);
    Fill(painter, x1, y2 - 1, x2, y2, colour);
    Fill(painter, x1, y1, x1 + 1, y2, colour);
    Fill(painter, x2 - 1, y1, x2, y2, colour);
}

class FieldPainter {
public:
    // Members are initialised in declaration order, and scale_ reads small_, which is declared
    // before it.
    FieldPainter(const Table& table, QImage& image)
        : fieldWidth_(image.width())
        , table_(table)
        , cache_(table.FieldCache)
        , painter_(&image)
        , small_(table.View.SmallCards)
        , scale_(small_ ? 2.0 / 3.0 : 1.0)
    {
        // setPixelSize replaces the size GothicFont was made with, so the field's text is 10
        // pixels high whatever the screen's density.
        QFont font = GothicFont(FieldFontSize);
        font.setPixelSize(kFontPixels);
        painter_.setFont(font);
    }

    void Background(QSize size)
    {
        // Overshoots by a pixel on every side so the image's edge pixels are covered too; the
        // painter clips the rest.
        Fill(painter_, -1, -1, size.width() + 1, size.height() + 1, kButtonFace);
        const QImage& background = table_.Pictures.FieldBackground;
        if (background.isNull())
            return;
        // Scaled, the background is stretched to the field; otherwise it keeps its own size from
        // the corner and is clipped or leaves button face around it.
        if (table_.View.ScaleBackground)
            painter_.drawImage(QRect(QPoint(0, 0), size), background);
        else
            painter_.drawImage(QPoint(0, 0), background);
    }

    void PeerArea()
    {
        // Starting at −1 puts the top and left lines outside the image, so only the right and
        // bottom ones show. Example: a 600-pixel-wide peer area with small cards gives x2 = 399,
        // so the right line is column 398.
        Outline(painter_, -1, -1, Round(table_.PeerFieldWidth * scale_ - 1), Round(table_.PeerFieldHeight * scale_ - 1),
                ToQColor(kRed));
    }

    void Cards()
    {
        // Ascending order paints higher slots later, on top; slot 1024 is included.
        for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
            if (table_.Field[slot].InUse)
                Card(table_.Field[slot]);
    }

private:
    const CardRecord* Record(int cardNo) const
    {
        // A number outside the card table has no record: the face is filled with colour 0, and no
        // lines or comments are printed.
        return CardTable::Contains(cardNo) ? &table_.Cards.Cards[cardNo] : nullptr;
    }

    // Face-down cards all show the back.
    QImage Picture(int cardNo) const { return table_.Pictures.Face(cardNo >= FaceDownBase ? UnknownFaceDown : cardNo); }

    // Small cards come to 38 × 43: 57 × 2/3 = 38 and 65 × 2/3 rounds to 43.
    QSize CardSize() const { return QSize(Round(CardWidth * scale_), Round(CardHeight * scale_)); }

    // The text fields are only filled in when the record prints text, so textless cards with the
    // same face and frame share one picture whatever their number or damage.
    CardLook LookOf(const FieldCard& card, const CardRecord* record, const QImage& picture, int y) const
    {
        CardLook look;
        if (!picture.isNull())
            look.Picture = picture.cacheKey();
        else
            look.FaceColour = record ? record->BackColour : 0;
        look.Frame = !card.IsOwn() ? CardFrame::Other : card.Side == -1 ? CardFrame::Selected : CardFrame::Own;
        look.Small = small_;
        if (!record || record->TextColour == kNoText)
            return look;
        look.HasText = true;
        look.OddRow = (y & 1) != 0;
        look.CardNo = card.CardNo;
        look.Damage = card.Damage;
        look.SpiritDoubled = card.SpiritDoubled;
        look.TypeCode = record->TypeCode;
        look.DisplayFlags = record->DisplayFlags;
        look.TextColour = record->TextColour;
        look.NameHalf1 = record->NameHalf1;
        look.NameHalf2 = record->NameHalf2;
        look.Spirit = record->Spirit;
        look.TypeLine = record->TypeLine;
        look.StatNames = record->StatNames;
        look.StatValues = record->StatValues;
        return look;
    }

    // The face scaled to the card, or its colour, inside the card's frame.
    QImage Face(const CardLook& look, const QImage& picture) const
    {
        const QSize size = CardSize();
        QImage face;
        if (!picture.isNull()) {
            // scaled() ignores the aspect ratio here, filling the whole card size.
            face = picture.scaled(size);
            face.convertTo(face.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        } else {
            face = QImage(size, QImage::Format_RGB32);
            face.fill(ToQColor(look.FaceColour));
        }
        QPainter paint(&face);
        const int right = size.width();
        const int bottom = size.height();
        // The other side's cards get a one-pixel black border; own cards get a two-pixel one, dark
        // red when selected and blue otherwise.
        if (look.Frame == CardFrame::Other) {
            Outline(paint, 0, 0, right, bottom, Qt::black);
        } else {
            const QColor frame = ToQColor(look.Frame == CardFrame::Selected ? kDarkRed : kBlue);
            Outline(paint, 0, 0, right, bottom, frame);
            Outline(paint, 1, 1, right - 1, bottom - 1, frame);
        }
        return face;
    }

    // A card's lines on a see-through picture from the card's corner; a null picture when none
    // is printed.
    QImage Lines(const FieldCard& card, const CardRecord& record, const CardLook& look) const
    {
        // Line positions are taken relative to this corner. Example: a line at (3, 12) on an odd
        // row, 30 pixels wide in a 13-pixel font, makes the picture at least 3 + 30 + 2 = 35 wide
        // and 12 − 1 + 13 + 2 = 26 high.
        const QPoint corner(0, look.OddRow ? 1 : 0);
        const QList<PrintedLine> lines = CardTexts(card, record, corner, small_).Lines;
        if (lines.isEmpty())
            return {};
        const QFontMetrics metrics = painter_.fontMetrics();
        int width = 1;
        int height = 1;
        for (const PrintedLine& line : lines) {
            width = std::max(width, line.At.x() - corner.x() + metrics.horizontalAdvance(line.Text) + 2);
            height = std::max(height, line.At.y() - corner.y() + metrics.height() + 2);
        }
        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter text(&picture);
        text.setFont(painter_.font());
        text.setPen(ToQColor(look.TextColour));
        for (const PrintedLine& line : lines)
            text.drawText(QRect(line.At - corner, QSize(width, metrics.height() + 2)), Qt::AlignLeft | Qt::AlignTop, line.Text);
        return picture;
    }

    // Lines that fit on an opaque face are printed on it; others stay a picture of their own.
    CardPicture MakeCard(const CardLook& look, const FieldCard& card, const CardRecord* record, const QImage& picture) const
    {
        CardPicture made{Face(look, picture), {}};
        if (!look.HasText)
            return made;
        QImage lines = Lines(card, *record, look);
        // A null lines picture has a null rect, which contains() rejects, so it lands in Text and
        // is still null there: nothing is drawn over the card.
        if (made.Card.hasAlphaChannel() || !made.Card.rect().contains(lines.rect()))
            made.Text = lines;
        else if (!lines.isNull())
            QPainter(&made.Card).drawImage(QPoint(0, 0), lines);
        return made;
    }

    void Card(const FieldCard& card)
    {
        // Full-size positions are used as they are; small ones are scaled and rounded.
        const int x = small_ ? Round(card.X * scale_) : card.X;
        const int y = small_ ? Round(card.Y * scale_) : card.Y;
        const CardRecord* record = Record(card.CardNo);
        const QImage picture = Picture(card.CardNo);
        const CardLook look = LookOf(card, record, picture, y);
        // MakeCard runs only when no equal look is kept.
        const CardPicture drawn = cache_.Cards.Get(look, [&] { return MakeCard(look, card, record, picture); });
        painter_.drawImage(QPoint(x, y), drawn.Card);
        if (!drawn.Text.isNull())
            painter_.drawImage(QPoint(x, y), drawn.Text);
        // Without a record no comments are drawn.
        if (!record)
            return;
        const QColor colour = record->TextColour == kNoText ? QColor(Qt::black) : ToQColor(record->TextColour);
        for (const PrintedComment& comment : CardComments(card, QPoint(x, y), small_))
            Comment(comment, colour);
    }

    // A comment centred over the card on a white strip, drawn once and kept.
    void Comment(const PrintedComment& comment, const QColor& colour)
    {
        // The strip's height depends on how its row rounds, so odd and even rows keep their own.
        const int y = comment.Y;
        // The text is cut to its visible middle before it becomes the key, so a very long comment
        // from a peer neither makes a huge strip nor fills the cache.
        const CommentLook look{VisibleMiddle(comment.Text, fieldWidth_), colour.rgba(), (y & 1) != 0};
        const QImage strip = cache_.Comments.Get(look, [&] {
            const int width = painter_.fontMetrics().horizontalAdvance(look.Text);
            // The strip has a one-pixel margin on the left and top. When FieldFontSize + 2 ends in
            // a half, rounding halves to even makes the height differ by one between even and odd
            // y, which is why the row's parity is in the key.
            QImage picture(width + 1, Round(y + FieldFontSize + 2) - y + 1, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter paint(&picture);
            paint.setFont(painter_.font());
            paint.setPen(colour);
            paint.drawText(QRect(1, 1, width, picture.height()), Qt::AlignLeft | Qt::AlignTop, look.Text);
            return picture;
        });
        const int width = strip.width() - 1;
        // Centres the text on CentreX; the strip is drawn a pixel up and left so the text starts
        // at (x, y). Example: width 40 at CentreX 100 gives x = 80, with the strip at 79.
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

// Collects the distinct card numbers on the field; the flag tells the UI whether any card is
// there.
void RefreshFieldCardMenu(Table& table)
{
    QSet<int> onField;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (table.Field[slot].InUse)
            onField.insert(table.Field[slot].CardNo);
    table.Ui->FieldCardMenuChanged(onField, !onField.isEmpty());
}

} // namespace

size_t qHash(const CardLook& look, size_t seed)
{
    // Looks of one card number differ in their texts only when its record changed: equality
    // compares them.
    return qHashMulti(seed, look.Picture, look.FaceColour, int(look.Frame), look.Small, look.OddRow, look.CardNo,
                      look.Damage, look.SpiritDoubled, look.TextColour);
}

size_t qHash(const CommentLook& look, size_t seed) { return qHashMulti(seed, look.Text, look.Colour, look.OddRow); }

QImage DrawField(const Table& table, QSize size)
{
    // expandedTo keeps the image at least 1 × 1 for a zero size; Background still gets the size as
    // asked.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    FieldPainter painter(table, image);
    painter.Background(size);
    painter.PeerArea();
    painter.Cards();
    return image;
}

void RepaintField(Table& table)
{
    // Cancelling first drops a pending deferred repaint, even when the UI does not draw the field.
    table.PendingRepaint.Cancel();
    if (!table.Ui->DrawsField())
        return;
    table.FieldPicture = DrawField(table, table.FieldSize.toSize());
    table.Ui->FieldRepainted();
    RefreshFieldCardMenu(table);
}

void DeferredRepaint::Request(Table& table)
{
    // The first request binds the table and connects the timer once.
    if (!table_) {
        table_ = &table;
        constexpr int frameMs = 16;
        timer_.setSingleShot(true);
        timer_.setInterval(frameMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { RepaintField(*table_); });
    }
    // A running timer is not restarted, so requests during the interval do not push it back: the
    // repaint comes 16 ms after the first one.
    if (!timer_.isActive())
        timer_.start();
}
