/*
 * Tests the sealed-deck file. SealedDeckPlainText writes a content record as CP932 text lines, and
 * ScrambleSealedText stores those bytes behind a start key followed by a running key.
 * UnscrambleSealedFile undoes the scramble, and ReadSealedDeck parses the decoded text back into a
 * version, a date number, money, deck records and pool records. The round-trip tests pass data
 * through these functions in that order. Other tests cover the number format, damaged or random
 * files, the start keys DrawScrambleStart draws, and the text GeneralDateText gives for a date
 * number.
 */
#include "zones/SealedDeckFile.h"

#include "base/CodePage932.h"
#include "app/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace {

// The fields are the card text version, the creation date number, the money, the deck records and
// the pool records, each record being a card and a count.
const SealedDeckContent kSealed {
    QStringLiteral("第2版"),
    46000.5,
    1900,
    {{12, 3}, {40, 1}},
    {{7, 2}},
};

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

} // namespace

TEST(SealedDeckPlainText, WritesTheLinesByteForByte)
{
    // The layout is the version line, then the date and the money each with one space on both
    // sides. Deck records follow as card,count ending with 0,0, then an empty line, then pool
    // records ending with 0,0. Every line ends in CR LF.
    const QByteArray expected = QByteArray("\x91\xe6"
                                           "2"
                                           "\x94\xc5"
                                           "\r\n"
                                           " 46000.5 \r\n"
                                           " 1900 \r\n"
                                           "12,3\r\n"
                                           "40,1\r\n"
                                           "0,0\r\n"
                                           "\r\n"
                                           "7,2\r\n"
                                           "0,0\r\n");
    EXPECT_EQ(SealedDeckPlainText(kSealed), expected);
}

TEST(SealedDeckPlainText, WritesNumbersInPlainDecimalWithFifteenDigits)
{
    struct Case {
        double value;
        const char* line;
    };
    // Numbers keep at most 15 significant digits and never use an exponent. So 123456789012345678
    // is written as 123456789012346000, 1e16 is written in full, and NaN is written as 0.
    const Case cases[] = {
        {45658.1234567891234, " 45658.1234567891 "},
        {0, " 0 "},
        {0.25, " 0.25 "},
        {0.000001, " 0.000001 "},
        {1e16, " 10000000000000000 "},
        {123456789012345678.0, " 123456789012346000 "},
        {-3, " -3 "},
        {std::numeric_limits<double>::quiet_NaN(), " 0 "},
    };
    for (const Case& c : cases) {
        SealedDeckContent content;
        content.Money = c.value;
        // Splitting on LF leaves the CR at each line's end, and index 2 is the money line after
        // the version and date lines.
        const QList<QByteArray> lines = SealedDeckPlainText(content).split('\n');
        EXPECT_EQ(lines.value(2), QByteArray(c.line) + '\r') << c.line;
    }
}

TEST(ScrambleSealedText, CombinesEachCharacterWithTheRunningKey)
{
    struct Case {
        QString plain;
        std::uint8_t start;
        QByteArray stored;
    };
    // The first stored byte is the start key. Each single-byte character and each trail byte is
    // XORed with the current key, which grows by 3 per character and drops by 31 once past 31, so
    // 31 becomes 3 and 30 becomes 2. The key advances once for a double-byte character, and empty
    // text stores only the start byte.
    const Case cases[] = {
        {QStringLiteral("AB"), 5, Bytes({0x05, 0x41 ^ 5, 0x42 ^ 8})},
        {QStringLiteral("AB"), 31, Bytes({0x1F, 0x41 ^ 31, 0x42 ^ 3})}, // the key wraps from 31 to 3
        {QStringLiteral("あA"), 30, Bytes({0x1E, 0x82, 0xA0 ^ 30, 0x41 ^ 2})}, // the lead byte stays
        {QStringLiteral("ｱ\r\n"), 1, Bytes({0x01, 0xB1 ^ 1, 0x0D ^ 4, 0x0A ^ 7})},
        {QString(), 9, Bytes({0x09})},
    };
    for (const Case& c : cases) {
        const QByteArray stored = ScrambleSealedText(EncodeCp932(c.plain), c.start);
        EXPECT_EQ(stored, c.stored) << c.plain.toStdString();
        EXPECT_EQ(DecodeCp932(UnscrambleSealedFile(stored)), c.plain) << c.plain.toStdString();
    }
}

