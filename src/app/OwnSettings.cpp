/*
 * Writes the settings as CR LF "name=value" lines in UTF-8 and reads them back line by line. A
 * later line for the same name overrides an earlier one.
 */
#include "OwnSettings.h"

#include <QStringList>
#include <limits>

namespace {

const QString kRecordGames = QStringLiteral("RecordGames");
const QString kReplayLimitMB = QStringLiteral("ReplayLimitMB");
const QString kReplayKeepDays = QStringLiteral("ReplayKeepDays");
const QString kWebPort = QStringLiteral("WebPort");

// A whole number from 0 (none) up to `most`; anything else leaves the setting as it was.
void ReadBound(const QString& value, int& setting, int most = std::numeric_limits<int>::max())
{
    bool ok = false;
    const int read = value.toInt(&ok);
    // toInt fails on "12MB" or "", and -1, or 70000 for the web port, lies outside the range, so
    // each of these keeps the value already there.
    if (ok && read >= 0 && read <= most)
        setting = read;
}

} // namespace

QByteArray OwnSettingsFile(const OwnSettings& settings)
{
    const QString text = kRecordGames + u'=' + (settings.RecordGames ? u'1' : u'0') + QStringLiteral("\r\n") + kReplayLimitMB + u'='
        + QString::number(settings.ReplayLimitMB) + QStringLiteral("\r\n") + kReplayKeepDays + u'='
        + QString::number(settings.ReplayKeepDays) + QStringLiteral("\r\n");
    // Written only when set: a file without a web page reads as it always has.
    const QString web = settings.WebPort == 0 ? QString() : kWebPort + u'=' + QString::number(settings.WebPort) + QStringLiteral("\r\n");
    return (text + web).toUtf8();
}

void ReadOwnSettings(const QString& text, OwnSettings& settings)
{
    // Splitting at LF and trimming lets CR LF and LF files read alike. A line without '=' is
    // passed over, and only the first '=' splits the name from the value.
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = line.first(equals).trimmed();
        const QString value = line.sliced(equals + 1).trimmed();
        // RecordGames takes only "1" or "0"; any other value, such as "true", leaves it as it was.
        if (name == kRecordGames && (value == u"1" || value == u"0"))
            settings.RecordGames = value == u"1";
        else if (name == kReplayLimitMB)
            ReadBound(value, settings.ReplayLimitMB);
        else if (name == kReplayKeepDays)
            ReadBound(value, settings.ReplayKeepDays);
        else if (name == kWebPort)
            ReadBound(value, settings.WebPort, 65535);
    }
}
