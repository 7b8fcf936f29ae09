#pragma once
#include <QByteArray>
#include <QString>

// Settings of this program beyond the twelve items of ovtcg.ini, which other programs read as
// they stand: "name=value" lines in a file of their own (UTF-8, CR LF).
struct OwnSettings {
    // Every session is recorded into replay/ of the program folder.
    bool RecordGames = true;
    // The recordings of replay/ take no more than this many MiB and are kept no longer than this
    // many days; the oldest go first. 0: no bound.
    int ReplayLimitMB = 2048;
    int ReplayKeepDays = 365;
    // A windowed host also shows its game on a web page served on this port; 0: it does not.
    int WebPort = 0;
};

inline const QString OwnSettingsFileName = QStringLiteral("ovw32-options.ini");

QByteArray OwnSettingsFile(const OwnSettings& settings);
// Names not known and values not understood leave the setting as it was.
void ReadOwnSettings(const QString& text, OwnSettings& settings);
