#include "OwnSettings.h"

#include <QStringList>

namespace {

const QString kRecordGames = QStringLiteral("RecordGames");
const QString kReplayLimitMB = QStringLiteral("ReplayLimitMB");
const QString kReplayKeepDays = QStringLiteral("ReplayKeepDays");

// A bound in whole units, 0 for none; anything else leaves the setting as it was.
void ReadBound(const QString& value, int& setting)
{
    bool ok = false;
    const int read = value.toInt(&ok);
    if (ok && read >= 0)
        setting = read;
}

} // namespace

QByteArray OwnSettingsFile(const OwnSettings& settings)
{
    const QString text = kRecordGames + u'=' + (settings.RecordGames ? u'1' : u'0') + QStringLiteral("\r\n") + kReplayLimitMB + u'='
        + QString::number(settings.ReplayLimitMB) + QStringLiteral("\r\n") + kReplayKeepDays + u'='
        + QString::number(settings.ReplayKeepDays) + QStringLiteral("\r\n");
    return text.toUtf8();
}

void ReadOwnSettings(const QString& text, OwnSettings& settings)
{
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = line.first(equals).trimmed();
        const QString value = line.sliced(equals + 1).trimmed();
        if (name == kRecordGames && (value == u"1" || value == u"0"))
            settings.RecordGames = value == u"1";
        else if (name == kReplayLimitMB)
            ReadBound(value, settings.ReplayLimitMB);
        else if (name == kReplayKeepDays)
            ReadBound(value, settings.ReplayKeepDays);
    }
}
