/*
 * Checks how delimited text is split into items and written back. AllItems gives every item at
 * once, and ItemReader hands them out one at a time along with the line each one starts on.
 * QuotedItem and ItemLinesFile write items as lines of code page 932 bytes, and SplitLines breaks
 * text at each kind of line end.
 */
#include "base/DelimitedItems.h"

#include <gtest/gtest.h>

TEST(ItemReader, SplitsItemsLikeTheFilesAreWritten)
{
    // Each of CRLF, LF and CR ends an item, and an empty line gives an empty item. Leading ASCII
    // spaces are dropped, but a full-width space is kept. A quoted item holds commas and line
    // ends, text after its closing quote is dropped up to the comma, and an unclosed quote runs to
    // the end. A trailing comma adds an empty item, and empty text gives none.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("a,b\r\nc\r\n"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\nb\rc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("   x,  y"), {QStringLiteral("x"), QStringLiteral("y")}},
        {QStringLiteral("\"a,b\",c"), {QStringLiteral("a,b"), QStringLiteral("c")}},
        {QStringLiteral("\"line1\r\nline2\"\r\nnext"), {QStringLiteral("line1\r\nline2"), QStringLiteral("next")}},
        {QStringLiteral("\"q\"junk,z"), {QStringLiteral("q"), QStringLiteral("z")}},
        {QStringLiteral("\"open to the end"), {QStringLiteral("open to the end")}},
        {QStringLiteral("a,"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("　全角"), {QStringLiteral("　全角")}},
        {QString(), {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AllItems(text), expected) << text.toStdString();
}

TEST(ItemReader, ReportsTheEnd)
{
    // AtEnd is already true after the last item, even though a CRLF still follows it, and Next
    // then gives nullopt.
    ItemReader reader(QStringLiteral("one\r\n"));
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.Next(), QStringLiteral("one"));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Next(), std::nullopt);
}

TEST(ItemReader, KnowsTheLineEachItemBeginsOn)
{
    ItemReader reader(QStringLiteral("a,b\r\n\r\n\"c\r\nd\rx\ny\",e\nf\rg"));
    QList<std::pair<QString, int>> read;
    while (const auto item = reader.Next())
        read.append({*item, reader.Line()});
    const QList<std::pair<QString, int>> expected{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}, {QString(), 2},
                                                  {QStringLiteral("c\r\nd\rx\ny"), 3}, {QStringLiteral("e"), 6},
                                                  {QStringLiteral("f"), 7}, {QStringLiteral("g"), 8}};
    EXPECT_EQ(read, expected);
}

TEST(ItemLinesFile, WritesOneItemPerLineInCodePage932)
{
    // Every item, the last one included, is followed by CRLF, and the quotes added by QuotedItem
    // are written as they are.
    EXPECT_EQ(ItemLinesFile({QuotedItem(QStringLiteral("太郎")), QStringLiteral("15")}),
              QByteArray("\"\x91\xbe\x98\x59\"\r\n15\r\n"));
    // A quote inside could not be read back, so it is left out.
    EXPECT_EQ(QuotedItem(QStringLiteral("a\"b")), QStringLiteral("\"ab\""));
}

TEST(SplitLines, KnowsEveryLineEnd)
{
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\nc\rd")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // A final line end does not add an empty line after it, but the empty line before it is kept.
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\n\r\n")), QStringList({QStringLiteral("a"), QString()}));
}
