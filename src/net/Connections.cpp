#include "Connections.h"

#include "Dispatcher.h"
#include "NetTransport.h"
#include "Upkeep.h"
#include "app/AppVersion.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "log/GameLog.h"
#include "log/Sending.h"
#include "base/CodePage932.h"

#include <QDateTime>
#include <QDir>

#include <QCoreApplication>
#include <QTcpSocket>

namespace {

const QByteArray kNoBattle = QByteArrayLiteral(">NOBATTLE\r\n");

// Every live connection of the session goes through its close handling; one closed before has
// had it already.
void CloseConnections(Table& table)
{
    for (int number = 1; number <= table.Net.ConnCount; ++number)
        if (table.Net.PeerClosed(number) == 0)
            ConnectionClosed(table, number);
}

// A spectator is told to watch, then gets the session's log so far.
void TakeOnSpectator(Table& table, int number)
{
    Session& net = table.Net;
    net.Conn(number).Spectator = true;
    net.Transport->SendToConnection(number, kNoBattle);
    if (const QByteArray history = net.History.Framed(); !history.isEmpty())
        net.Transport->SendToConnection(number, history);
}

// A session is recorded from its start; a host's recording begins with the field as a spectator
// joining then would find it.
void StartRecording(Table& table, int mode)
{
    GameRecorder& recorder = table.Net.Recorder;
    recorder.Stop();
    if (!table.Options.RecordGames || table.ProgramFolder.isEmpty())
        return;
    const QString folder = table.ProgramFolder + QStringLiteral("/replay");
    if (!recorder.Start(folder, QDateTime::currentDateTime(), {ProgramVersion(), table.Cards.CardTextVersion})) {
        NoteFault(table, QStringLiteral("フォルダ（") + QDir::toNativeSeparators(folder) + QStringLiteral("）を作れないため、対戦を記録しません"));
        return;
    }
    if (mode == ModeHost)
        recorder.Add(EncodeCp932(FieldSnapshot(table)));
}

// A host that nobody joined keeps no recording of its empty session.
bool NobodyCame(const Session& net) { return net.Mode == ModeHost && net.ConnCount == 0; }

void EndRecording(Session& net, bool nobodyCame)
{
    if (nobodyCame)
        net.Recorder.Discard();
    else
        net.Recorder.Stop();
}

} // namespace

NetTransport& Sockets(Table& table)
{
    if (!table.Sockets) {
        table.Sockets = std::make_unique<NetTransport>(table);
        table.Net.Transport = table.Sockets.get();
    }
    return *table.Sockets;
}

bool OpenSession(Table& table, const QString& host, int port, int mode)
{
    Session& net = table.Net;
    NetTransport& sockets = Sockets(table);
    net.Role = RoleNone;
    net.Mode = SessionMode(mode);
    net.Host = host;
    net.Port = port;
    // A relaying host only watches; any other session plays (a spectator is told to watch by
    // its host).
    SetWatching(table, mode == ModeHost && net.RelayMode);
    if (mode == ModeHost)
        net.History.Start();
    else
        net.History.Stop();
    StartRecording(table, mode);
    Announce(table, QStringLiteral("回線を接続します"));
    if (mode == ModeHost) {
        if (!sockets.Listen(port)) {
            net.Recorder.Discard();
            net.History.Stop();
            net.RelayMode = false;
            SetWatching(table, false);
            table.Ui->ShowMessage(ListenFailedMessage.arg(port));
            return false;
        }
        return true;
    }
    net.Role = RoleConnecting;
    sockets.StopListening();
    sockets.ConnectToHost(host, mode == ModeSpectator ? port + 1 : port);
    return true;
}

void ClientConnected(Table& table)
{
    table.Net.Role = RoleClient;
    // Whether this connection only watches, its host says anew.
    table.Net.Spectating = false;
    Announce(table, QStringLiteral("***") + table.View.Nickname + QStringLiteral("がホストに接続しました（本体バージョン：")
                        + ProgramVersion() + QStringLiteral("／カードテキストバージョン：") + table.Cards.CardTextVersion
                        + QStringLiteral("）"));
    SendLine(table.Net, QStringLiteral(">NAME,") + table.View.Nickname);
    UpkeepTick(table);
}

