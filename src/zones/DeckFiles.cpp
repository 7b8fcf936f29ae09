/*
 * Builds and parses the deck file text: a card-text version line, an optional layout marker, an
 * encoded comment, then "card,count" records in sections that each end with a count-0 record.
 * WriteDeckFile joins ItemLine and SectionLines output and encodes it in code page 932.
 * ReadDeckFile pulls items in pairs from an ItemReader and turns each pair into a DeckRecord with
 * DeckNumber. NoteRecordFault keeps only the first record that is not two plain numbers. The
 * comment is packed into hex codes by EncodeDeckComment and unpacked by DecodeDeckComment, which
 * use the code helpers below.
 */
#include "DeckFiles.h"

#include "app/CardDatabase.h"
#include "base/CodePage932.h"
#include "base/DelimitedItems.h"
#include "base/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Reads the digits as hexadecimal by giving them the "&H" prefix before LeadingNumericValue parses
// them.
double HexValue(QStringView digits)
{
    QString number = QStringLiteral("&H");
    number += digits;
    return LeadingNumericValue(number);
}

// A stored code as the code page decoder reads it; codes beyond two bytes are no character.
QString CharacterOfCode(double code)
{
    // Codes up to 0xFF are one byte. Larger codes up to 0xFFFF split into a lead byte and a trail
    // byte; for example, 0x82A0 becomes the bytes 0x82 and 0xA0.
    if (code <= 0xFF)
        return DecodeCp932(QByteArray(1, char(int(code))));
    if (code <= 0xFFFF) {
        const int value = int(code);
        const char bytes[] = {char(value >> 8), char(value & 0xFF)};
        return DecodeCp932(QByteArrayView(bytes, 2));
    }
    return QString(QChar::ReplacementCharacter);
}

// The code of one character: one byte, or lead byte and trail byte as one 16-bit value.
unsigned CodeOfCharacter(QChar c)
{
    // A character the encoding gives no one- or two-byte form is stored as the code of "?". For
    // example, the bytes 0x88 0x9F give the code 0x889F.
    QByteArray bytes = EncodeCp932(QStringView(&c, 1));
    // A lone surrogate half has no code of its own.
    if (bytes.isEmpty() || bytes.size() > 2)
        bytes = QByteArrayLiteral("?");
    if (bytes.size() == 1)
        return std::uint8_t(bytes[0]);
    return unsigned(std::uint8_t(bytes[0])) << 8 | std::uint8_t(bytes[1]);
}

// A whole number in plain decimal, as the writers write card numbers and counts, that 32 bits
// hold.
bool IsPlainNumber(QStringView item)
{
    // Surrounding blanks are allowed, but a sign, a point or any other non-digit is not. Digits
    // past the 32-bit maximum also fail: "2147483648" is refused, while "2147483647" is accepted.
    const QStringView digits = item.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool read = false;
    const qlonglong value = digits.toLongLong(&read);
    return read && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

int DeckNumber(QStringView item)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Clamping first means an out-of-range value such as 1e12 becomes 2147483647 rather than going
    // to ToInt32 out of range. The value_or(0) only covers what ToInt32 still rejects.
    return ToInt32(std::clamp(LeadingNumericValue(item), lowest, highest)).value_or(0);
}

void NoteRecordFault(std::optional<RecordFault>& fault, int line, QStringView cardNo, const std::optional<QString>& count)
{
    // An empty line at the end is no record cut off.
    if (fault || (!count && cardNo.isEmpty()))
        return;
    // The checks run in order: card number first, then a missing count, then the count. For
    // example, "12,x" is noted as a Count fault with the item "x".
    if (!IsPlainNumber(cardNo))
        fault = RecordFault{line, RecordFault::Kind::CardNo, cardNo.toString()};
    else if (!count)
        fault = RecordFault{line, RecordFault::Kind::NoCount, QString()};
    else if (!IsPlainNumber(*count))
        fault = RecordFault{line, RecordFault::Kind::Count, *count};
}

QString ItemLine(const QString& text)
{
    // Only a text with a leading blank or tab, or one holding a comma, a quote or a line break, is
    // quoted; any other text is written as it stands.
    const bool needsQuotes = text.startsWith(u' ') || text.startsWith(u'\t') || text.contains(u',')
        || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    return (needsQuotes ? QuotedItem(text) : text) + kLineEnd;
}

