#include "Numbers.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Fifteen decimal digits stay below 2^53, so a whole number that long counts up exactly in a
// double; FormatNumber keeps as many significant digits.
constexpr int kSignificantDigits = 15;
// Enough for the smallest doubles written out in full.
constexpr int kMostDecimals = 340;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

int SkipBlanks(QStringView text)
{
    int i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

struct Scan {
    double value = 0;
    // found stays false when no digit was read, and value is then 0.
    bool found = false;
};

Scan ScanNumber(QStringView text)
{
    int i = SkipBlanks(text);
    Scan scan;
    // After "&H" only hex digits are read, with no sign; with none, the text has no number and no
    // decimal reading is tried.
    if (i + 1 < text.size() && text[i] == u'&' && (text[i + 1] == u'H' || text[i + 1] == u'h')) {
        double value = 0;
        for (i += 2; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
            value = value * 16 + HexDigit(text[i]);
            scan.found = true;
        }
        scan.value = value;
        return scan;
    }
    // Whole numbers short enough to be exact are counted up; the rest goes through the parser.
    {
        int j = i;
        const bool negative = j < text.size() && text[j] == u'-';
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const int digits = j;
        long long whole = 0;
        for (; j < text.size() && j - digits < kSignificantDigits && IsDigit(text[j]); ++j)
            whole = whole * 10 + (text[j].unicode() - u'0');
        // A 16th digit or a point sends the text to the parser; "+42 px" counts up to 42, while a
        // bare sign reads no digit and goes there too.
        const bool more = j < text.size() && (IsDigit(text[j]) || text[j] == u'.');
        if (j > digits && !more) {
            scan.found = true;
            scan.value = negative ? -double(whole) : double(whole);
            return scan;
        }
    }
    QByteArray number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++].unicode());
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        number += char(text[i].unicode());
        scan.found = true;
    }
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            number += char(text[i].unicode());
            scan.found = true;
        }
    }
    if (scan.found) {
        bool ok = false;
        scan.value = number.toDouble(&ok);
        // The only number that fails to convert is one too large for a double.
        if (!ok)
            scan.value = number.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    }
    return scan;
}

template <typename Int>
std::optional<Int> RoundTo(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and 32767.5 gives 32768, past
    // int16's range, so nothing.
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(rounded);
}

} // namespace

double LeadingNumericValue(QStringView text) { return ScanNumber(text).value; }

bool StartsWithNumber(QStringView text) { return ScanNumber(text).found; }

std::optional<std::int16_t> ToInt16(double value) { return RoundTo<std::int16_t>(value); }

std::optional<std::int32_t> ToInt32(double value) { return RoundTo<std::int32_t>(value); }

QString FormatNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Whole values below 1e15 go out as integers: 11280 gives "11280", and -0 gives "0".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    // Fifteen significant digits, as the platform's general format keeps, and never the exponent
    // form, which the number reader would stop at.
    const int integerDigits = value == 0 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    // Decimals are 15 less the digits before the point: 793.5 has 3, so 12 decimals give
    // "793.500000000000", trimmed below to "793.5"; 1e20 has 21, so none.
    QString text = QString::number(value, 'f', std::clamp(kSignificantDigits - integerDigits, 0, kMostDecimals));
    // Zeros are trimmed only after a point, so "100000000000000000000" keeps its zeros.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}
