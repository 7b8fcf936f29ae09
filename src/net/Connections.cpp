#include "Connections.h"

#include "Dispatcher.h"
#include "NetTransport.h"
#include "Upkeep.h"
#include "app/AppVersion.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "FieldSnapshot.h"
#include "field/FieldTable.h"
#include "log/GameLog.h"
#include "log/GameTexts.h"
#include "log/Sending.h"
#include "log/WireForms.h"
#include "base/TickCount.h"
#include "base/CodePage932.h"

#include <QDateTime>
#include <QDir>

#include <QCoreApplication>
#include <QTcpSocket>

namespace {

const QByteArray kNoBattle = QByteArray(NoBattleHead) + "\r\n";

// Marked lines as they came: the "2" before each line taken off.
QByteArray WithoutMarks(QByteArrayView marked)
{
    QByteArray plain;
    plain.reserve(marked.size());
    for (qsizetype start = 0; start < marked.size();) {
        const qsizetype end = marked.indexOf('\n', start);
        const qsizetype next = end < 0 ? marked.size() : end + 1;
        plain.append(marked.sliced(start + 1, next - start - 1));
        start = next;
    }
    return plain;
}

// Every live connection of the session goes through its close handling; one closed before has
// had it already.
void CloseConnections(Table& table)
{
    for (int number = 1; number <= table.Net.ConnCount; ++number)
        if (table.Net.PeerClosed(number) == 0)
            ConnectionClosed(table, number);
}

// A spectator is told to watch, then gets the players' counts and the session's log so far.
void TakeOnSpectator(Table& table, int number)
{
    table.Net.Transport->SendToConnection(number, ToldToWatch(table));
}

} // namespace

QByteArray ToldToWatch(const Table& table)
{
    return kNoBattle + EncodeCp932(PlayersStatusLines(table)) + table.Net.History.Framed();
}

QByteArray SpectatorWelcome(const Table& table) { return EncodeCp932(SpectatorSnapshot(table)) + ToldToWatch(table); }

