#pragma once
#include <QFont>
#include <QStringList>

// The Japanese Windows fonts when the machine has them, else the Noto CJK fonts.
QFont GothicFont(qreal pointSize);             // fixed pitch: "ＭＳ ゴシック"
QFont ProportionalGothicFont(qreal pointSize); // "ＭＳ Ｐゴシック"
