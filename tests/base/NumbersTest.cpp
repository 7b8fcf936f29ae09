/*
 * Checks how numbers are read and written. LeadingNumericValue reads the number at the start of a
 * text, and StartsWithNumber says whether there was one. ToInt16 and ToInt32 round a double to an
 * integer or refuse it, and FormatNumber writes a double so that reading it back gives the same
 * text.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

// The text, the value expected from it, and whether a number is expected at all.
struct ValueCase {
    const char16_t* text;
    double value;
    bool found;
};

TEST(LeadingNumericValue, ReadsTheNumberAtTheStart)
{
    // Leading spaces or tabs and one sign are skipped. Reading stops at the first character that
    // cannot continue the number, such as a second dot, a letter, a space or an e. &H or &h starts
    // a hexadecimal number with an optional closing &, so &H00FF00& gives 65280. &H followed by no
    // hex digit counts as no number.
    const ValueCase cases[] = {
        {u"123", 123, true},
        {u"  42abc", 42, true},
        {u"\t-7", -7, true},
        {u"+5", 5, true},
        {u"793.5", 793.5, true},
        {u".25", 0.25, true},
        {u"12C105", 12, true},
        {u"3.7.1", 3.7, true},
        {u"&H00FF00&", 65280, true},
        {u"&h0", 0, true},
        {u"&HFFC980&", 0xFFC980, true},
        {u"&hff", 255, true},
        {u"&HZ", 0, false},
        {u"abc", 0, false},
        {u"", 0, false},
        {u"-", 0, false},
        {u"１２", 0, false}, // full-width digits are not digits here
        {u"1 2", 1, true},
        {u"1e5", 1, true}, // no exponents
        {u"-999999999999999", -999999999999999.0, true},
        {u"1234567890123456789", 1234567890123456789.0, true},
        {u"0000000000000000000000007", 7, true},
    };
    for (const ValueCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumericValue(text), c.value) << text.toStdString();
        EXPECT_EQ(StartsWithNumber(text), c.found) << text.toStdString();
    }
}

TEST(ToInt16, RoundsHalvesToEvenAndRefusesWhatDoesNotFit)
{
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Rounding comes before the range
    // check: 32767.4 fits, but 32767.5 rounds to 32768 and is refused.
    const std::pair<double, std::optional<std::int16_t>> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3},
        {32767, 32767}, {32767.4, 32767}, {32767.5, std::nullopt}, {-32768, -32768},
        {-32769, std::nullopt}, {1e300, std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ToInt16(value), expected) << value;
    // 0xDB97FF fits in 32 bits, but 4294967295 is above the signed 32-bit maximum.
    EXPECT_EQ(ToInt32(0xDB97FF), 0xDB97FF);
    EXPECT_EQ(ToInt32(4294967295.0), std::nullopt);
    // A run of 400 nines, of either sign, is still read without error, and narrowing it gives
    // nullopt.
    EXPECT_EQ(ToInt16(LeadingNumericValue(QString(400, u'9'))), std::nullopt);
    EXPECT_EQ(ToInt16(LeadingNumericValue(u'-' + QString(400, u'9'))), std::nullopt);
}

TEST(FormatNumber, WritesAFractionOnlyWhereThereIsOne)
{
    const std::pair<double, const char16_t*> cases[] = {
        {11280, u"11280"}, {0, u"0"}, {-15, u"-15"}, {793.5, u"793.5"}, {607.5, u"607.5"}, {0.125, u"0.125"},
        // Fifteen significant digits, never an exponent: what is written reads back as written.
        {0.214748364, u"0.214748364"}, {0.1, u"0.1"}, {-0.5, u"-0.5"}, {1234567.125, u"1234567.125"},
        {0.0000001, u"0.0000001"}, {123456789012.5, u"123456789012.5"}, {1e20, u"100000000000000000000"},
        {1.0 / 3, u"0.333333333333333"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatNumber(value), QString::fromUtf16(text));
        // Writing, reading back and writing again must give the same text, so no digit is lost or
        // added.
        EXPECT_EQ(FormatNumber(LeadingNumericValue(FormatNumber(value))), QString::fromUtf16(text));
    }
}
