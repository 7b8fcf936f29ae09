/*
 * Tests drive a ConnectDialog built over a NetProgram's table and reach its widgets only through
 * their object names. They check which boxes each role option enables, that bad ports are refused
 * before any connection opens, and that a relay host whose port is busy leaves no watching state
 * behind. They also check that line breaks are cut from the nickname and that pressing the connect
 * button ends the Shift+Ctrl+Alt right-button port probe. Results are read back from the program's
 * table, its recorded UI messages and its log.
 */
#include "net/ui/ConnectDialog.h"

#include "net/Connections.h"
#include "support/NetHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own NetProgram and a dialog over its table with no parent widget, so no state
// carries from one test to the next.
struct ConnectDialogTest : ::testing::Test {
    NetProgram program{QStringLiteral("太郎")};
    // Members are built in declaration order, so the dialog is created after the program whose
    // table it holds and destroyed before it.
    ConnectDialog dialog{program.table, nullptr};

    template <typename Widget>
    Widget* Find(const char* name)
    {
        // findChild searches all descendants by object name, so the lookup does not depend on how
        // the dialog nests its layouts.
        auto* found = dialog.findChild<Widget*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
        // that returns a value; the name in the message shows which widget was missing.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
    QRadioButton* Option(const char* name) { return Find<QRadioButton>(name); }
    void Click(const char* button) { Find<QPushButton>(button)->click(); }
};

} // namespace

TEST_F(ConnectDialogTest, TheAddressAndTheRelayBoxFollowTheRole)
{
    const struct {
        const char* option;
        bool addressUsable;
        bool relayUsable;
    } cases[] = {{"Option2", true, false}, {"Option3", true, false}, {"Option1", false, true}};
    for (const auto& c : cases) {
        Option(c.option)->setChecked(true);
        EXPECT_EQ(Box("Text1")->isEnabled(), c.addressUsable) << c.option;
        EXPECT_EQ(Find<QCheckBox>("Check1")->isEnabled(), c.relayUsable) << c.option;
    }
    // The own address boxes can be copied from, not typed into.
    EXPECT_TRUE(Box("Text4")->isReadOnly());
    EXPECT_TRUE(Box("Text5")->isReadOnly());
}

TEST_F(ConnectDialogTest, PortsAreCheckedBeforeAnythingOpens)
{
    const struct {
        const char* option;
        QString port;
        QString message;
    } cases[] = {
        {"Option1", QString(), QStringLiteral("ポートナンバーがありません")},
        {"Option2", QStringLiteral("  "), QStringLiteral("ポートナンバーがありません")},
        {"Option1", QStringLiteral("0"), QStringLiteral("ポートナンバーが正しくありません")},
        {"Option1", QStringLiteral("65535"), QStringLiteral("ポートナンバーが正しくありません")},
        {"Option2", QStringLiteral("65536"), QStringLiteral("ポートナンバーが正しくありません")},
        {"Option3", QStringLiteral("-1"), QStringLiteral("ポートナンバーが正しくありません")},
    };
    for (const auto& c : cases) {
        // The port text labels a failing case; the first case's label is empty.
        SCOPED_TRACE(c.port.toStdString());
        // Cleared each round so that the expectation sees only the message from this case.
        program.ui.Messages.clear();
        Option(c.option)->setChecked(true);
        // A valid loopback address is given so that only the port can be what fails.
        Box("Text1")->setText(QStringLiteral("127.0.0.1"));
        Box("Text3")->setText(c.port);
        // Each case must fail with exactly one message, leave the role at RoleNone and write
        // nothing to the log. The cases show that 0, 65535, 65536 and -1 are all refused, so the
        // accepted range ends below 65535.
        EXPECT_FALSE(dialog.Connect());
        EXPECT_EQ(program.ui.Messages, QStringList{c.message});
        EXPECT_EQ(program.table.Net.Role, RoleNone);
        EXPECT_TRUE(program.Log().isEmpty());
    }
}

TEST_F(ConnectDialogTest, ARelayHostWatchesUntilItsPortTurnsOutBusy)
{
    NetProgram other(QStringLiteral("甲"));
    // The second program hosts on a port so that the same port is busy for this dialog; 0 means it
    // could not host.
    const int busy = other.Host();
    ASSERT_NE(busy, 0);
    Option("Option1")->setChecked(true);
    Find<QCheckBox>("Check1")->setChecked(true);
    Box("Text3")->setText(QString::number(busy));
    // A failed start must leave both Watching and RelayMode false, not half set.
    EXPECT_FALSE(dialog.Connect());
    EXPECT_FALSE(program.table.Watching);
    EXPECT_FALSE(program.table.Net.RelayMode);

    const int free = FreePortPair();
    ASSERT_NE(free, 0);
    Box("Text3")->setText(QString::number(free));
    // With a free port pair the same settings succeed and turn both flags on.
    EXPECT_TRUE(dialog.Connect());
    EXPECT_TRUE(program.table.Watching);
    EXPECT_TRUE(program.table.Net.RelayMode);
}

TEST_F(ConnectDialogTest, ANicknameLosesItsLineBreaks)
{
    const int port = FreePortPair();
    ASSERT_NE(port, 0);
    // Both the CRLF and the trailing LF must go, leaving the two characters joined as in the
    // expected nickname.
    Box("Text2")->setText(QStringLiteral("花\r\n子\n"));
    Box("Text3")->setText(QString::number(port));
    EXPECT_TRUE(dialog.Connect());
    EXPECT_EQ(program.table.View.Nickname, QStringLiteral("花子"));
}

TEST_F(ConnectDialogTest, ConnectingEndsThePortProbe)
{
    // Shift+Ctrl+Alt with the right button probes one port after another until it is stopped;
    // pressing "接続" meanwhile connects and ends the probe with the dialog.
    // The other side is an address that never answers, so no port is found.
    Option("Option2")->setChecked(true);
    Box("Text1")->setText(QStringLiteral("192.0.2.1"));
    // Shown first, so that isVisible() turning false at the end proves the connect click closed
    // the dialog.
    dialog.show();
    // This timer can fire only because the probe keeps handling events while sendEvent has not yet
    // returned.
    QTimer::singleShot(300, &dialog, [this] { Click("Command1"); });
    // Should the probe not end, leaving the dialog stops it all the same.
    QTimer::singleShot(4000, &dialog, [this] { dialog.reject(); });
    // Kept so the test can check that the title is the same after the probe as before it.
    const QString title = dialog.windowTitle();
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // The press lands at (5, 5) inside the dialog, with the right button and all three modifiers
    // held.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), dialog.mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, all);
    QElapsedTimer probing;
    probing.start();
    QApplication::sendEvent(&dialog, &press);
    // Between 250 and 3000 ms means the click at 300 ms ended the probe, not the 4000 ms reject.
    EXPECT_GT(probing.elapsed(), 250) << "the probe ran until the button was pressed";
    EXPECT_LT(probing.elapsed(), 3000);
    EXPECT_EQ(dialog.windowTitle(), title);
    EXPECT_FALSE(dialog.isVisible());
    // The click did start a connection, so the role has moved to RoleConnecting.
    EXPECT_EQ(program.table.Net.Role, RoleConnecting);
}
