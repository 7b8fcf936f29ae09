/*
 * Checks the CRLF key=value text OwnSettingsFile writes, and that ReadOwnSettings changes only the
 * keys it finds with a valid value and leaves every other value as it was.
 */
#include "app/OwnSettings.h"

#include <gtest/gtest.h>

TEST(OwnSettings, WritesAndReadsRecordingAndLeavesWhatItDoesNotKnow)
{
    // Defaults: recording on, a 2048 MB limit and 365 days kept; there is no WebPort line while it
    // is unset.
    EXPECT_EQ(OwnSettingsFile(OwnSettings{}), QByteArray("RecordGames=1\r\nReplayLimitMB=2048\r\nReplayKeepDays=365\r\n"));
    EXPECT_EQ(OwnSettingsFile(OwnSettings{false, 0, 30}), QByteArray("RecordGames=0\r\nReplayLimitMB=0\r\nReplayKeepDays=30\r\n"));
    struct Case {
        const char* text;
        bool before;
        bool after;
    };
    // Each case gives the value before and after reading. "0" and "1" set it, spaces around "="
    // and bare LF line ends are accepted, and a word or a key with no value keeps the earlier
    // value.
    const Case cases[] = {
        {"RecordGames=0\r\n", true, false},
        {"Other=1\nRecordGames = 1\n", false, true},
        {"RecordGames=yes\r\n", false, false},
        {"RecordGames\r\n", true, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        OwnSettings settings{c.before};
        ReadOwnSettings(QString::fromUtf8(c.text), settings);
        EXPECT_EQ(settings.RecordGames, c.after) << c.text;
    }
    // The bounds of the replay folder: whole numbers from 0 (no bound) up; others leave them.
    OwnSettings bounds;
    ReadOwnSettings(QStringLiteral("ReplayLimitMB=500\r\nReplayKeepDays=0\r\n"), bounds);
    EXPECT_EQ(bounds.ReplayLimitMB, 500);
    EXPECT_EQ(bounds.ReplayKeepDays, 0);
    // -1 and "many" are both rejected, so 500 and 0 stay.
    ReadOwnSettings(QStringLiteral("ReplayLimitMB=-1\r\nReplayKeepDays=many\r\n"), bounds);
    EXPECT_EQ(bounds.ReplayLimitMB, 500);
    EXPECT_EQ(bounds.ReplayKeepDays, 0);
    // The web page's port: written only when set, read from 0 (none) to 65535.
    OwnSettings web;
    web.WebPort = 8080;
    EXPECT_TRUE(OwnSettingsFile(web).endsWith("ReplayKeepDays=365\r\nWebPort=8080\r\n"));
    // 65536 is out of range and keeps 8080; 0, which means none, is accepted.
    ReadOwnSettings(QStringLiteral("WebPort=65536\r\n"), web);
    EXPECT_EQ(web.WebPort, 8080);
    ReadOwnSettings(QStringLiteral("WebPort=0\r\n"), web);
    EXPECT_EQ(web.WebPort, 0);
}
