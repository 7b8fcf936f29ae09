/*
 * Checks CardTexts, which turns a field card and its card record into the strings drawn on the
 * card face, each with its position, along with centred comments and the text colour, at full and
 * small size. One table of cases drives a single test. Each case starts from a full character
 * record changed by small helpers and is named by SCOPED_TRACE. The PrintTo overloads make gtest
 * show mismatched lines and comments as text with their coordinates.
 */
#include "field/CardFaceTexts.h"

#include <gtest/gtest.h>

static void PrintTo(const PrintedLine& line, std::ostream* out)
{
    *out << '"' << line.Text.toStdString() << "\" at " << line.At.x() << ',' << line.At.y();
}
static void PrintTo(const PrintedComment& comment, std::ostream* out)
{
    *out << '"' << comment.Text.toStdString() << "\" centred on " << comment.CentreX << " at " << comment.Y;
}

namespace {

// The base record has both name halves, a spirit, a type line and stats, so every full-size row
// has text.
CardRecord Character()
{
    CardRecord record;
    record.TypeCode = TypeCharacter;
    record.NameHalf1 = QStringLiteral("赤い竜の");
    record.NameHalf2 = QStringLiteral("子供");
    record.Spirit = QStringLiteral("3");
    record.TypeLine = QStringLiteral("竜");
    record.StatNames = QStringLiteral("攻防");
    record.StatValues = QStringLiteral("１２");
    return record;
}

// Gives an in-use field card with the given number, damage, doubling and two comments.
FieldCard Lying(int cardNo, int damage = 0, bool doubled = false, const QString& comment = {}, const QString& comment2 = {})
{
    FieldCard card;
    card.InUse = true;
    card.CardNo = std::int16_t(cardNo);
    card.Damage = std::int16_t(damage);
    card.SpiritDoubled = doubled;
    card.Comment = comment;
    card.Comment2 = comment2;
    return card;
}

// The character with names and spirit only, of another type or spirit where a case asks.
CardRecord Plain(CardType type = TypeCharacter, const QString& spirit = QStringLiteral("3"))
{
    // Starts from Character and clears the type line and stats, so only the names and spirit can
    // print.
    CardRecord record = Character();
    record.TypeCode = type;
    record.Spirit = spirit;
    record.TypeLine.clear();
    record.StatNames.clear();
    record.StatValues.clear();
    return record;
}

// Each helper takes the record by value and returns the changed copy, so calls nest, as in
// Flagged(Named(...)).
CardRecord Flagged(CardRecord record, int flags)
{
    record.DisplayFlags = std::int16_t(flags);
    return record;
}

CardRecord Named(CardRecord record, const QString& half1, const QString& half2)
{
    record.NameHalf1 = half1;
    record.NameHalf2 = half2;
    return record;
}

CardRecord Uncoloured(CardRecord record)
{
    // -1 is the case the table calls no text colour; only the comments print then.
    record.TextColour = -1;
    return record;
}

struct Case {
    const char* what;
    FieldCard card;
    CardRecord record;
    QPoint at;
    bool small;
    QList<PrintedLine> lines;
    // Defaults to empty, so cases without comments can leave it out.
    QList<PrintedComment> comments = {};
};

} // namespace

