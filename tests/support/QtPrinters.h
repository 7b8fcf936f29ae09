#pragma once
#include "base/CodePage932.h"

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable failures for texts and wire bytes: the text, not its code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    QString text = DecodeCp932(bytes);
    text.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    *out << '"' << text.toStdString() << '"';
}
