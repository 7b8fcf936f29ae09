/*
 * Checks that SendLine and SendRaw route text by the session's role: nothing unless the session is
 * live, only the host connection for a client, and every open numbered connection for a host. A
 * RecordingTransport records each write with the connection it went to. SendLine adds CR LF to its
 * text and SendRaw sends the text as given; both encode it in code page 932.
 */
#include "log/Sending.h"

#include "log/Session.h"
#include "support/RecordingTransport.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using Write = RecordingTransport::Write;

struct Sending : ::testing::Test {
    RecordingTransport wire;
    Session session;

    // Every write the session makes lands in wire.Writes, tagged with the connection it was meant
    // for.
    Sending() { session.Transport = &wire; }
};

} // namespace

TEST_F(Sending, RolesWithoutALiveSessionSendNothing)
{
    session.ConnCount = 2;
    // A PeerClosed value of 0 marks a connection as open and -1 as closed, as the later test
    // shows.
    session.PeerClosed(1) = 0;
    session.PeerClosed(2) = 0;
    // Connections are open, so an empty wire can only come from the role itself.
    for (SessionRole role : {RoleNone, RoleConnecting, RoleLost}) {
        session.Role = role;
        SendLine(session, QStringLiteral(">NAME,太郎"));
        SendRaw(session, QStringLiteral(" <太郎:発言「やあ」\r\n"));
        EXPECT_TRUE(wire.Writes.isEmpty()) << "role " << role;
    }
}

TEST_F(Sending, AClientWritesToItsHostOnly)
{
    session.Role = RoleClient;
    session.ConnCount = 1;
    session.PeerClosed(1) = 0;
    SendLine(session, QStringLiteral(">DECK,12,34,-1"));
    SendRaw(session, QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(wire.Writes, (QList<Write>{{RecordingTransport::Host, QByteArray(">DECK,12,34,-1\r\n")},
                                         {RecordingTransport::Host, QByteArray("a\r\nb\r\n")}}));
}

TEST_F(Sending, AHostWritesToEveryLiveConnectionInNumberOrder)
{
    session.Role = RoleHost;
    session.ConnCount = 4;
    session.PeerClosed(1) = 0;
    session.PeerClosed(3) = 0;
    session.PeerClosed(4) = 0;
    session.PeerClosed(5) = 0; // beyond ConnCount: not a connection of this session
    SendLine(session, QStringLiteral("x"));
    EXPECT_EQ(wire.Writes, (QList<Write>{{1, "x\r\n"}, {3, "x\r\n"}, {4, "x\r\n"}}));

    wire.Clear();
    session.PeerClosed(3) = -1;
    SendRaw(session, QStringLiteral("y"));
    EXPECT_EQ(wire.Writes, (QList<Write>{{1, "y"}, {4, "y"}}));
}

TEST_F(Sending, AHostWithoutLiveConnectionsSendsNothing)
{
    session.Role = RoleHost;
    session.ConnCount = 0;
    // With ConnCount 0, open entries 0 and 1 still get nothing; after that, two counted
    // connections that are all closed get nothing either.
    session.PeerClosed(0) = 0;
    session.PeerClosed(1) = 0;
    SendLine(session, QStringLiteral("x"));
    session.ConnCount = 2;
    session.CloseAllPeers();
    SendLine(session, QStringLiteral("x"));
    EXPECT_TRUE(wire.Writes.isEmpty());
}

TEST_F(Sending, TextGoesOutInCodePage932)
{
    session.Role = RoleClient;
    // ～ is U+FF5E, which the code page holds at 0x8160; ① is an NEC extension.
    SendLine(session, QStringLiteral("発言「～①ｱ」"));
    EXPECT_EQ(wire.ToHost, QByteArray("\x94\xad\x8c\xbe\x81\x75\x81\x60\x87\x40\xb1\x81\x76\r\n"));
    // The same bytes as above, built through the encoder instead of spelled out.
    EXPECT_EQ(wire.ToHost, Cp932(QStringLiteral("発言「～①ｱ」\r\n")));
}
