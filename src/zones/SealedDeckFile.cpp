#include "SealedDeckFile.h"

#include "base/CodePage932.h"
#include "base/DelimitedItems.h"
#include "base/Numbers.h"
#include "app/RandomSource.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kKeySpan = ScrambleKeyRange.High - ScrambleKeyRange.Low + 1;

bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A start byte from outside the range (a damaged file) still gives a key inside it.
std::uint8_t FirstKey(std::uint8_t start)
{
    return std::uint8_t(ScrambleKeyRange.Low + ((start - ScrambleKeyRange.Low) % kKeySpan + kKeySpan) % kKeySpan);
}

std::uint8_t NextKey(std::uint8_t key)
{
    return std::uint8_t(ScrambleKeyRange.Low + (key - ScrambleKeyRange.Low + ScrambleStep) % kKeySpan);
}

// Up to 15 significant digits, never in exponent form.
QString PlainDecimal(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    const QString scientific = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString text;
    if (exponent < 0)
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    else if (digits.size() <= exponent + 1)
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    else
        text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    return value < 0 ? u'-' + text : text;
}

QString NumberLine(double value) { return u' ' + PlainDecimal(value) + QStringLiteral(" \r\n"); }

// Reads records until the text ends, the list holds limit records, or (when asked) the first item
// of a record is empty; true when it stopped at such an empty item. Without a list it skips.
bool ReadRecords(ItemReader& reader, QList<DeckRecord>* into, qsizetype limit, bool stopAtEmptyItem,
                 std::optional<RecordFault>& fault)
{
    qsizetype read = 0;
    while (read < limit) {
        const auto cardNo = reader.Next();
        if (!cardNo)
            return false;
        if (stopAtEmptyItem && cardNo->isEmpty())
            return true;
        const int line = reader.Line();
        const auto count = reader.Next();
        NoteRecordFault(fault, line, *cardNo, count);
        if (!count)
            return false;
        if (into)
            into->append({DeckNumber(*cardNo), DeckNumber(*count)});
        ++read;
    }
    return false;
}

} // namespace

QByteArray SealedDeckPlainText(const SealedDeckContent& content)
{
    const QString text = ItemLine(content.CardTextVersion) + NumberLine(content.CreatedAt)
        + NumberLine(content.Money) + SectionLines(content.Deck) + QStringLiteral("\r\n")
        + SectionLines(content.Pool);
    return EncodeCp932(text);
}

QByteArray ScrambleSealedText(const QByteArray& plainCp932, std::uint8_t start)
{
    QByteArray file;
    file.reserve(plainCp932.size() + 1);
    file.append(char(start));
    std::uint8_t key = FirstKey(start);
    for (qsizetype i = 0; i < plainCp932.size(); ++i) {
        std::uint8_t b = std::uint8_t(plainCp932[i]);
        if (IsLeadByte(b) && i + 1 < plainCp932.size()) {
            file.append(char(b));
            file.append(char(std::uint8_t(plainCp932[++i]) ^ key));
        } else {
            // Only bytes that are no character of the code page (0x80, 0xFD..0xFF) could come
            // out looking like a lead byte; they are stored as "?" so the reader stays in step.
            if (IsLeadByte(b ^ key))
                b = '?';
            file.append(char(b ^ key));
        }
        key = NextKey(key);
    }
    return file;
}

QByteArray UnscrambleSealedFile(const QByteArray& fileBytes)
{
    QByteArray plain;
    if (fileBytes.isEmpty())
        return plain;
    plain.reserve(fileBytes.size() - 1);
    std::uint8_t key = FirstKey(std::uint8_t(fileBytes[0]));
    for (qsizetype i = 1; i < fileBytes.size(); ++i) {
        const std::uint8_t b = std::uint8_t(fileBytes[i]);
        if (IsLeadByte(b) && i + 1 < fileBytes.size()) {
            plain.append(char(b));
            plain.append(char(std::uint8_t(fileBytes[++i]) ^ key));
        } else {
            plain.append(char(b ^ key));
        }
        key = NextKey(key);
    }
    return plain;
}

std::uint8_t DrawScrambleStart(RandomSource& random)
{
    constexpr int span = ScrambleStartRange.High - ScrambleStartRange.Low + 1;
    return std::uint8_t(ScrambleStartRange.Low + std::min(int(random.Next() * span), span - 1));
}

SealedDeckText ReadSealedDeck(const QString& plainText, const SealedRecordLimits& limits)
{
    SealedDeckText sealed;
    ItemReader reader(plainText);
    sealed.CardTextVersion = reader.Next().value_or(QString());
    sealed.CreatedAt = LeadingNumericValue(reader.Next().value_or(QString()));
    sealed.MoneyLine = reader.NextLine().value_or(QString());
    sealed.Money = LeadingNumericValue(sealed.MoneyLine);
    constexpr qsizetype unlimited = std::numeric_limits<qsizetype>::max();
    // Deck records beyond the limit are passed over, so the pool after the empty line is still found.
    if (!ReadRecords(reader, &sealed.Deck, limits.Deck, true, sealed.Fault))
        ReadRecords(reader, nullptr, unlimited, true, sealed.Fault);
    ReadRecords(reader, &sealed.Pool, limits.Pool, false, sealed.Fault);
    return sealed;
}

SealedDeckText ReadSealedDeckFile(const QByteArray& fileBytes, const SealedRecordLimits& limits)
{
    return ReadSealedDeck(DecodeCp932(UnscrambleSealedFile(fileBytes)), limits);
}

QString GeneralDateText(double dateNumber)
{
    // The platform's dates run from the year 100 to the year 9999.
    constexpr double firstDay = -657434;
    constexpr double lastDay = 2958465;
    if (!std::isfinite(dateNumber) || dateNumber <= firstDay - 1 || dateNumber >= lastDay + 1)
        return PlainDecimal(dateNumber);
    double days = std::trunc(dateNumber);
    // Before day 0 the fraction still counts forward from midnight.
    long long seconds = std::llround(std::fabs(dateNumber - days) * 86400);
    if (seconds == 86400) {
        seconds = 0;
        days += dateNumber < 0 ? -1 : 1;
        if (days < firstDay || days > lastDay)
            return PlainDecimal(dateNumber);
    }
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600)
                             .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
                             .arg(seconds % 60, 2, 10, QChar(u'0'));
    if (days == 0)
        return time;
    const QString date = QDate(1899, 12, 30).addDays(qint64(days)).toString(QStringLiteral("yyyy/MM/dd"));
    return seconds == 0 ? date : date + u' ' + time;
}

double DateNumberOf(const QDateTime& moment)
{
    const double days = double(QDate(1899, 12, 30).daysTo(moment.date()));
    return days + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

QString SignedNumberText(double value) { return value < 0 ? PlainDecimal(value) : u' ' + PlainDecimal(value); }
