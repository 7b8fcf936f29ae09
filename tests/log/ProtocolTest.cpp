/*
 * Table-driven checks of the payload parsers and line writers for status, field, select,
 * control-transfer and card-list lines. Each parameterised suite pairs a payload with the values
 * expected from it. A payload is cut as the dispatcher cuts it, after the keyword and with its
 * line end still on. PrintTo gives each case its name in the test output. The round-trip tests
 * feed a written line, minus its six-character keyword prefix, back through the matching parser,
 * so writing and reading stay in step.
 */
#include "log/Protocol.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Payloads reach the parsers as the dispatcher cuts them: after the keyword, with the CR of the
// line end still on.

struct StatusCase {
    const char* name;
    QString payload;
    // Expected pile counts as read from the first two comma-separated fields.
    int hand, deck;
    // A double, because victory points keep a fraction: " 0,0,2.5,…" must read 2.5, not 2 or 3.
    double points;
    // Width and height are expected after rounding to whole numbers; temp is 0 whenever the sixth
    // field is missing.
    int width, height, temp;
};

// Lets gtest label each parameter with its case name instead of a byte dump of the struct.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StatusLines : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLines, GiveTheirNumbers)
{
    const StatusCase& c = GetParam();
    // value() is taken without a check, so every case must parse to some fields, even an empty or
    // garbled payload.
    const StatusFields status = ParseStatus(c.payload).value();
    EXPECT_EQ(status.Hand, c.hand);
    EXPECT_EQ(status.Deck, c.deck);
    // Compared as a double with the tolerance gtest allows, since the fraction is kept.
    EXPECT_DOUBLE_EQ(status.VictoryPoints, c.points);
    EXPECT_EQ(status.Width, c.width);
    EXPECT_EQ(status.Height, c.height);
    EXPECT_EQ(status.Temp, c.temp);
}

// Worked example for "fractions": 793.5 and 607.5 are halves, and each goes to its even neighbour,
// 794 and 608. Fields that hold no number, or that are missing, read 0 and do not reject the line.
INSTANTIATE_TEST_SUITE_P(
    Protocol, StatusLines,
    ::testing::Values(
        StatusCase{"six fields", QStringLiteral(" 5,32,2,529,405,3\r\n"), 5, 32, 2, 529, 405, 3},
        // The snapshot's line ends after the field height; the temporary count is then 0.
        StatusCase{"five fields", QStringLiteral(" 5,32,2,529,405\r\n"), 5, 32, 2, 529, 405, 0},
        StatusCase{"blanks around numbers", QStringLiteral("  7 ,  8 , 0 ,100, 200 ,  9\r\n"), 7, 8, 0, 100, 200, 9},
        // Small cards scale the field by 1.5; a half rounds to the even neighbour.
        StatusCase{"fractions", QStringLiteral(" 1,2,-1,793.5,607.5,0\r\n"), 1, 2, -1, 794, 608, 0},
        StatusCase{"victory points keep a fraction", QStringLiteral(" 0,0,2.5,10,10,0"), 0, 0, 2.5, 10, 10, 0},
        StatusCase{"empty fields read 0", QStringLiteral(",,,,,\r\n"), 0, 0, 0, 0, 0, 0},
        StatusCase{"words read 0", QStringLiteral(" x,3,y,z,4,w"), 0, 3, 0, 0, 4, 0},
        StatusCase{"nothing at all", QString(), 0, 0, 0, 0, 0, 0},
        StatusCase{"only two fields", QStringLiteral(" 4,9\r\n"), 4, 9, 0, 0, 0, 0}));

struct FieldCase {
    const char* name;
    QString payload;
    int fieldNo;
    // Empty for the plain form "(n)" and set for the side form "(n/s)", so a side of 0 stays
    // distinct from no side at all.
    std::optional<int> side;
    // Everything after the first comma that follows the closing parenthesis, with the trailing CR
    // kept.
    QString attribute;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldLineHeads : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldLineHeads, NameTheCardAndKeepTheAttributeText)
{
    const FieldCase& c = GetParam();
    // As with status lines, every payload here must give a head; a payload without a parenthesis
    // gives field number 0 and an empty attribute, not a failure.
    const FieldLineHead head = ParseFieldLine(c.payload).value();
    EXPECT_EQ(head.FieldNo, c.fieldNo);
    EXPECT_EQ(head.Side, c.side);
    EXPECT_EQ(head.Attribute.toString(), c.attribute);
}

