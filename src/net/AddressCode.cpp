/*
 * Turns a dotted IPv4 address into a short code and back. Each number becomes a pair of base-36
 * digits. The code is "a", a random pair, then the four numbers in kOrder. Decoding reads the same
 * five pairs and uses kOrder to put each number back in its place.
 */
#include "AddressCode.h"

#include "base/Numbers.h"
#include "app/RandomSource.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace {

constexpr int kBase = 36;
constexpr std::array<int, 4> kOrder = {2, 0, 3, 1}; // indexes of the dotted numbers, as written

// Digits 0 to 35 are written as 0-9 and then lowercase a-z.
QChar Digit(int value) { return QChar(value < 10 ? u'0' + value : u'a' + value - 10); }

QString Pair(int value) { return QString(Digit(value / kBase)) + Digit(value % kBase); }

int DigitValue(QChar c)
{
    if (c >= u'A')
        return c.unicode() - u'A' + 10;
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

} // namespace

QString EncodeAddress(const QString& dottedAddress, RandomSource& random)
{
    const QStringList parts = dottedAddress.split(u'.');
    std::array<int, 4> numbers{};
    // A part that is missing or unreadable counts as 0, and any value is clamped into 0..255.
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        numbers[std::size_t(i)] = std::clamp(ToInt32(LeadingNumericValue(parts[i])).value_or(0), 0, 255);
    QString code = QStringLiteral("a") + Pair(int(std::floor(random.Next() * 256)));
    for (int index : kOrder)
        code += Pair(numbers[std::size_t(index)]);
    return code;
}

std::optional<QString> DecodeAddress(const QString& code)
{
    // Uppercasing lets DigitValue treat "A" and "a" alike. A character that is neither a digit nor
    // at or above "A" counts as 0, and so does a missing one in a short code.
    const QString upper = code.toUpper();
    std::array<int, 4> numbers{};
    for (int pair = 0; pair < 5; ++pair) {
        const qsizetype at = 1 + 2 * pair;
        const int high = at < upper.size() ? DigitValue(upper[at]) : 0;
        const int low = at + 1 < upper.size() ? DigitValue(upper[at + 1]) : 0;
        const int value = high * kBase + low;
        // The random first pair is checked against 255 as well, although its value is thrown away.
        if (value > 255)
            return std::nullopt;
        if (pair > 0)
            numbers[std::size_t(kOrder[std::size_t(pair - 1)])] = value;
    }
    return QStringLiteral("%1.%2.%3.%4").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]).arg(numbers[3]);
}

bool IsAddressCode(const QString& text) { return text.toUpper().startsWith(u'A') && !text.contains(u'.'); }
