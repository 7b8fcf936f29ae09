#include "AppIcons.h"

#include "LetterStrokes.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// A card seen from the front, tilted a little, with a letter on it, drawn on a square of the
// side given (designed at 64 pixels).
QImage CardPicture(const QColor& face, const QColor& edge, QChar letter, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(side / 64.0, side / 64.0);
    painter.translate(32, 32);
    painter.rotate(-12);
    painter.setPen(QPen(edge, 3));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(-20, -27, 40, 54), 5, 5);
    DrawLetter(painter, letter, QRectF(-10, -11, 20, 22), edge);
    return picture;
}

QIcon CardIcon(const QColor& face, const QColor& edge, QChar letter)
{
    return QIcon(QPixmap::fromImage(CardPicture(face, edge, letter, 64)));
}

} // namespace

const QColor kProgramFace(0xFF, 0xF4, 0xD0);
const QColor kProgramEdge(0x80, 0x10, 0x10);

QIcon ProgramIcon() { return CardIcon(kProgramFace, kProgramEdge, u'W'); }

QImage ProgramIconPicture(int side) { return CardPicture(kProgramFace, kProgramEdge, u'W', side); }

QIcon SplashIcon() { return CardIcon(QColor(0xD8, 0xE8, 0xFF), QColor(0x10, 0x30, 0x80), u'O'); }
