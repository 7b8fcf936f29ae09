/*
 * Runs the periodic upkeep of a network session and the connection-list commands built on it. A
 * timer from MakeUpkeepTimer calls UpkeepTick. UpkeepTick first repairs a player's or spectator's
 * broken line through KeepClientLine and Reconnect. On a host it then pings each live connection,
 * drops any whose socket is no longer alive, and refreshes the window's list.
 * ConnectionListEntries and ListedConnection both walk connections 1..ConnCount and skip closed
 * ones, so list row k and ListedConnection(k) name the same connection as long as nothing closes
 * in between.
 */
#include "Upkeep.h"

#include "Connections.h"
#include "FieldSnapshot.h"
#include "NetTransport.h"
#include "log/Sending.h"
#include "base/CodePage932.h"
#include "base/Numbers.h"
#include "base/TickCount.h"

#include <QTimer>
#include "app/Table.h"
#include "log/GameLog.h"


namespace {

// The host's keep-alive line, built once and sent unchanged to every live connection on each tick.
const QByteArray kHostPing = QByteArray(HostPingHead) + "\r\n";

void Reconnect(Table& table)
{
    const Session& net = table.Net;
    // A spectator connects one port above the session port, which is why ConnectDialog::Connect
    // keeps a host's port below 65535.
    Sockets(table).ConnectToHost(net.Host, net.Mode == ModeSpectator ? net.Port + 1 : net.Port);
}

// A player's or spectator's line to its host: notice a break and connect again.
void KeepClientLine(Table& table)
{
    Session& net = table.Net;
    // A client goes from RoleClient to RoleLost on an error, then from RoleLost to RoleConnecting
    // with a reconnect on the next tick. In RoleConnecting it reconnects again on each tick whose
    // attempt is in error. This function never sets RoleClient itself.
    switch (net.Role) {
    case RoleConnecting:
        if (Sockets(table).ClientInError()) {
            Sockets(table).CloseClient();
            Announce(table, QStringLiteral("ホストの反応がありません。再接続します"));
            Reconnect(table);
        }
        break;
    // The break was seen on an earlier tick, so the reconnect comes one upkeep interval after the
    // socket was closed.
    case RoleLost:
        net.Role = RoleConnecting;
        Announce(table, QStringLiteral("再接続します"));
        Reconnect(table);
        break;
    case RoleClient:
        if (Sockets(table).ClientInError()) {
            // The role changes to RoleLost here and the reconnect is left to the next tick instead
            // of being made at once.
            net.Role = RoleLost;
            Sockets(table).CloseClient();
            Announce(table, QStringLiteral("何らかの理由によりホストとの接続が切られました。数秒後、再接続を試みます"));
        }
        break;
    default:
        break;
    }
}

// Writes to one connection only, where SendLine goes to every live connection; without a transport
// nothing is sent.
void SendTo(Table& table, int connection, const QString& text)
{
    if (table.Net.Transport)
        table.Net.Transport->SendToConnection(connection, EncodeCp932(text));
}

} // namespace

void UpkeepTick(Table& table)
{
    Session& net = table.Net;
    KeepClientLine(table);
    // The list comes or goes first: the window's new layout sends the status line before the
    // pings go out.
    table.Ui->ShowConnectionList(net.Role == RoleHost);
    DropSilentJoiners(table);
    for (int number = 1; number <= net.ConnCount; ++number) {
        if (net.PeerClosed(number) != 0)
            continue;
        // Each live connection is pinged and then checked. DropLostConnection ignores a connection
        // that is already closed, so a second drop of the same number does nothing.
        net.Transport->SendToConnection(number, kHostPing);
        if (!Sockets(table).ConnectionAlive(number))
            DropLostConnection(table, number);
    }
    // Built after the drops, so the list shows only connections still live at the end of the tick.
    table.Ui->ConnectionListChanged(ConnectionListEntries(table));
}

