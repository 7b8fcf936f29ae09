/*
 * Pairs each caption with the part after it, dropping an odd last part: "Text|*.TXT;;*.LOG" gives
 * "Text (*.txt *.log)".
 */
#include "FileFilter.h"

#include <QStringList>

QString DialogFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].toLower().split(u';', Qt::SkipEmptyParts);
        entries.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return entries.join(QStringLiteral(";;"));
}
