/*
 * Tests for two helpers that read the program's arguments. ParseConnectSwitch turns a "/C:" switch
 * (join a host) or an "/H:" switch (host a game) into a host flag, an address, a port and an
 * optional nickname. TakeDeckFile removes an existing deck or sealed deck file from an argument
 * list and leaves the other arguments in place. The second test works in a temporary folder of
 * real files, so a file that exists can be told apart from a missing name, a wrong extension and a
 * directory.
 */
#include "app/CommandLine.h"

#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(ParseConnectSwitch, ReadsBothForms)
{
    // In the join form the address comes before the asterisk, the port before the plus and the
    // nickname after it; the kanji nickname checks that non-ASCII text comes through whole.
    const auto join = ParseConnectSwitch(QStringLiteral("/C:192.168.0.5*4747+花子"));
    ASSERT_TRUE(join);
    EXPECT_FALSE(join->Host);
    EXPECT_EQ(join->Address, QStringLiteral("192.168.0.5"));
    EXPECT_EQ(join->Port, QStringLiteral("4747"));
    EXPECT_EQ(join->Nickname, QStringLiteral("花子"));

    // With no plus part the nickname is an empty optional, not an empty string.
    const auto saved = ParseConnectSwitch(QStringLiteral("/C:host.example*5000"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Address, QStringLiteral("host.example"));
    EXPECT_EQ(saved->Port, QStringLiteral("5000"));
    EXPECT_EQ(saved->Nickname, std::nullopt);

    // The host form has only a port and an optional nickname, and it sets Host to true.
    const auto host = ParseConnectSwitch(QStringLiteral("/H:4747"));
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->Host);
    EXPECT_EQ(host->Port, QStringLiteral("4747"));
    EXPECT_EQ(host->Nickname, std::nullopt);
    EXPECT_EQ(ParseConnectSwitch(QStringLiteral("/H:4747+親"))->Nickname, QStringLiteral("親"));

    // No switch prefix, a lower-case "/c:" or a null string all give no result, so the prefix
    // match here is case-sensitive.
    EXPECT_FALSE(ParseConnectSwitch(QStringLiteral("192.168.0.5")));
    EXPECT_FALSE(ParseConnectSwitch(QStringLiteral("/c:x*1")));
    EXPECT_FALSE(ParseConnectSwitch(QString()));
}

TEST(TakeDeckFile, TakesAnExistingDeckOrSealedDeckFileOutOfTheArguments)
{
    TestFolder folder;
    // The extension is upper-case ".DEC" and the first case still takes the file, so the extension
    // check ignores case.
    folder.WriteBytes(QStringLiteral("knights.DEC"), "x");
    folder.WriteBytes(QStringLiteral("pool.sdc"), "x");
    folder.WriteBytes(QStringLiteral("notes.txt"), "x");
    // A directory with a deck extension must not be taken.
    QDir(folder.Path()).mkdir(QStringLiteral("folder.dec"));
    struct Case {
        QStringList arguments;
        QString taken;
        QStringList left;
    };
    const QString deck = folder.FilePath(QStringLiteral("knights.DEC"));
    const QString sealed = folder.FilePath(QStringLiteral("pool.sdc"));
    const QString missing = folder.FilePath(QStringLiteral("missing.dec"));
    const QString notes = folder.FilePath(QStringLiteral("notes.txt"));
    const QString notAFile = folder.FilePath(QStringLiteral("folder.dec"));
    // Each case gives the arguments, the path expected to be taken (empty when none) and the
    // arguments expected to be left.
    const Case cases[] = {
        {{deck}, deck, {}},
        {{QStringLiteral("/H:4747"), sealed}, sealed, {QStringLiteral("/H:4747")}},
        {{missing, notes, notAFile}, {}, {missing, notes, notAFile}},
        {{QStringLiteral("/C:host*4747+太郎")}, {}, {QStringLiteral("/C:host*4747+太郎")}},
    };
    for (const Case& c : cases) {
        // The copy is needed because TakeDeckFile edits the list in place.
        QStringList arguments = c.arguments;
        // On failure the joined arguments are printed, which names the failing case.
        EXPECT_EQ(TakeDeckFile(arguments), c.taken) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(arguments, c.left);
    }
}