TEST(ScrambleSealedText, RoundTripsEverySingleByteCharacterAndEveryBytePair)
{
    // The text covers every ASCII byte, every byte from 0xA1 to 0xDF, and every lead byte from
    // 0x81 to 0x9F and 0xE0 to 0xFC paired with every trail byte from 0x40 to 0xFC.
    QByteArray plain = SealedDeckPlainText({QStringLiteral("第2版ｱｲｳ"), 46000.5, 1900, {{1, 2}}, {{3, 4}}});
    for (int b = 0x00; b <= 0x7F; ++b)
        plain.append(char(b));
    for (int b = 0xA1; b <= 0xDF; ++b)
        plain.append(char(b));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            plain.append(char(lead)).append(char(trail));
    }
    // Every start value from 0 to 255 must round-trip, and the stored text is always one byte
    // longer because of the start byte.
    for (int start = 0; start <= 255; ++start) {
        const QByteArray stored = ScrambleSealedText(plain, std::uint8_t(start));
        ASSERT_EQ(stored.size(), plain.size() + 1);
        ASSERT_EQ(UnscrambleSealedFile(stored), plain) << start;
    }

    // A single byte keeps its kind: ASCII stays ASCII, half-width katakana stays in 0xA0..0xDF.
    for (int start = ScrambleStartRange.Low; start <= ScrambleStartRange.High; ++start) {
        const QByteArray stored = ScrambleSealedText(QByteArray("A\xb1"), std::uint8_t(start));
        EXPECT_LT(std::uint8_t(stored[1]), 0x80);
        EXPECT_GE(std::uint8_t(stored[2]), 0xA0);
        EXPECT_LE(std::uint8_t(stored[2]), 0xDF);
    }
}

TEST(ScrambleSealedText, StoresBytesThatAreNoCharacterAsQuestionMarks)
{
    // Bytes that begin no character come back as question marks, one each, and the following A is
    // kept.
    const QByteArray stored = ScrambleSealedText(QByteArray("\x80\xfd\xfe\xff" "A"), 1);
    EXPECT_EQ(UnscrambleSealedFile(stored), QByteArray("????A"));
}

TEST(UnscrambleSealedFile, ReadsDamagedFilesWithoutFailing)
{
    // Empty input and a lone start byte both give empty text.
    EXPECT_EQ(UnscrambleSealedFile(QByteArray()), QByteArray());
    EXPECT_EQ(UnscrambleSealedFile(Bytes({0x07})), QByteArray());

    const QByteArray plain = SealedDeckPlainText(kSealed);
    const QByteArray stored = ScrambleSealedText(plain, 13);
    // Every prefix of a stored file reads back as a prefix of the plain text, except for its last
    // byte when the cut falls inside a double-byte character.
    for (qsizetype cut = 1; cut <= stored.size(); ++cut) {
        const QByteArray part = UnscrambleSealedFile(stored.left(cut));
        // A cut through a double-byte character changes only its lead byte.
        EXPECT_EQ(part.left(part.size() - 1), plain.left(part.size() - 1)) << cut;
    }

    // The fixed seed makes the random files the same on every run.
    std::mt19937 engine(3);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(std::uniform_int_distribution<int>(0, 4000)(engine), '\0');
        for (char& b : bytes)
            b = char(engine());
        const QByteArray text = UnscrambleSealedFile(bytes);
        // The text is always one byte shorter than the file, or empty. Parsing the decoded result
        // must finish whatever the bytes are.
        EXPECT_EQ(text.size(), std::max<qsizetype>(bytes.size() - 1, 0));
        ReadSealedDeck(DecodeCp932(text));
    }
}

TEST(DrawScrambleStart, DrawsEveryValueOfTheRangeAndNothingElse)
{
    RandomSource random;
    random.Seed(42);
    std::array<int, 256> seen {};
    // 3000 seeded draws must reach every value inside ScrambleStartRange and none outside it.
    for (int i = 0; i < 3000; ++i)
        ++seen[DrawScrambleStart(random)];
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(seen[std::size_t(v)] > 0, v >= ScrambleStartRange.Low && v <= ScrambleStartRange.High) << v;
}

