#pragma once
#include <QByteArray>
#include <QString>

// Files and the wire carry Japanese text in code page 932; inside the program text is QString.
QString DecodeCp932(QByteArrayView bytes);
QByteArray EncodeCp932(QStringView text);
