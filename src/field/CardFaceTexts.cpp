/*
 * Works out which texts a field card shows and where they go, without drawing them. CardTexts
 * picks the full or the small layout of the record's lines, makes none when the record's text
 * colour is -1, and always adds the card's comments. Both layouts step down from the card's top by
 * kLineStep, rounding after each step. The record's display flags can hide the names, the spirit,
 * the type line or the stats. SpiritValue and SpiritText give the spirit figure that these lines
 * and the field's tooltip use.
 */
#include "CardFaceTexts.h"

#include "FieldRenderer.h"
#include "base/Numbers.h"

#include <cmath>

namespace {

constexpr Colour kNoText = -1;
// One line's height: the font size taken as pixels, plus 2, which gives 9.5.
constexpr double kLineStep = FieldFontSize + 2;
// Characters and tags have card numbers below this; the small view shows their spirit.
constexpr int kFirstItemNumber = 400;

int Round(double value) { return int(std::nearbyint(value)); }

// The lines of a full-size card: six places from the top, each kept whether printed or not.
QList<PrintedLine> FullLines(const FieldCard& card, const CardRecord& record, QPoint at)
{
    const int flags = record.DisplayFlags;
    // A face-down card, numbered from FaceDownBase up, shows no name.
    const bool names = !(flags & HideNames) && card.CardNo < FaceDownBase;
    const bool spirit = !(flags & HideSpirit) && (record.TypeCode == TypeCharacter || record.TypeCode == TypeTag);
    const bool stats = !(flags & HideStats);
    const QString texts[] = {
        names ? record.NameHalf1 : QString(),
        names ? record.NameHalf2 : QString(),
        spirit ? SpiritText(record, card) + (card.Damage ? QStringLiteral("(DMG%1)").arg(card.Damage) : QString()) : QString(),
        !(flags & HideTypeLine) ? record.TypeLine : QString(),
        stats ? record.StatNames : QString(),
        stats ? record.StatValues : QString(),
    };
    QList<PrintedLine> lines;
    // nearbyint rounds halves to even, so for a card at y 0 the six lines sit at 2, 12, 22, 32, 42
    // and 52.
    int y = at.y() + 2;
    for (int line = 0; line < 6; ++line) {
        if (line > 0)
            y = Round(y + kLineStep);
        // An empty text is skipped but keeps its place, so the stats stay at the bottom even when
        // the name is hidden.
        if (!texts[line].isEmpty())
            lines.append({texts[line], QPoint(at.x() + 4, y)});
    }
    return lines;
}

// The lines of a small card: the name in three pieces of three characters, then the spirit.
QList<PrintedLine> SmallLines(const FieldCard& card, const CardRecord& record, QPoint at)
{
    const QString name = card.CardNo >= FaceDownBase ? QString() : record.Name();
    QList<PrintedLine> lines;
    int y = at.y() + 2;
    for (int piece = 0; piece < 3; ++piece) {
        // mid gives an empty piece past the name's end. A five-character name fills two places and
        // leaves the third empty, and any character after the ninth is cut.
        const QString text = name.mid(piece * 3, 3);
        if (!(record.DisplayFlags & HideNames) && !text.isEmpty())
            lines.append({text, QPoint(at.x() + 2, y)});
        // The step happens even when a piece is hidden, so the spirit always sits on the fourth
        // place. For a card at y 0 that is y 32.
        y = Round(y + kLineStep);
    }
    // Unlike the full view, the small view decides by card number, not by type code.
    if (!(record.DisplayFlags & HideSpirit) && card.CardNo < kFirstItemNumber)
        lines.append({SpiritText(record, card) + (card.Damage ? QStringLiteral(" DMG%1").arg(card.Damage) : QString()),
                      QPoint(at.x() + 2, y)});
    return lines;
}

} // namespace

int SpiritValue(const CardRecord& record, const FieldCard& card)
{
    // When ToInt16 gives no value, the spirit counts as 0 before doubling.
    const int value = ToInt16(LeadingNumericValue(record.Spirit)).value_or(0);
    return card.SpiritDoubled ? value * 2 : value;
}

QString SpiritText(const CardRecord& record, const FieldCard& card)
{
    const int value = SpiritValue(record, card);
    // Values 0 to 9 map onto U+FF10 to U+FF19, so 3 shows as "３". Negative values and values of 10
    // or more use QString::number, as in "-1" or "12".
    return value >= 0 && value < 10 ? QString(QChar(0xFF10 + value)) : QString::number(value);
}

QList<PrintedComment> CardComments(const FieldCard& card, QPoint at, bool small)
{
    // A small card is two thirds as wide, and each comment is centred on half that width.
    const double width = small ? CardWidth * 2.0 / 3.0 : CardWidth;
    // The small view cuts the first comment to three characters and the second to two.
    const QString first = small ? card.Comment.left(3) : card.Comment;
    const QString second = small ? card.Comment2.left(2) : card.Comment2;
    const int secondLine = small ? 2 : 3;
    QList<PrintedComment> comments;
    if (!first.isEmpty())
        comments.append({first, at.x() + width / 2, Round(at.y() + kLineStep + 3)});
    if (!second.isEmpty())
        comments.append({second, at.x() + width / 2, Round(at.y() + kLineStep * secondLine + 1)});
    return comments;
}

CardFaceTexts CardTexts(const FieldCard& card, const CardRecord& record, QPoint at, bool small)
{
    CardFaceTexts texts;
    texts.TextColour = record.TextColour;
    // The comments do not depend on the text colour; they are made even when there are no lines.
    if (record.TextColour != kNoText)
        texts.Lines = small ? SmallLines(card, record, at) : FullLines(card, record, at);
    texts.Comments = CardComments(card, at, small);
    return texts;
}
