// Draws the demo folder's deck sheet form, SHEET.jpg: ovw32_make_sheet_form <demo folder>.
// The form is printed stretched over 21.01 × 29.01 cm from 1 cm left of the page's drawing area;
// its lines lie where the deck sheet prints its rows (every 0.65 cm from 6 cm down, the names
// from 3 cm and 13 cm across), the side-board box around 26 cm, and the tournament's name ends
// where the heading begins.
#include "app/Fonts.h"
#include "decks/DeckSheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

constexpr qreal kDotsPerCm = 150 / 2.54;

// A point of the page (centimetres from the drawing area's corner) on the form.
QPointF At(qreal x, qreal y) { return {(x - SheetFormCm.left()) * kDotsPerCm, (y - SheetFormCm.top()) * kDotsPerCm}; }
QRectF Box(qreal x, qreal y, qreal width, qreal height) { return QRectF(At(x, y), At(x + width, y + height)); }

QFont Points(qreal points)
{
    QFont font = ProportionalGothicFont(points);
    font.setPixelSize(int(points / 72 * 2.54 * kDotsPerCm));
    return font;
}

void Caption(QPainter& painter, qreal x, qreal y, qreal points, const QString& text)
{
    painter.setFont(Points(points));
    painter.drawText(QRectF(At(x, y), QSizeF(1000, 200)), Qt::AlignLeft | Qt::AlignTop, text);
}

void DrawForm(QPainter& painter)
{
    const QColor ink(40, 60, 110);
    painter.setPen(QPen(ink, 2));
    // The tournament's name, followed on the printed page by the heading.
    Caption(painter, 1.4, 1.0, 18, QStringLiteral("ヨルネ杯１1"));
    painter.drawLine(At(1.2, 2.0), At(19.8, 2.0));

    // The player's entries.
    const struct {
        const char* caption;
        qreal x, width;
    } entries[] = {{"日時", 1.2, 5.6}, {"会場", 7.0, 5.4}, {"プレイヤー名", 12.6, 7.2}};
    for (const auto& entry : entries) {
        painter.drawRect(Box(entry.x, 2.6, entry.width, 1.4));
        Caption(painter, entry.x + 0.15, 2.7, 8, QString::fromUtf8(entry.caption));
    }
    Caption(painter, 1.2, 4.4, 8, QStringLiteral("デッキはちょうど６０枚。同じカードは続けて書き、２枚目からは〃で示します。"));

    // The two columns of thirty rows.
    for (const qreal left : {2.0, 12.0}) {
        const int first = left < 10 ? 1 : 31;
        painter.drawRect(Box(left, 5.35, 7.9, 20.15));
        painter.setPen(QPen(ink, 1));
        painter.fillRect(Box(left, 5.35, 7.9, 0.65), QColor(225, 232, 245));
        Caption(painter, left + 0.1, 5.45, 8, QStringLiteral("No."));
        Caption(painter, left + 1.0, 5.45, 8, QStringLiteral("カード名"));
        for (int row = 1; row <= 30; ++row) {
            const qreal y = 6.0 + 0.65 * row;
            painter.drawLine(At(left, y), At(left + 7.9, y));
            Caption(painter, left + 0.1, y - 0.5, 7, QString::number(first + row - 1));
        }
        painter.drawLine(At(left + 0.85, 5.35), At(left + 0.85, 25.5));
        painter.setPen(QPen(ink, 2));
    }

    // The side board on one line, and the judge's boxes.
    painter.drawRect(Box(1.2, 25.75, 18.6, 1.0));
    Caption(painter, 1.3, 25.78, 6, QStringLiteral("サイドボード（１０枚まで）"));
    painter.drawRect(Box(1.2, 27.2, 9.2, 1.4));
    Caption(painter, 1.3, 27.3, 8, QStringLiteral("確認（運営記入）"));
    painter.drawRect(Box(10.6, 27.2, 9.2, 1.4));
    Caption(painter, 10.7, 27.3, 8, QStringLiteral("署名"));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ovw32_make_sheet_form <demo folder>\n");
        return 2;
    }
    QImage form(int(SheetFormCm.width() * kDotsPerCm), int(SheetFormCm.height() * kDotsPerCm), QImage::Format_RGB32);
    form.fill(Qt::white);
    QPainter painter(&form);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawForm(painter);
    painter.end();
    return form.save(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("SHEET.jpg")), "JPG", 88) ? 0 : 1;
}