void DropLostConnection(Table& table, int number)
{
    Session& net = table.Net;
    if (net.PeerClosed(number) != 0)
        return;
    // The name and the joining state are read before ConnectionClosed, so the announcement uses
    // them as they were before the close. Only a connection that had finished joining is
    // announced.
    const QString name = net.Conn(number).PeerName;
    const bool joined = !net.Conn(number).Joining;
    ConnectionClosed(table, number);
    if (joined)
        Announce(table, QStringLiteral("何らかの理由によりクライアント（") + name + QStringLiteral("）との接続を維持出来ません。接続を解除します"));
}

QStringList ConnectionListEntries(const Table& table)
{
    const Session& net = table.Net;
    QStringList entries;
    for (int number = 1; number <= net.ConnCount; ++number) {
        if (net.PeerClosed(number) != 0)
            continue;
        // FirstPlayer gets "*". SecondPlayer gets "+" only in relay mode, so a SecondPlayer
        // outside relay mode shows no mark.
        const QString mark = number == net.FirstPlayer                      ? QStringLiteral("*")
                             : net.RelayMode && number == net.SecondPlayer ? QStringLiteral("+")
                                                                            : QString();
        entries.append(mark + net.Conn(number).PeerName);
    }
    return entries;
}

int ListedConnection(const Table& table, int entry)
{
    const Session& net = table.Net;
    // Counts entry down over live connections only. Example: with 1 and 3 live and 2 closed, entry
    // 1 becomes 0 at number 1, number 2 is skipped without a count, and number 3 is returned. A
    // negative entry, or one past the list, gives -1.
    for (int number = 1; number <= net.ConnCount && entry >= 0; ++number)
        if (net.PeerClosed(number) == 0 && entry-- == 0)
            return number;
    return -1;
}

void SendFieldSnapshot(Table& table, int connection)
{
    // A spectator gets its own form of the field, chosen by the connection's Spectator flag.
    SendTo(table, connection, table.Net.Conn(connection).Spectator ? SpectatorSnapshot(table) : PlayerSnapshot(table));
}

void ResendField(Table& table, int connection, int ownSide) { SendTo(table, connection, ResentSnapshot(table, ownSide)); }

void CutConnection(Table& table, int entry)
{
    // The list's row is turned into a connection number; a row that is no longer a live connection
    // gives -1 and the command does nothing.
    const int connection = ListedConnection(table, entry);
    if (connection < 0)
        return;
    Announce(table, QStringLiteral("ホスト権限により（") + table.Net.Conn(connection).PeerName + QStringLiteral("）との接続を切断します"));
    ConnectionClosed(table, connection);
}

void ResendFieldTo(Table& table, int entry, int ownSide)
{
    const int connection = ListedConnection(table, entry);
    if (connection < 0)
        return;
    Announce(table, QStringLiteral("フィールドを再送します"));
    ResendField(table, connection, ownSide);
}

void SendPing(Table& table)
{
    WriteLogLine(table, QStringLiteral("Ｐｉｎｇを打ちます\r\n"), true);
    table.Net.PingStart = TickCount();
    table.Net.PingPending = true;
    SendLine(table.Net, QStringLiteral(">PING"));
}

void RingBell(Table& table) { SendLine(table.Net, QStringLiteral(">BEEP")); }

void AskForPeerTrash(Table& table) { SendLine(table.Net, QStringLiteral(">DUST")); }

QTimer* MakeUpkeepTimer(Table& table, QObject* owner)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(table.Net.UpkeepInterval);
    // The lambda holds the table by reference, so the table must outlive the timer. The interval
    // is read again after every tick because UpkeepInterval changes per session
    // (ConnectDialog::Connect sets it), and the new value applies from the next timeout.
    QObject::connect(timer, &QTimer::timeout, owner, [&table, timer] {
        UpkeepTick(table);
        timer->setInterval(table.Net.UpkeepInterval);
    });
    return timer;
}
