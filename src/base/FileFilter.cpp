#include "FileFilter.h"

#include <QStringList>

namespace {

// "*.dec" as "*.[dD][eE][cC]": one pattern for both cases.
QString EitherCase(const QString& pattern)
{
    QString either;
    for (const QChar c : pattern)
        either += c.toLower() == c.toUpper() ? QString(c) : u'[' + c.toLower() + c.toUpper() + u']';
    return either;
}

} // namespace

QString DialogFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns.append(EitherCase(pattern));
        entries.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return entries.join(QStringLiteral(";;"));
}