void AcceptConnection(Table& table, QTcpSocket* socket, bool spectatorPort)
{
    Session& net = table.Net;
    if (!spectatorPort)
        UpkeepTick(table);
    // Connection numbers are never reused within a session; when they run out, no one more joins.
    if (net.ConnCount >= LastConnection) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const int number = ++net.ConnCount;
    Connection& connection = net.Conn(number);
    connection = Connection{};
    Sockets(table).Adopt(number, socket);
    net.PeerClosed(number) = 0;
    net.Role = RoleHost;
    SendFieldSnapshot(table, number);
    if (spectatorPort) {
        TakeOnSpectator(table, number);
        return;
    }
    if (net.FirstPlayer == -1 || !net.RelayMode) {
        net.FirstPlayer = number;
        connection.PrefixMark = 1;
    } else if (net.SecondPlayer == -1) {
        net.SecondPlayer = number;
    } else {
        TakeOnSpectator(table, number);
    }
    UpkeepTick(table);
}

void HostClosed(Table& table)
{
    Sockets(table).CloseClient();
    Announce(table, QStringLiteral("回線が切断されました"));
    EndDeckOrderWait(table);
    UpkeepTick(table);
}

void ConnectionClosed(Table& table, int number)
{
    Session& net = table.Net;
    net.PeerClosed(number) = -1;
    Sockets(table).CloseConnection(number);
    if (number != HostConnection)
        Announce(table, QStringLiteral("クライアント（") + net.Conn(number).PeerName + QStringLiteral("）が切断しました"));
    if (number == net.FirstPlayer) {
        net.FirstPlayer = -1;
        EndDeckOrderWait(table);
    }
    if (number == net.SecondPlayer)
        net.SecondPlayer = -1;
    UpkeepTick(table);
}

void DropOverlongPeer(Table& table, int number)
{
    if (number == HostConnection) {
        Sockets(table).CloseClient(true);
        table.Net.Role = RoleLost;
        WriteLogLine(table, QStringLiteral("ホストから終わらない行が届いたため、接続を切りました\r\n"), true);
        EndDeckOrderWait(table);
    } else if (table.Net.PeerClosed(number) == 0) {
        Sockets(table).CloseConnection(number, true);
        ConnectionClosed(table, number);
    }
}

void LineFailed(Table& table, int number)
{
    if (number == HostConnection || number == table.Net.FirstPlayer)
        EndDeckOrderWait(table);
}

void EndDeckOrderWait(Table& table)
{
    if (!table.AwaitingDeckOrder)
        return;
    table.AwaitingDeckOrder = false;
    WriteLogLine(table, QStringLiteral("相手との接続が切れたため、デッキの順番を待つのをやめました\r\n"), true);
    table.Ui->DeckOrderWaitEnded();
}

RelayBatch::RelayBatch(Table& table, int sender)
    : table_(table)
    , sender_(sender)
{
}

void RelayBatch::Add(QByteArrayView line)
{
    plain_.append(line);
    if (table_.Net.Conn(sender_).PrefixMark == 1)
        marked_.append('2').append(line);
}

void RelayBatch::Flush()
{
    if (plain_.isEmpty())
        return;
    Session& net = table_.Net;
    for (int j = 1; j <= net.ConnCount; ++j) {
        if (j == sender_ || net.PeerClosed(j) != 0)
            continue;
        net.Transport->SendToConnection(j, !marked_.isEmpty() && j != net.SecondPlayer ? marked_ : plain_);
    }
    // Spectators get the marked form.
    net.Recorder.Add(marked_.isEmpty() ? plain_ : marked_);
    plain_.clear();
    marked_.clear();
}

void CloseSession(Table& table)
{
    Session& net = table.Net;
    NetTransport& sockets = Sockets(table);
    const bool nobodyCame = NobodyCame(net);
    Announce(table, QStringLiteral("回線を切断します"));
    HostClosed(table);
    sockets.StopListening();
    CloseConnections(table);
    net.CloseAllPeers();
    net.RelayMode = false;
    net.Role = RoleNone;
    net.ConnCount = 0;
    net.FirstPlayer = -1;
    net.SecondPlayer = -1;
    net.History.Stop();
    EndRecording(net, nobodyCame);
    EndDeckOrderWait(table);
    SetWatching(table, false);
    UpkeepTick(table);
}

void SwitchRecording(Table& table)
{
    table.Options.RecordGames = !table.Options.RecordGames;
    if (!table.Options.RecordGames)
        table.Net.Recorder.Stop();
    SaveOwnSettings(table);
}

void SetWatching(Table& table, bool watching)
{
    table.Watching = watching;
    table.Ui->WatchingChanged(watching);
}

void CloseSocketsAtExit(Table& table)
{
    EndRecording(table.Net, NobodyCame(table.Net));
    if (!table.Sockets)
        return;
    table.Sockets->CloseClient();
    table.Sockets->StopListening();
    CloseConnections(table);
    table.Net.ConnCount = 0;
}
