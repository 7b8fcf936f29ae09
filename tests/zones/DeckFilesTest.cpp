/*
 * Checks the deck file text format end to end: WriteDeckFile turns a DeckFileContent into CP932
 * bytes, DecodeCp932 turns those bytes back into text, and ReadDeckFile splits the text into a
 * card-text version, a layout marker, an encoded comment and paired number records. Each item is
 * read by its leading numeric value, and the first record that is not two plain numbers is noted
 * as a RecordFault. IsOldDeckLayout judges the layout from the marker line alone. The comment
 * codec is tested on its own, on garbage input, and on random and truncated files.
 */
#include "zones/DeckFiles.h"

#include "base/CodePage932.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Main records come before side records; the {5, 0} entry is expected to vanish on write, because
// a zero-copy line would read back as the 0,0 line that ends the main deck.
const DeckFileContent kDeck {
    QStringLiteral("第2版"),
    QStringLiteral("デッキ"),
    {{12, 3}, {5, 0}, {7, 1}}, // a line without copies would end the main deck early
    {{300, 2}},
};

// Adds the three header lines (version, VER2 marker, empty comment "00") so the given text is read
// as record lines only.
QList<DeckRecord> RecordsOf(const QString& lines)
{
    return ReadDeckFile(QStringLiteral("v\r\nVER2\r\n00\r\n") + lines).Records;
}

} // namespace

TEST(WriteDeckFile, WritesTheCurrentLayoutByteForByte)
{
    // Expected layout: version, marker, encoded comment, main records without the zero-copy one, a
    // 0,0 terminator, side records, and a second 0,0.
    const QByteArray expected = QByteArray("\x91\xe6"
                                           "2"
                                           "\x94\xc5"
                                           "\r\n"
                                           "VER2\r\n"
                                           "0348366483624834C\r\n"
                                           "12,3\r\n"
                                           "7,1\r\n"
                                           "0,0\r\n"
                                           "300,2\r\n"
                                           "0,0\r\n");
    EXPECT_EQ(WriteDeckFile(kDeck), expected);
    // Even with no records, both decks still get their 0,0 terminator, and an empty comment is
    // written as a bare "00" length.
    EXPECT_EQ(WriteDeckFile({QStringLiteral("v"), QString(), {}, {}}), QByteArray("v\r\nVER2\r\n00\r\n0,0\r\n0,0\r\n"));
}

TEST(ReadDeckFile, ReadsBackWhatWasWritten)
{
    // Round trip through the real byte form, so the CP932 encoding of the version and comment is
    // checked as well.
    const DeckFileText file = ReadDeckFile(DecodeCp932(WriteDeckFile(kDeck)));
    EXPECT_EQ(file.CardTextVersion, QStringLiteral("第2版"));
    EXPECT_EQ(file.LayoutMarker, QStringLiteral("VER2"));
    EXPECT_FALSE(IsOldDeckLayout(file));
    EXPECT_EQ(DecodeDeckComment(file.EncodedComment), QStringLiteral("デッキ"));
    // Records keeps both terminators in file order; telling the main deck from the side board is
    // left to the reader of Records.
    const QList<DeckRecord> expected {{12, 3}, {7, 1}, {0, 0}, {300, 2}, {0, 0}};
    EXPECT_EQ(file.Records, expected);
}

TEST(ReadDeckFile, QuotesAVersionThatWouldNotReadBackAsOneItem)
{
    // A comma inside the version would split it into two items, so the writer quotes it.
    const QByteArray bytes = WriteDeckFile({QStringLiteral("V1,00"), QString(), {{1, 1}}, {}});
    EXPECT_TRUE(bytes.startsWith("\"V1,00\"\r\nVER2\r\n"));
    const DeckFileText file = ReadDeckFile(DecodeCp932(bytes));
    EXPECT_EQ(file.CardTextVersion, QStringLiteral("V1,00"));
    EXPECT_FALSE(IsOldDeckLayout(file));
    EXPECT_EQ(file.Records.first(), (DeckRecord {1, 1}));
}