TEST(CardFaceTexts, PrintEachLineWhereItGoes)
{
    // Full size: six places from Y + 2, each round(previous + 9.5) below the one before, halves
    // going to the even row. Small: three name pieces and the spirit from y0 + 2.
    const QPoint at(100, 100);
    const QPoint odd(100, 101);
    const QPoint small(60, 40);
    // At full size, X is at.x + 4 and the first row is at.y + 2. From Y 100 the rows are 102, then
    // round(111.5) = 112, 122, 132, 142 and 152. From Y 101 the first row is 103, but round(112.5)
    // gives the even 112, so the later rows match. Doubling turns spirit 3 into ６, and damage is
    // appended; 32767 doubles to 65534, and 10 or more prints in ASCII digits. Small rows start at
    // 62,42, with the spirit on the fourth row at 72. A ten-character name fills three rows of
    // three, so its last character is dropped.
    const Case cases[] = {
        {"every line", Lying(12), Character(), at, false,
         {{QStringLiteral("赤い竜の"), {104, 102}}, {QStringLiteral("子供"), {104, 112}}, {QStringLiteral("３"), {104, 122}},
          {QStringLiteral("竜"), {104, 132}}, {QStringLiteral("攻防"), {104, 142}}, {QStringLiteral("１２"), {104, 152}}}},
        {"rows from an odd Y", Lying(12), Character(), odd, false,
         {{QStringLiteral("赤い竜の"), {104, 103}}, {QStringLiteral("子供"), {104, 112}}, {QStringLiteral("３"), {104, 122}},
          {QStringLiteral("竜"), {104, 132}}, {QStringLiteral("攻防"), {104, 142}}, {QStringLiteral("１２"), {104, 152}}}},
        {"doubled with damage", Lying(12, 2, true), Plain(),
         at, false, {{QStringLiteral("赤い竜の"), {104, 102}}, {QStringLiteral("子供"), {104, 112}}, {QStringLiteral("６(DMG2)"), {104, 122}}}},
        {"the largest spirit doubled", Lying(12, 0, true), Flagged(Plain(TypeCharacter, QStringLiteral("32767")), HideNames),
         at, false, {{QStringLiteral("65534"), {104, 122}}}},
        {"ten and more in plain digits", Lying(12, 0, true), Flagged(Plain(TypeCharacter, QStringLiteral("5")), HideNames),
         at, false, {{QStringLiteral("10"), {104, 122}}}},
        {"zero is a full-width digit", Lying(12), Flagged(Plain(TypeCharacter, QStringLiteral("0")), HideNames),
         at, false, {{QStringLiteral("０"), {104, 122}}}},
        {"names hidden, the spirit keeps its place", Lying(12), Flagged(Character(), HideNames), at, false,
         {{QStringLiteral("３"), {104, 122}}, {QStringLiteral("竜"), {104, 132}}, {QStringLiteral("攻防"), {104, 142}}, {QStringLiteral("１２"), {104, 152}}}},
        {"spirit, type line and stats hidden", Lying(12), Flagged(Character(), HideSpirit | HideTypeLine | HideStats), at, false,
         {{QStringLiteral("赤い竜の"), {104, 102}}, {QStringLiteral("子供"), {104, 112}}}},
        {"an event shows no spirit", Lying(600), Plain(TypeEvent), at, false,
         {{QStringLiteral("赤い竜の"), {104, 102}}, {QStringLiteral("子供"), {104, 112}}}},
        {"a face-down card hides its name", Lying(5012), Plain(TypeNone), at, false, {}},
        {"no text colour: comments only, in black", Lying(12, 0, false, QStringLiteral("消耗"), QStringLiteral("能力使用")),
         Uncoloured(Character()), at, false, {},
         {{QStringLiteral("消耗"), 128.5, 112}, {QStringLiteral("能力使用"), 128.5, 130}}},
        {"comments from an odd Y", Lying(12, 0, false, QStringLiteral("病弱"), QStringLiteral("能力使用")),
         Flagged(Character(), HideNames | HideSpirit | HideTypeLine | HideStats), odd, false, {},
         {{QStringLiteral("病弱"), 128.5, 114}, {QStringLiteral("能力使用"), 128.5, 130}}},

        {"small: the name in pieces of three, then the spirit", Lying(12, 2, true), Character(), small, true,
         {{QStringLiteral("赤い竜"), {62, 42}}, {QStringLiteral("の子供"), {62, 52}}, {QStringLiteral("６ DMG2"), {62, 72}}}},
        {"small: a name of ten characters loses its last", Lying(12), Flagged(Named(Character(), QStringLiteral("はるかなる"), QStringLiteral("草原の王国")), HideSpirit),
         small, true, {{QStringLiteral("はるか"), {62, 42}}, {QStringLiteral("なる草"), {62, 52}}, {QStringLiteral("原の王"), {62, 62}}}},
        {"small: items and above show no spirit", Lying(400), Character(), small, true,
         {{QStringLiteral("赤い竜"), {62, 42}}, {QStringLiteral("の子供"), {62, 52}}}},
        {"small: the Ghost shows its spirit", Lying(GhostCard), Named(Plain(TypeCharacter, QStringLiteral("1")), QStringLiteral("ゴースト"), {}),
         small, true, {{QStringLiteral("ゴース"), {62, 42}}, {QStringLiteral("ト"), {62, 52}}, {QStringLiteral("１"), {62, 72}}}},
        {"small: names hidden", Lying(300), Flagged(Character(), HideNames), small, true,
         {{QStringLiteral("３"), {62, 72}}}},
        {"small: a face-down card shows nothing", Lying(5012), Plain(TypeNone), small, true, {}},
        {"small: comments cut to three and two characters", Lying(400, 0, false, QStringLiteral("消耗した"), QStringLiteral("能力使用")),
         Flagged(Character(), HideNames), small, true, {},
         {{QStringLiteral("消耗し"), 79, 52}, {QStringLiteral("能力"), 79, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own call, so no result carries over between cases.
        const CardFaceTexts texts = CardTexts(c.card, c.record, c.at, c.small);
        EXPECT_EQ(texts.Lines, c.lines);
        EXPECT_EQ(texts.Comments, c.comments);
        // The colour is passed through as the record holds it, including -1.
        EXPECT_EQ(texts.TextColour, c.record.TextColour);
    }
}
