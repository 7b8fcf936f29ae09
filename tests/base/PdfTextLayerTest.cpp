/*
 * Checks WithDrawnCharacters, which takes a PDF from Qt's writer and the texts drawn in it, and
 * gives a PDF whose text extracts as the drawn characters. Page builds the input. An external
 * pdftotext reads the result, and cut-short or non-PDF input must be refused.
 */
#include "base/PdfTextLayer.h"

#include "app/Fonts.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A page with the texts drawn by Qt's own PDF writer, and what was drawn.
std::pair<QByteArray, QList<DrawnText>> Page(const QStringList& texts)
{
    // The PDF is written into a byte array through a QBuffer, so no file is needed to build it.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QList<DrawnText> drawn;
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    const QFont font(ProportionalGothicFont(11), &writer);
    painter.setFont(font);
    // Each text is drawn 500 units below the previous one, first at 1500, then at 2000, so the
    // lines never overlap.
    int y = 1000;
    for (const QString& text : texts) {
        painter.drawText(500, y += 500, text);
        drawn.append({font, text});
    }
    // Ending the painter finishes the document, so pdf holds a complete file before it is
    // returned.
    painter.end();
    return {pdf, drawn};
}

} // namespace

TEST(WithDrawnCharacters, NamesEachGlyphAfterTheCharacterDrawn)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The check depends on the external extractor, so the test is skipped rather than failed when
    // it is missing.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList texts{QStringLiteral("騎士団長・用心棒 A"), QStringLiteral("文字の長さ")};
    const auto [pdf, drawn] = Page(texts);
    const std::optional<QByteArray> mended = WithDrawnCharacters(pdf, drawn);
    ASSERT_TRUE(mended);
    // The file as written stays in front: the maps are given again in an update after it.
    EXPECT_TRUE(mended->startsWith(pdf));
    TestFolder folder;
    folder.WriteBytes(QStringLiteral("page.pdf"), *mended);
    QProcess text;
    text.start(pdftotext, {folder.FilePath(QStringLiteral("page.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    // Each drawn line must come out whole, Kanji, middle dot and space included.
    for (const QString& line : texts)
        EXPECT_TRUE(read.contains(line)) << read.toStdString();
}

TEST(WithDrawnCharacters, LeavesAFileWithNothingToMendAndRefusesOneCutShort)
{
    const auto [pdf, drawn] = Page({QStringLiteral("ABC")});
    // Plain ASCII leaves nothing to mend, so the bytes come back unchanged.
    EXPECT_EQ(WithDrawnCharacters(pdf, drawn), pdf);
    // Cuts at 0, 9, half and all but the last 7 bytes, and a block of 4096 zero bytes, must each
    // give nullopt.
    for (const qsizetype cut : {qsizetype(0), qsizetype(9), pdf.size() / 2, pdf.size() - 7})
        EXPECT_FALSE(WithDrawnCharacters(pdf.left(cut), drawn)) << cut;
    EXPECT_FALSE(WithDrawnCharacters(QByteArray(4096, '\0'), drawn));
}