QString SectionLines(const QList<DeckRecord>& records)
{
    QString lines;
    for (const DeckRecord& record : records) {
        // A record without copies would close the section early and move the rest of it.
        if (record.Count <= 0)
            continue;
        lines += QString::number(record.CardNo) + u',' + QString::number(record.Count) + kLineEnd;
    }
    // The closing "0,0" is always written, even for an empty list, so every section ends with
    // exactly one closing record.
    return lines + QStringLiteral("0,0") + kLineEnd;
}

QByteArray WriteDeckFile(const DeckFileContent& content)
{
    // The order is fixed: version, marker, encoded comment, main section, side section.
    // ReadDeckFile expects the marker as the second item.
    const QString text = ItemLine(content.CardTextVersion) + ItemLine(QString::fromUtf16(CurrentLayoutMarker))
        + ItemLine(EncodeDeckComment(content.Comment)) + SectionLines(content.Main) + SectionLines(content.Side);
    return EncodeCp932(text);
}

DeckFileText ReadDeckFile(const QString& text)
{
    DeckFileText file;
    ItemReader reader(text);
    file.CardTextVersion = reader.Next().value_or(QString());
    const QString second = reader.Next().value_or(QString());
    // A file whose second item is anything other than the marker, including a file with no second
    // item, keeps an empty LayoutMarker and counts as old.
    if (second == QStringView(CurrentLayoutMarker)) {
        file.LayoutMarker = second;
        file.EncodedComment = reader.Next().value_or(QString());
    } else {
        // Without the marker the comment stands on line 2 and the records start on line 3.
        file.EncodedComment = second;
    }
    while (const auto cardNo = reader.Next()) {
        // The line is taken after the card number is read and before the count, so a fault names
        // the line the record begins on.
        const int line = reader.Line();
        const auto count = reader.Next();
        NoteRecordFault(file.Fault, line, *cardNo, count);
        // A card number with no count ends reading; it is still passed to NoteRecordFault first so
        // it can be noted.
        if (!count)
            break;
        file.Records.append({DeckNumber(*cardNo), DeckNumber(*count)});
    }
    return file;
}

bool IsOldDeckLayout(const DeckFileText& file) { return file.LayoutMarker != QStringView(CurrentLayoutMarker); }

QList<DeckRecord> RecordsByCardNumber(const DeckFileText& file, const CardTable& cards)
{
    QList<DeckRecord> records = file.Records;
    if (IsOldDeckLayout(file))
        for (DeckRecord& record : records)
            record.CardNo = CardNoOfSerial(cards, record.CardNo);
    return records;
}

QString EncodeDeckComment(const QString& comment)
{
    const QStringView kept = QStringView(comment).left(MaxCommentLength);
    // The length is written as two uppercase hex digits; at most 128 characters are kept, which is
    // 80. For example, "AB" encodes as "02" + "241" + "242" = "02241242".
    QString encoded = QStringLiteral("%1").arg(kept.size(), 2, 16, QChar(u'0')).toUpper();
    for (const QChar c : kept) {
        const QString hex = QString::number(CodeOfCharacter(c), 16).toUpper();
        encoded += QString::number(hex.size()) + hex;
    }
    return encoded;
}

QString DecodeDeckComment(const QString& encoded)
{
    // Decoding walks width-prefixed groups and stops after the stated count of characters or at
    // the end of the text, whichever comes first. Tracing "02241242": length 2, then width 2 with
    // "41", then width 2 with "42".
    const int length = int(HexValue(QStringView(encoded).left(2)));
    QString comment;
    qsizetype pos = 2;
    for (int i = 0; i < length && pos < encoded.size(); ++i) {
        const QChar digit = encoded[pos];
        // A non-digit where a width should be counts as width 0 and consumes only that one
        // character.
        const int width = digit >= u'0' && digit <= u'9' ? digit.unicode() - u'0' : 0;
        comment += CharacterOfCode(HexValue(QStringView(encoded).mid(pos + 1, width)));
        pos += width + 1;
    }
    return comment;
}
