#include "AppIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A card seen from the front, tilted a little, with a letter on it.
QIcon CardIcon(const QColor& face, const QColor& edge, QChar letter)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(32, 32);
    painter.rotate(-12);
    painter.setPen(QPen(edge, 3));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(-20, -27, 40, 54), 5, 5);
    painter.setPen(edge);
    QFont font;
    font.setBold(true);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.drawText(QRectF(-20, -27, 40, 54), Qt::AlignCenter, QString(letter));
    return QIcon(pixmap);
}

} // namespace

QIcon ProgramIcon() { return CardIcon(QColor(0xFF, 0xF4, 0xD0), QColor(0x80, 0x10, 0x10), u'W'); }

QIcon SplashIcon() { return CardIcon(QColor(0xD8, 0xE8, 0xFF), QColor(0x10, 0x30, 0x80), u'O'); }
