/*
 * Lays out and paints a printable deck sheet. MeasureSheetFonts measures two font sizes on the
 * page device. DeckSheetTexts places the heading, up to sixty deck copies in two columns of
 * thirty, and an optional side line, all in centimetres. PaintDeckSheet converts centimetres with
 * the device's logical DPI, draws the form image first and the texts over it, and returns each
 * text with the font it used. AskBeforeDeckSheet makes the checks and asks the questions before
 * printing, and tells whether the side line goes on the sheet.
 */
#include "DeckSheet.h"

#include "DeckEditor.h"
#include "app/CardPictures.h"
#include "app/Fonts.h"
#include "app/Table.h"
#include "app/TableUi.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

const QString kHeading = QStringLiteral("　Ｄｅｃｋ　Ｓｈｅｅｔ");
constexpr qreal kHeadingPoints = 18;
constexpr qreal kRowPoints = 11;
constexpr qreal kSidePoints = 8;
constexpr qreal kCmPerInch = 2.54;
constexpr int kRowsPerColumn = 30;
const QString kDitto = QStringLiteral("    〃");

// 96 pixels at 96 dpi give 2.54 cm.
qreal PixelsToCm(qreal pixels, int dotsPerInch) { return pixels / dotsPerInch * kCmPerInch; }

// Resolved for the page device, so measurements and drawing use the same metrics.
QFont SheetFont(qreal points, const QPaintDevice& page) { return QFont(ProportionalGothicFont(points), &page); }

QPointF RowPlace(int slot, const SheetMeasures& measures)
{
    // Slots count from 1: slots 1..30 fill the left column at 3 cm, slots 31..60 the right column
    // at 13 cm, each starting again at row 1. Row r's line lies 6 + 0.65 r cm down, so slot 31
    // goes to row 1 at x 13.
    const int row = slot <= kRowsPerColumn ? slot : slot - kRowsPerColumn;
    const qreal x = slot <= kRowsPerColumn ? 3.0 : 13.0;
    // The foot of the text stands 0.1 cm above the row's line.
    return {x, 6.0 + 0.65 * row - measures.RowTextHeightCm - 0.1};
}

QString SideLine(const QList<DeckRow>& side, const CardTable& cards)
{
    QString text;
    for (const DeckRow& row : side) {
        if (row.Count <= 0)
            continue;
        text += cards[row.CardNo].FullName;
        // Trailing full-width spaces are cut so that the count follows the name, as in "名前(2),".
        // Every entry, the last too, ends with a comma.
        while (text.endsWith(QChar(0x3000)))
            text.chop(1);
        text += u'(' + QString::number(row.Count) + QStringLiteral("),");
    }
    return text;
}

} // namespace

SheetMeasures MeasureSheetFonts(const QPaintDevice& page)
{
    const QFontMetricsF heading(SheetFont(kHeadingPoints, page), &page);
    const QFontMetricsF rows(SheetFont(kRowPoints, page), &page);
    // The sample widths are converted to cm: the first measure shifts the heading, the second
    // lifts each row's text above its line.
    return {PixelsToCm(heading.horizontalAdvance(QStringLiteral("ヨルネ杯１1")), page.logicalDpiX()),
            PixelsToCm(rows.size(Qt::TextSingleLine, QStringLiteral("日時")).height(), page.logicalDpiY())};
}

QList<SheetText> DeckSheetTexts(const QList<DeckRow>& deck, const QList<DeckRow>* side, const CardTable& cards,
                                const SheetMeasures& measures)
{
    QList<SheetText> texts{{kHeading, {1.4 + measures.HeadingIndentCm, 1.0}, kHeadingPoints}};
    int slot = 1;
    for (const DeckRow& row : deck) {
        // Each copy takes its own slot; copies past slot 60 are not placed.
        for (int copy = 1; copy <= row.Count && slot <= 2 * kRowsPerColumn; ++copy, ++slot) {
            // A card's later copies show a ditto mark, except in slot 31, which repeats the name
            // so that the right column never starts with a ditto.
            const bool named = copy == 1 || slot == kRowsPerColumn + 1;
            texts.append({named ? u' ' + cards[row.CardNo].FullName : kDitto, RowPlace(slot, measures), kRowPoints});
        }
    }
    if (side)
        texts.append({SideLine(*side, cards), {1.5, 26.0}, kSidePoints});
    return texts;
}

QList<DrawnText> PaintDeckSheet(QPainter& painter, const QImage& form, const QList<SheetText>& texts)
{
    const QPaintDevice& page = *painter.device();
    const qreal xPerCm = page.logicalDpiX() / kCmPerInch;
    const qreal yPerCm = page.logicalDpiY() / kCmPerInch;
    const auto onPage = [&](QPointF cm) { return QPointF(cm.x() * xPerCm, cm.y() * yPerCm); };
    // The form is opaque: it goes under the texts, the heading too.
    if (!form.isNull())
        painter.drawImage(QRectF(onPage(SheetFormCm.topLeft()), onPage(SheetFormCm.bottomRight())), form);
    painter.setPen(Qt::black);
    QList<DrawnText> drawn;
    for (const SheetText& text : texts) {
        const QFont font = SheetFont(text.PointSize, page);
        painter.setFont(font);
        const QPointF at = onPage(text.AtCm);
        // Twice the page width keeps a long single line from being clipped before the page edge.
        painter.drawText(QRectF(at, QSizeF(2 * page.width(), page.height())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.Text);
        drawn.append({font, text.Text});
    }
    return drawn;
}

QImage LoadSheetForm(const QString& programFolder)
{
    return ReadPicture(programFolder + QStringLiteral("/SHEET.jpg"));
}

std::optional<bool> AskBeforeDeckSheet(Table& table, const DeckEditor& editor)
{
    const qint64 deck = TotalCopies(editor.Deck.Rows);
    const qint64 side = TotalCopies(editor.Side.Rows);
    // Too many deck copies stop everything before any question is asked.
    if (deck > MostSheetDeckCards) {
        table.Ui->ShowMessage(DeckOverSixtyMessage);
        return std::nullopt;
    }
    const bool withSide = table.Ui->AskYesNo(PrintSideQuestion);
    // The side's limit is checked only when the side is to be printed.
    if (withSide && side > MostSheetSideCards) {
        table.Ui->ShowMessage(SideOverTenMessage);
        return std::nullopt;
    }
    // A short deck asks first, and cancelling stops the print. A value, when returned, says
    // whether the side line is printed.
    if (deck < MostSheetDeckCards && !table.Ui->AskOkCancel(ShortDeckQuestion))
        return std::nullopt;
    return withSide;
}
