#include "base/CodePage932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

TEST(CodePage932, RoundTripsTheCharactersJapaneseWindowsUses)
{
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("\x81\x60"), QString(QChar(0xFF5E))},       // wave dash as Windows maps it
        {QByteArray("\x87\x40"), QStringLiteral("①")},           // NEC special row
        {QByteArray("\xfa\x40"), QStringLiteral("ⅰ")},           // IBM extension
        {QByteArray("\xb1\xb2"), QStringLiteral("ｱｲ")},          // half-width katakana
        {QByteArray("\x97\xcd\x91\x81"), QStringLiteral("力早")},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(DecodeCp932(bytes), text);
        EXPECT_EQ(EncodeCp932(text), bytes);
    }
}

TEST(CodePage932, WritesLinuxLookAlikesAsTheirTwinsAndTheRestAsQuestionMarks)
{
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("花子\u301C"), QByteArray("\x89\xd4\x8e\x71\x81\x60")}, // the wave dash Linux types
        {QStringLiteral("\u2016\u2212\u00A2\u00A3\u00AC\u2014"), QByteArray("\x81\x61\x81\x7c\x81\x91\x81\x92\x81\xca\x81\x5c")},
        {QStringLiteral("caf\u00E9"), QByteArray("caf?")},
        {QStringLiteral("a\U0001F600b"), QByteArray("a?b")}, // one question mark for a character outside the plane
        {QStringLiteral("\u4E02\u301C"), QByteArray("?\x81\x60")},
        {QString(QChar::ReplacementCharacter), QByteArray("?")},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(EncodeCp932(text), bytes) << text.toStdString();

    // What was written reads back as what is written next time: a name does not change at every
    // start.
    const QString name = QStringLiteral("花子\u301Ccaf\u00E9");
    const QString once = DecodeCp932(EncodeCp932(name));
    EXPECT_EQ(once, QStringLiteral("花子\uFF5Ecaf?"));
    EXPECT_EQ(DecodeCp932(EncodeCp932(once)), once);
}

TEST(CodePage932, TheAsciiShortcutAndTheKeptConvertersGiveWhatAFreshConverterGives)
{
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b)
        ascii.append(char(b));
    QStringDecoder fresh("windows-31j");
    EXPECT_EQ(DecodeCp932(ascii), QString(fresh.decode(ascii)));
    QStringEncoder freshEncoder("windows-31j");
    EXPECT_EQ(EncodeCp932(QString::fromLatin1(ascii)), QByteArray(freshEncoder.encode(QString::fromLatin1(ascii))));

    // A text that ends inside a character leaves nothing behind for the next one.
    const QByteArray kanji = EncodeCp932(QStringLiteral("漢字"));
    EXPECT_EQ(DecodeCp932(kanji.left(3)).left(1), QStringLiteral("漢"));
    EXPECT_EQ(DecodeCp932(kanji), QStringLiteral("漢字"));
    DecodeCp932(QByteArray("A\x8A"));
    EXPECT_EQ(DecodeCp932(kanji.right(2) + kanji), DecodeCp932(kanji.right(2)) + QStringLiteral("漢字"));
}