namespace {

// A number for a new connection: the next one while there are, then one whose connection has
// closed (and whose lines are no longer being read); -1 when all are live.
int FreeConnectionNumber(const Session& net)
{
    for (int number = net.ConnCount + 1; number <= LastConnection; ++number)
        if (!net.Conn(number).DispatchBusy)
            return number;
    for (int number = 1; number <= net.ConnCount; ++number)
        if (net.PeerClosed(number) != 0 && !net.Conn(number).DispatchBusy)
            return number;
    return -1;
}

void Refuse(Table& table, QTcpSocket* socket)
{
    socket->abort();
    socket->deleteLater();
    if (table.Net.Refusing)
        return;
    table.Net.Refusing = true;
    WriteLogLine(table, QStringLiteral("接続が%1を超えるため、新しい接続を断っています\r\n").arg(LastConnection), true);
}

RecordingView ViewOf(const Session& net)
{
    switch (net.Mode) {
    case ModeHost:
        return net.RelayMode ? RecordingView::Relay : RecordingView::Host;
    case ModeSpectator:
        return RecordingView::Spectator;
    default:
        return RecordingView::Player;
    }
}

// The session (or a relayed game) is recorded from its start; a host's recording begins with
// the field as a spectator joining then would find it.
void StartRecording(Table& table)
{
    Session& net = table.Net;
    if (!table.Options.RecordGames || table.ProgramFolder.isEmpty())
        return;
    const QString folder = table.ProgramFolder + QStringLiteral("/replay");
    if (!QDir().mkpath(folder)) {
        NoteFault(table, QStringLiteral("フォルダ（") + QDir::toNativeSeparators(folder) + QStringLiteral("）を作れないため、対戦を記録しません"));
        return;
    }
    const RecordingPlace place{folder, qint64(table.Options.ReplayLimitMB) << 20, table.Options.ReplayKeepDays};
    const RecordingHeader header{ProgramVersion(), table.Cards.CardTextVersion, ViewOf(net), table.View.Nickname};
    net.Recorder = std::make_unique<GameRecorder>(place, QDateTime::currentDateTime(), header,
                                                  [&table](const QString& text) { NoteFault(table, text); });
    if (net.Mode == ModeHost)
        net.Recorder->Add(EncodeCp932(SpectatorSnapshot(table)));
}

// The recording of the session (or of the relayed game) ends; one without a game leaves no file.
void EndRecording(Session& net)
{
    if (!net.Recorder)
        return;
    net.Recorder->Finish();
    net.Recorder.reset();
}

// The next pair of a relaying host starts on an empty field, with a log and a recording of its
// own; the spectators who stayed are told.
void StartNewPair(Table& table)
{
    Session& net = table.Net;
    net.AwaitingNewPair = false;
    FreeAllSlots(table.Field);
    table.PendingRepaint.Request(table);
    net.History.Start();
    StartRecording(table);
    SendLine(net, QString::fromLatin1(ClearFieldHead));
    Announce(table, QStringLiteral("新しい対戦を始めます"));
}

// A relaying host's game is over when both players have left, whether in order or by a line that
// broke (the connection alone cannot tell a player's 切断 from a line that failed).
void EndGameWhenBothLeft(Table& table, bool wasPlayer)
{
    Session& net = table.Net;
    if (!wasPlayer || !net.RelayMode || net.FirstPlayer != -1 || net.SecondPlayer != -1 || net.AwaitingNewPair)
        return;
    net.AwaitingNewPair = true;
    EndRecording(net);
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
    net.AwaitingNewPair = false;
    net.Refusing = false;
    if (mode == ModeHost)
        net.History.Start();
    else
        net.History.Stop();
    EndRecording(net);
    StartRecording(table);
    Announce(table, QStringLiteral("回線を接続します"));
    if (mode == ModeHost) {
        if (!sockets.Listen(port)) {
            EndRecording(net);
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
    Announce(table, JoinedText(table.View.Nickname, ProgramVersion(), table.Cards.CardTextVersion));
    SendLine(table.Net, QStringLiteral(">NAME,") + table.View.Nickname);
    UpkeepTick(table);
}

void AcceptConnection(Table& table, QTcpSocket* socket, bool spectatorPort)
{
    Session& net = table.Net;
    if (!spectatorPort)
        UpkeepTick(table);
    const int number = FreeConnectionNumber(net);
    if (number < 0) {
        Refuse(table, socket);
        return;
    }
    net.Refusing = false;
    net.ConnCount = std::max(net.ConnCount, number);
    Connection& connection = net.Conn(number);
    // A new line is a new stream, whatever the number held before.
    const std::uint32_t stream = connection.Stream + 1;
    connection = Connection{};
    connection.Stream = stream;
    connection.AcceptedAt = TickCount();
    Sockets(table).Adopt(number, socket);
    net.PeerClosed(number) = 0;
    net.Role = RoleHost;
    // A relaying host with both seats taken has only a spectator's place left; anyone else on the
    // game port sits down once it has sent its joining lines.
    connection.Spectator = spectatorPort || (net.RelayMode && net.FirstPlayer != -1 && net.SecondPlayer != -1);
    connection.Joining = !connection.Spectator;
    SendFieldSnapshot(table, number);
    if (connection.Spectator)
        TakeOnSpectator(table, number);
    if (!spectatorPort)
        UpkeepTick(table);
}

void TakeSeat(Table& table, int number)
{
    Session& net = table.Net;
    Connection& connection = net.Conn(number);
    if (!connection.Joining)
        return;
    connection.Joining = false;
    if (net.FirstPlayer == -1 || !net.RelayMode) {
        net.FirstPlayer = number;
        connection.PrefixMark = 1;
    } else if (net.SecondPlayer == -1) {
        net.SecondPlayer = number;
    } else {
        // The seats were taken while it joined: it watches, and sees the field as spectators do.
        connection.Spectator = true;
        SendFieldSnapshot(table, number);
        TakeOnSpectator(table, number);
        UpkeepTick(table);
        return;
    }
    if (net.AwaitingNewPair)
        StartNewPair(table);
    if (net.Recorder)
        net.Recorder->MarkPlayed();
    UpkeepTick(table);
}

void DropSilentJoiners(Table& table)
{
    Session& net = table.Net;
    const qint64 now = TickCount();
    // They held no seat and said nothing: closing them is all, the running tick lists the rest.
    for (int number = 1; number <= net.ConnCount; ++number) {
        const Connection& connection = net.Conn(number);
        if (net.PeerClosed(number) == 0 && connection.Joining && now - connection.AcceptedAt > net.JoinWaitMs) {
            net.PeerClosed(number) = -1;
            Sockets(table).CloseConnection(number);
        }
    }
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
    // A connection that never joined (a port probe) leaves without a word.
    if (number != HostConnection && !net.Conn(number).Joining)
        Announce(table, QStringLiteral("クライアント（") + net.Conn(number).PeerName + QStringLiteral("）が切断しました"));
    const bool player = number == net.FirstPlayer || number == net.SecondPlayer;
    if (number == net.FirstPlayer) {
        net.FirstPlayer = -1;
        EndDeckOrderWait(table);
    }
    if (number == net.SecondPlayer)
        net.SecondPlayer = -1;
    EndGameWhenBothLeft(table, player);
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
    // Room for what the sender's buffer holds, with the marks: a batch is made without moving.
    if (table.Net.Role == RoleHost) {
        const qsizetype waiting = table.Net.Conn(sender).RecvBuffer.size();
        lines_.reserve(waiting + waiting / 8 + 16);
    }
}

void RelayBatch::Add(QByteArrayView line)
{
    if (table_.Net.Conn(sender_).PrefixMark == 1) {
        marked_ = true;
        lines_.append('2');
    }
    lines_.append(line);
}

void RelayBatch::Flush()
{
    if (lines_.isEmpty())
        return;
    Session& net = table_.Net;
    // The form without the marks is made only when the sender's opponent is there to get it.
    QByteArray plain;
    for (int j = 1; j <= net.ConnCount; ++j) {
        if (j == sender_ || net.PeerClosed(j) != 0)
            continue;
        if (marked_ && j == net.SecondPlayer) {
            if (plain.isEmpty())
                plain = WithoutMarks(lines_);
            net.Transport->SendToConnection(j, plain);
            continue;
        }
        net.Transport->SendToConnection(j, lines_);
    }
    if (net.Recorder)
        net.Recorder->Add(lines_);
    if (net.Tap)
        net.Tap->PassOn(lines_);
    // Emptied, its room kept for the rest of the sender's lines.
    lines_.resize(0);
    marked_ = false;
}

void CloseSession(Table& table)
{
    Session& net = table.Net;
    NetTransport& sockets = Sockets(table);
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
    net.AwaitingNewPair = false;
    net.History.Stop();
    EndRecording(net);
    EndDeckOrderWait(table);
    SetWatching(table, false);
    UpkeepTick(table);
}

void SwitchRecording(Table& table)
{
    table.Options.RecordGames = !table.Options.RecordGames;
    if (!table.Options.RecordGames)
        EndRecording(table.Net);
    SaveOwnSettings(table);
}

void SetWatching(Table& table, bool watching)
{
    table.Watching = watching;
    table.Ui->WatchingChanged(watching);
}

void CloseSocketsAtExit(Table& table)
{
    EndRecording(table.Net);
    if (!table.Sockets)
        return;
    table.Sockets->CloseClient();
    table.Sockets->StopListening();
    CloseConnections(table);
    table.Net.ConnCount = 0;
}
