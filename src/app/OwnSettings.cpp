#include "OwnSettings.h"

#include <QStringList>

namespace {

const QString kRecordGames = QStringLiteral("RecordGames");

} // namespace

QByteArray OwnSettingsFile(const OwnSettings& settings)
{
    return (kRecordGames + u'=' + (settings.RecordGames ? u'1' : u'0') + QStringLiteral("\r\n")).toUtf8();
}

void ReadOwnSettings(const QString& text, OwnSettings& settings)
{
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.first(equals).trimmed() != kRecordGames)
            continue;
        const QString value = line.sliced(equals + 1).trimmed();
        if (value == u"1" || value == u"0")
            settings.RecordGames = value == u"1";
    }
}