// In ",1024(3),VIEW,-1\r" the number before the parenthesis (1024) is not the field number; 3 is,
// and "VIEW,-1\r" is left whole for the attribute handler to split.
INSTANTIATE_TEST_SUITE_P(
    Protocol, FieldLineHeads,
    ::testing::Values(
        FieldCase{"plain form", QStringLiteral(",1024(3),VIEW,-1\r"), 3, std::nullopt, QStringLiteral("VIEW,-1\r")},
        FieldCase{"side form, selected", QStringLiteral(",5(2/-1),TEXT,消耗\r"), 2, -1, QStringLiteral("TEXT,消耗\r")},
        FieldCase{"side form, own", QStringLiteral(",0(0/0),X,150.5\r"), 0, 0, QStringLiteral("X,150.5\r")},
        FieldCase{"side form, the receiver's card", QStringLiteral(",7(11/1),DMG,2\r"), 11, 1, QStringLiteral("DMG,2\r")},
        FieldCase{"the letter i as slot", QStringLiteral(",i(4),VIEW,0\r"), 4, std::nullopt, QStringLiteral("VIEW,0\r")},
        // Only the first comma after the parenthesis separates; a "/" outside it is text.
        FieldCase{"comment with commas and a slash", QStringLiteral(",3(4),TEXT,a,b/c,,d\r"), 4, std::nullopt,
                  QStringLiteral("TEXT,a,b/c,,d\r")},
        FieldCase{"comment with a parenthesis", QStringLiteral(",3(4/0),TEX2,x(1/2),y\r"), 4, 0,
                  QStringLiteral("TEX2,x(1/2),y\r")},
        FieldCase{"empty comment", QStringLiteral(",9(1),TEXT,\r"), 1, std::nullopt, QStringLiteral("TEXT,\r")},
        FieldCase{"no attribute", QStringLiteral(",3(5)\r"), 5, std::nullopt, QString()},
        FieldCase{"no parenthesis", QStringLiteral(",3,VIEW,-1\r"), 0, std::nullopt, QString()},
        FieldCase{"no field number", QStringLiteral(",3(/1),X,10"), 0, 1, QStringLiteral("X,10")},
        FieldCase{"nothing at all", QString(), 0, std::nullopt, QString()}));