TEST(ReadDeckFile, ReadsEachNumberByItsLeadingValue)
{
    struct Case {
        const char16_t* lines;
        QList<DeckRecord> records;
    };
    // Each case is record text and the records expected from it; an item that is no number reads
    // as 0.
    const Case cases[] = {
        {u"1,99999999999\r\n", {{1, 2147483647}}}, // beyond 32 bits: still more copies than any pile holds
        {u"-99999999999,1\r\n", {{-2147483647 - 1, 1}}},
        {u"-5,-3\r\n", {{-5, -3}}},
        {u"2.5,3.5\r\n", {{2, 4}}}, // halves to even
        {u"12abc,x\r\n", {{12, 0}}},
        {u"&H10,1\r\n", {{16, 1}}},
        {u"1,2\r\n3\r\n", {{1, 2}}}, // an odd item at the end is no record
        {u"1,2,3,4", {{1, 2}, {3, 4}}},
        {u"\r\n4,1\r\n", {{0, 4}}}, // an empty line is an item
        {u"", {}},
    };
    for (const Case& c : cases) {
        const QString lines = QString::fromUtf16(c.lines);
        EXPECT_EQ(RecordsOf(lines), c.records) << lines.toStdString();
    }
}

TEST(ReadDeckFile, NotesTheFirstRecordThatIsNotTwoPlainNumbers)
{
    using Kind = RecordFault::Kind;
    struct Case {
        const char16_t* lines;
        std::optional<RecordFault> fault; // its line counted from the records' first
    };
    // Each case pairs record text with the first fault expected in it, or none.
    const Case cases[] = {
        {u"12,3\r\n0,0\r\n 7 ,1\r\n0,0\r\n", std::nullopt},
        {u"12,3\r\n0,0\r\n0,0\r\n\r\n", std::nullopt}, // an empty line at the end
        {u"12,3\r\n5,2147483647\r\n", std::nullopt},
        {u"12,3\r\n5,2147483648\r\n", RecordFault{2, Kind::Count, QStringLiteral("2147483648")}},
        {u"12,-3\r\n", RecordFault{1, Kind::Count, QStringLiteral("-3")}},
        {u"12,2.5\r\n", RecordFault{1, Kind::Count, QStringLiteral("2.5")}},
        {u"12,\r\n", RecordFault{1, Kind::Count, QString()}},
        {u"&H10,1\r\n", RecordFault{1, Kind::CardNo, QStringLiteral("&H10")}},
        {u"1,1\r\n\r\n2,1\r\n", RecordFault{2, Kind::CardNo, QString()}},
        {u"1,1\r\n\"2,1\r\n0,0\r\n", RecordFault{2, Kind::CardNo, QStringLiteral("2,1\r\n0,0\r\n")}},
        {u"1,1\r\n2", RecordFault{2, Kind::NoCount, QString()}},
        {u"1,x\r\n2,y\r\n", RecordFault{1, Kind::Count, QStringLiteral("x")}},
    };
    for (const Case& c : cases) {
        const std::optional<RecordFault> fault = ReadDeckFile(QStringLiteral("v\r\nVER2\r\n00\r\n") + QString::fromUtf16(c.lines)).Fault;
        const QString shown = QString::fromUtf16(c.lines);
        ASSERT_EQ(fault.has_value(), c.fault.has_value()) << shown.toStdString();
        if (!fault)
            continue;
        // Fault lines count from the top of the file, so the three header lines add 3.
        EXPECT_EQ(fault->Line, c.fault->Line + 3) << shown.toStdString();
        EXPECT_EQ(fault->What, c.fault->What) << shown.toStdString();
        EXPECT_EQ(fault->Item, c.fault->Item) << shown.toStdString();
    }
}

TEST(IsOldDeckLayout, ReadsAFileWithoutMarkerWithItsCommentOnLineTwo)
{
    // With no marker line, line two is taken as the comment and the records begin on line three.
    const DeckFileText old = ReadDeckFile(QStringLiteral("V1\r\n01241\r\n105,3\r\n0,0\r\n"));
    EXPECT_TRUE(IsOldDeckLayout(old));
    EXPECT_EQ(old.LayoutMarker, QString());
    EXPECT_EQ(DecodeDeckComment(old.EncodedComment), QStringLiteral("A"));
    EXPECT_EQ(old.Records, (QList<DeckRecord> {{105, 3}, {0, 0}}));

    // The marker must be exactly "VER2"; lowercase, padded or absent markers, and files too short
    // to have one, all count as old.
    for (const char16_t* text : {u"", u"V1", u"V1\r\nver2\r\n00\r\n", u"V1\r\n VER2x\r\n"})
        EXPECT_TRUE(IsOldDeckLayout(ReadDeckFile(QString::fromUtf16(text))));
}