TEST(ReadSealedDeck, ReadsBackASavedFile)
{
    const QByteArray stored = ScrambleSealedText(SealedDeckPlainText(kSealed), 17);
    const SealedDeckText sealed = ReadSealedDeck(DecodeCp932(UnscrambleSealedFile(stored)));
    EXPECT_EQ(sealed.CardTextVersion, QStringLiteral("第2版"));
    EXPECT_EQ(sealed.CreatedAt, 46000.5);
    EXPECT_EQ(sealed.Money, 1900);
    // The 0,0 end records are kept as the last entry of both lists.
    EXPECT_EQ(sealed.Deck, (QList<DeckRecord> {{12, 3}, {40, 1}, {0, 0}}));
    EXPECT_EQ(sealed.Pool, (QList<DeckRecord> {{7, 2}, {0, 0}}));
}

TEST(ReadSealedDeck, EndsTheDeckAtTheEmptyLineOrTheRecordLimit)
{
    struct Case {
        const char* what;
        QString records;
        qsizetype deckSize;
        QList<DeckRecord> lastDeck;
        QList<DeckRecord> pool;
    };
    // The deck ends at the empty line, or at the end of the text if there is none. A record cut
    // off before its comma is dropped, and an empty count reads as 0 without ending the deck. Past
    // MaxSealedDeckRecords, the remaining deck records are skipped up to the empty line, and the
    // pool is still read.
    const Case cases[] = {
        {"hostile numbers", QStringLiteral("1,99999999999\r\n-5,-3\r\n\r\n2,1\r\n"), 2, {{-5, -3}}, {{2, 1}}},
        {"no empty line", QStringLiteral("1,1\r\n2,2\r\n0,0\r\n"), 3, {{0, 0}}, {}},
        {"a record cut off", QStringLiteral("1,1\r\n2"), 1, {{1, 1}}, {}},
        {"an empty count is no end", QStringLiteral("1,\r\n\r\n3,1"), 1, {{1, 0}}, {{3, 1}}},
        {"past the limit", QStringLiteral("9,1\r\n").repeated(2500) + QStringLiteral("0,0\r\n\r\n5,1\r\n0,0\r\n"),
            MaxSealedDeckRecords, {{9, 1}}, {{5, 1}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // The first three lines are the version, the date number and the money, and the records
        // start on the fourth.
        const SealedDeckText sealed = ReadSealedDeck(QStringLiteral("v\r\n 1 \r\n 400 \r\n") + c.records);
        EXPECT_EQ(sealed.Deck.size(), c.deckSize) << c.what;
        EXPECT_EQ(sealed.Deck.mid(sealed.Deck.size() - c.lastDeck.size()), c.lastDeck) << c.what;
        EXPECT_EQ(sealed.Pool, c.pool) << c.what;
    }

    // The pool has no record limit, so all 100000 records are kept.
    const int many = 100000;
    const SealedDeckText big
        = ReadSealedDeck(QStringLiteral("v\r\n1\r\n1\r\n0,0\r\n\r\n") + QStringLiteral("3,1\r\n").repeated(many));
    EXPECT_EQ(big.Pool.size(), many);
}

TEST(GeneralDateText, ShowsTheDateNumberAsTheJapanesePlatformDoes)
{
    struct Case {
        double dateNumber;
        QString text;
    };
    // A whole number shows only the date, and a number whose day part is 0 shows only the time.
    // The hour has no leading zero. A fraction that rounds up to a full day moves to the next
    // date, and a negative number takes its fraction as time after midnight, so -1.25 shows
    // 6:00:00.
    const Case cases[] = {
        {46000.5, QStringLiteral("2025/12/09 12:00:00")},
        {46000, QStringLiteral("2025/12/09")},
        {45658 + 32703.0 / 86400, QStringLiteral("2025/01/01 9:05:03")},
        {46000.99999999, QStringLiteral("2025/12/10")}, // rounds to the next midnight
        {2, QStringLiteral("1900/01/01")},
        {-1.25, QStringLiteral("1899/12/29 6:00:00")},
        {0.5, QStringLiteral("12:00:00")},
        {0, QStringLiteral("0:00:00")},
        {-657434, QStringLiteral("0100/01/01")},
        {2958465.5, QStringLiteral("9999/12/31 12:00:00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralDateText(c.dateNumber), c.text) << c.dateNumber;

    // Values beyond the last or first displayable second, infinity and NaN give text without any
    // date.
    const double outside[] = {2958465.999999999, -657434.999999999, 1e300, -1e300,
        std::numeric_limits<double>::infinity(), std::nan("")};
    for (double dateNumber : outside)
        EXPECT_FALSE(GeneralDateText(dateNumber).contains(u'/')) << dateNumber;
}
