/*
 * Checks that LogView shows each appended line in its own colour, drops an empty trailing line,
 * and keeps only the newest MaximumLines lines.
 */
#include "net/ui/LogView.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

TEST(LogView, ShowsLinesInTheirColoursWithoutASecondEmptyLineAtTheEnd)
{
    LogView log(nullptr);
    // The colour numbers are read with red in the low byte: 0x000080 becomes QColor(0x80, 0, 0)
    // and 0xFF0000 becomes QColor(0, 0, 0xFF).
    log.AppendLines({{QStringLiteral("太郎:発言「やあ」\r\n"), 0x000080}, {QStringLiteral("花子:引きました\r\n"), 0xFF0000}});
    log.AppendLines({{QStringLiteral("\r\n"), 0}});
    EXPECT_EQ(log.toPlainText(), QStringLiteral("太郎:発言「やあ」\n花子:引きました\n"));
    const QTextBlock first = log.document()->firstBlock();
    EXPECT_EQ(first.begin().fragment().charFormat().foreground().color(), QColor(0x80, 0, 0));
    EXPECT_EQ(first.next().begin().fragment().charFormat().foreground().color(), QColor(0, 0, 0xFF));
}

TEST(LogView, KeepsTheNewestLinesOfALongSession)
{
    LogView log(nullptr);
    for (int i = 0; i < LogView::MaximumLines + 500; ++i)
        log.AppendLines({{QStringLiteral("行%1\r\n").arg(i), 0}});
    EXPECT_LE(log.document()->blockCount(), LogView::MaximumLines);
    EXPECT_TRUE(log.toPlainText().endsWith(QStringLiteral("行%1\n").arg(LogView::MaximumLines + 499)));
    EXPECT_FALSE(log.toPlainText().contains(QStringLiteral("行499\n")));
}