TEST(EncodeDeckComment, WritesLengthAndCodesThatDecodeBack)
{
    struct Case {
        QString comment;
        QString encoded;
    };
    // Encoded form: two hex digits giving the character count, then for each character one digit
    // giving how many hex digits follow, then its code.
    const Case cases[] = {
        {QStringLiteral("A\r\n"), QStringLiteral("032411D1A")},
        {QString(), QStringLiteral("00")},
        {QStringLiteral("あ"), QStringLiteral("01482A0")},
        {QStringLiteral("ｱ,"), QStringLiteral("022B122C")}, // half-width katakana is one byte
        {QString(15, u'a'), QStringLiteral("0F") + QStringLiteral("261").repeated(15)},
        {QString(16, u'a'), QStringLiteral("10") + QStringLiteral("261").repeated(16)},
        {QString(QChar(0)), QStringLiteral("0110")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDeckComment(c.comment), c.encoded) << c.encoded.toStdString();
        EXPECT_EQ(DecodeDeckComment(c.encoded), c.comment) << c.encoded.toStdString();
    }
}

TEST(EncodeDeckComment, KeepsOnlyWhatTheLengthCanCarry)
{
    // 200 characters do not fit; the length field 80 is hex for 128, and decoding yields
    // MaxCommentLength characters.
    const QString encoded = EncodeDeckComment(QString(200, u'あ'));
    EXPECT_TRUE(encoded.startsWith(QStringLiteral("80482A0")));
    EXPECT_EQ(DecodeDeckComment(encoded), QString(MaxCommentLength, u'あ'));
}

TEST(DecodeDeckComment, ReadsGarbageWithoutRunningPastTheText)
{
    struct Case {
        const char16_t* encoded;
        QString comment;
    };
    // Each case is malformed input and what the decoder makes of it without reading past the end.
    const Case cases[] = {
        {u"", QString()},
        {u"zz241", QString()},                                     // a length that is no number
        {u"FF241", QStringLiteral("A")},                           // the text ends before the length
        {u"01x41", QString(QChar(0))},                             // a width that is no digit reads nothing
        {u"019FFFFFFFFF", QString(QChar::ReplacementCharacter)},   // beyond two bytes
        {u"0242G00241", QString(QChar(2)) + u'A'},               // a code stops at a non-hex digit
    };
    for (const Case& c : cases) {
        const QString encoded = QString::fromUtf16(c.encoded);
        EXPECT_EQ(DecodeDeckComment(encoded), c.comment) << encoded.toStdString();
    }

    // A fixed seed keeps the random garbage the same on every run.
    std::mt19937 engine(7);
    const QString alphabet = QStringLiteral("0123456789ABCDEFXZ-&H ,\r\nあ");
    for (int round = 0; round < 2000; ++round) {
        QString garbage;
        for (int i = std::uniform_int_distribution<int>(0, 40)(engine); i > 0; --i)
            garbage += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(engine)];
        // However the garbage reads, the result stays within a fixed bound rather than growing
        // with the input.
        EXPECT_LE(DecodeDeckComment(garbage).size(), 2 * 255);
    }
}

TEST(ReadDeckFile, SurvivesHostileFiles)
{
    std::mt19937 engine(11);
    for (int round = 0; round < 200; ++round) {
        // Random byte files of up to 4000 bytes must neither crash the reader nor the comment
        // decoder.
        QByteArray bytes(std::uniform_int_distribution<int>(0, 4000)(engine), '\0');
        for (char& b : bytes)
            b = char(engine());
        const DeckFileText file = ReadDeckFile(DecodeCp932(bytes));
        DecodeDeckComment(file.EncodedComment);
    }

    const QByteArray whole = WriteDeckFile(kDeck);
    // kDeck writes five record lines, so no prefix of its bytes may yield more than five records.
    for (qsizetype cut = 0; cut < whole.size(); ++cut)
        EXPECT_LE(ReadDeckFile(DecodeCp932(whole.left(cut))).Records.size(), 5);

    // 100000 record lines check that a long file is read in full and not cut short.
    const int many = 100000;
    const DeckFileText big
        = ReadDeckFile(QStringLiteral("v\r\nVER2\r\n00\r\n") + QStringLiteral("7,1\r\n").repeated(many));
    ASSERT_EQ(big.Records.size(), many);
    EXPECT_EQ(big.Records.last(), (DeckRecord {7, 1}));
}
