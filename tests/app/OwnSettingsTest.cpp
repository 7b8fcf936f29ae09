#include "app/OwnSettings.h"

#include <gtest/gtest.h>

TEST(OwnSettings, WritesAndReadsRecordingAndLeavesWhatItDoesNotKnow)
{
    EXPECT_EQ(OwnSettingsFile(OwnSettings{}), QByteArray("RecordGames=1\r\n"));
    EXPECT_EQ(OwnSettingsFile(OwnSettings{false}), QByteArray("RecordGames=0\r\n"));
    struct Case {
        const char* text;
        bool before;
        bool after;
    };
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
}
