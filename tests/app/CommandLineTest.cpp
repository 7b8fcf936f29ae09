#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(ParseConnectSwitch, ReadsBothForms)
{
    const auto join = ParseConnectSwitch(QStringLiteral("/C:192.168.0.5*4747+花子"));
    ASSERT_TRUE(join);
    EXPECT_FALSE(join->Host);
    EXPECT_EQ(join->Address, QStringLiteral("192.168.0.5"));
    EXPECT_EQ(join->Port, QStringLiteral("4747"));
    EXPECT_EQ(join->Nickname, QStringLiteral("花子"));

    const auto saved = ParseConnectSwitch(QStringLiteral("/C:host.example*5000"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Address, QStringLiteral("host.example"));
    EXPECT_EQ(saved->Port, QStringLiteral("5000"));
    EXPECT_EQ(saved->Nickname, std::nullopt);

    const auto host = ParseConnectSwitch(QStringLiteral("/H:4747"));
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->Host);
    EXPECT_EQ(host->Port, QStringLiteral("4747"));
    EXPECT_EQ(host->Nickname, std::nullopt);
    EXPECT_EQ(ParseConnectSwitch(QStringLiteral("/H:4747+親"))->Nickname, QStringLiteral("親"));

    EXPECT_FALSE(ParseConnectSwitch(QStringLiteral("192.168.0.5")));
    EXPECT_FALSE(ParseConnectSwitch(QStringLiteral("/c:x*1")));
    EXPECT_FALSE(ParseConnectSwitch(QString()));
}
