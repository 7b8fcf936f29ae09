/*
 * Builds fonts from a family list, so Qt falls back to the Noto CJK family when the first family
 * is not installed.
 */
#include "Fonts.h"

namespace {
QFont FontOf(const QStringList& families, qreal pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    return font;
}
} // namespace

QFont GothicFont(qreal pointSize)
{
    return FontOf({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP")}, pointSize);
}

QFont ProportionalGothicFont(qreal pointSize)
{
    return FontOf({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")}, pointSize);
}