// A select payload carries only a parenthesised field number; blanks inside the parentheses are
// allowed, and a word or a missing parenthesis gives 0.
TEST(Protocol, SelectLinesNameAFieldNumber)
{
    const struct {
        QString payload;
        int fieldNo;
    } cases[] = {
        {QStringLiteral(",1024(3)\r\n"), 3},
        {QStringLiteral(",7(12)"), 12},
        {QStringLiteral(",0( 5 )\r\n"), 5},
        {QStringLiteral(",5(x)\r\n"), 0},
        {QStringLiteral(",5\r\n"), 0},
        {QString(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSelectLine(c.payload), c.fieldNo) << c.payload.toStdString();
}

struct TransferCase {
    const char* name;
    QString payload;
    // Holds the whole expected transfer, so a case lists its numbers and both comments in field
    // order.
    ControlTransfer expected;
};

void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

class ControlTransfers : public ::testing::TestWithParam<TransferCase> {};

TEST_P(ControlTransfers, ReadNumbersAndBothComments)
{
    const TransferCase& c = GetParam();
    // The parser must return a value even for an empty payload; missing numbers read 0 and missing
    // comments are empty.
    const ControlTransfer t = ParseControlTransfer(c.payload).value();
    EXPECT_EQ(t.CardNo, c.expected.CardNo);
    EXPECT_EQ(t.X, c.expected.X);
    EXPECT_EQ(t.Y, c.expected.Y);
    EXPECT_EQ(t.Doubled, c.expected.Doubled);
    EXPECT_EQ(t.Damage, c.expected.Damage);
    EXPECT_EQ(t.Comment, c.expected.Comment);
    EXPECT_EQ(t.Comment2, c.expected.Comment2);
}

// The layout read here is five numbers (card, X, Y, doubled, damage), then ",,,," before each
// comment. "12,1,2,0,0,,,,a,,,,b,,,,c" splits at the first ",,,," after "a", so the second comment
// keeps the later separator. 150.5 and 151.5 round to the even 150 and 152.
INSTANTIATE_TEST_SUITE_P(
    Protocol, ControlTransfers,
    ::testing::Values(
        TransferCase{"every field", QStringLiteral("12,150,160,-1,2,,,,病弱,,,,能力使用"),
                     {12, 150, 160, -1, 2, QStringLiteral("病弱"), QStringLiteral("能力使用")}},
        TransferCase{"empty comments", QStringLiteral("34,100,100,0,0,,,,,,,,"), {34, 100, 100, 0, 0, {}, {}}},
        TransferCase{"commas inside the comments", QStringLiteral("5012,1,2,0,0,,,,a,b,,,,c,d"),
                     {5012, 1, 2, 0, 0, QStringLiteral("a,b"), QStringLiteral("c,d")}},
        // A comment holding ",,,," is cut there; the rest belongs to the second comment.
        TransferCase{"a comment cut at the separator", QStringLiteral("12,1,2,0,0,,,,a,,,,b,,,,c"),
                     {12, 1, 2, 0, 0, QStringLiteral("a"), QStringLiteral("b,,,,c")}},
        TransferCase{"no second comment", QStringLiteral("12,1,2,0,3,,,,only"), {12, 1, 2, 0, 3, QStringLiteral("only"), {}}},
        TransferCase{"fractions round to even", QStringLiteral("-1,150.5,151.5,0,0,,,,,,,,"), {-1, 150, 152, 0, 0, {}, {}}},
        TransferCase{"numbers only", QStringLiteral("12,1"), {12, 1, 0, 0, 0, {}, {}}},
        TransferCase{"nothing at all", QString(), {0, 0, 0, 0, 0, {}, {}}}));

TEST(Protocol, ControlTransferLinesAreWrittenAsTheyAreRead)
{
    const ControlTransfer transfer{12, 150, 160, -1, 2, QStringLiteral("病弱"), QStringLiteral("能力使用")};
    // The writer puts ",,,," before each comment, so empty comments end the line with eight
    // commas, as the second line shows.
    EXPECT_EQ(ControlTransferLine(transfer), QStringLiteral(">MAKE,12,150,160,-1,2,,,,病弱,,,,能力使用"));
    EXPECT_EQ(ControlTransferLine({-2, 100, 100, 0, 0, {}, {}}), QStringLiteral(">MAKE,-2,100,100,0,0,,,,,,,,"));

    // mid(6) drops the six characters of ">MAKE,", leaving just the payload the dispatcher would
    // hand to the parser.
    const ControlTransfer back = ParseControlTransfer(ControlTransferLine(transfer).mid(6)).value();
    EXPECT_EQ(back.CardNo, 12);
    EXPECT_EQ(back.X, 150);
    EXPECT_EQ(back.Y, 160);
    EXPECT_EQ(back.Doubled, -1);
    EXPECT_EQ(back.Damage, 2);
    EXPECT_EQ(back.Comment, QStringLiteral("病弱"));
    EXPECT_EQ(back.Comment2, QStringLiteral("能力使用"));
}

// A card list ends at the first -1; numbers after it are ignored. Without a -1 the list runs to
// its last number, and an empty trailing item adds nothing.
TEST(Protocol, CardListsEndAtMinusOne)
{
    const struct {
        QString payload;
        QList<int> cards;
    } cases[] = {
        {QStringLiteral("12,7,-1\r\n"), {12, 7}},
        {QStringLiteral("12,7,-1,99,-1\r\n"), {12, 7}},
        // Without the end mark the list is read up to its last number.
        {QStringLiteral("12,7\r\n"), {12, 7}},
        {QStringLiteral("12,7,\r\n"), {12, 7}},
        {QStringLiteral(" 456 , 0 ,-1\r\n"), {456, 0}},
        {QStringLiteral("-1\r\n"), {}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCardList(c.payload), c.cards) << c.payload.toStdString();
}

TEST(Protocol, CardListLinesCloseWithMinusOne)
{
    // The writer appends the numbers to the given prefix and always closes with -1, even for an
    // empty list.
    EXPECT_EQ(CardListLine(QStringLiteral(">DECK,"), {12, 34, 456}), QStringLiteral(">DECK,12,34,456,-1"));
    EXPECT_EQ(CardListLine(QStringLiteral(">DCWR,"), {600}), QStringLiteral(">DCWR,600,-1"));
    EXPECT_EQ(CardListLine(QStringLiteral(">DECK,"), {}), QStringLiteral(">DECK,-1"));
    const QList<int> cards{0, 4998, 12};
    // mid(6) strips ">DCWR,", so the written list must read back unchanged, 0 included.
    EXPECT_EQ(ParseCardList(CardListLine(QStringLiteral(">DCWR,"), cards).mid(6)), cards);
}

} // namespace
