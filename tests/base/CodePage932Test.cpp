#include "base/CodePage932.h"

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
