/*
 * Gives network tests a way to run programs in one process over loopback sockets and to play the
 * far end by hand. Waiting is done by running the Qt event loop in short slices until a condition
 * holds or a deadline passes, since socket reads and connects happen only while events run.
 * NetProgram sets up a table with fixed cards, seed and field, then opens a session as host or
 * client. WirePeer and WireHost stand in for other programs with raw sockets whose arriving bytes
 * pile up in Received. Settle uses a numbered announcement as a barrier, so that earlier traffic
 * from one program has reached the others.
 */
#include "NetHarness.h"

#include "base/CodePage932.h"
#include "net/Connections.h"
#include "log/GameLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <sys/socket.h>

namespace {

// Builds a card whose full name is the two halves joined, e.g. "はるかなる" + "草原の王国" gives
// "はるかなる草原の王国".
CardRecord Card(CardType type, const QString& half1, const QString& half2)
{
    CardRecord card;
    card.TypeCode = type;
    card.NameHalf1 = half1;
    card.NameHalf2 = half2;
    card.FullName = half1 + half2;
    return card;
}

} // namespace

// The condition is checked before any event runs, so one that already holds returns true at once,
// even with a bound of 0.
bool WaitUntil(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Nothing was pending: give the loopback a moment instead of spinning.
        QThread::usleep(200);
    }
    return true;
}

// Always takes the whole time, even when nothing happens, so a test can show that something did
// not arrive.
void RunEvents(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
}

// Starts from this process's environment, so every other variable passes through to the started
// program.
QProcessEnvironment HeadlessEnvironment(const QString& programFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("OVW32_HOME"), programFolder);
    return environment;
}

// The first server gets any free port from the system; the spectator port must be the next one up,
// and when that is taken a new pair is tried, up to 20 times. Both servers close as each attempt
// ends, so the caller can listen on the pair itself.
int FreePortPair()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTcpServer game;
        QTcpServer spectator;
        if (game.listen(QHostAddress::LocalHost, 0) && spectator.listen(QHostAddress::LocalHost, game.serverPort() + 1))
            return game.serverPort();
    }
    return 0;
}

// The fixed seed makes the table's random choices repeat from run to run; the cards are the ones
// tests refer to by number.
NetProgram::NetProgram(const QString& nickname)
{
    table.Ui = &ui;
    table.View.Nickname = nickname;
    table.View.WriteLog = false;
    table.ProgramFolder = Folder.Path();
    table.FieldSize = QSizeF(529, 405);
    table.Random.Seed(4747);
    table.Cards.CardTextVersion = QStringLiteral("テスト版");
    CardTable& cards = table.Cards.Cards;
    cards[Dragon] = Card(TypeCharacter, QStringLiteral("赤い竜"), {});
    cards[Sword] = Card(TypeItem, QStringLiteral("魔法の小剣"), {});
    cards[Kingdom] = Card(TypeField, QStringLiteral("はるかなる"), QStringLiteral("草原の王国"));
    cards[Flash] = Card(TypeEvent, QStringLiteral("閃光"), {});
    cards[GhostCard] = Card(TypeCharacter, QStringLiteral("ゴースト"), {});
    cards[MonsterCard] = Card(TypeCharacter, QStringLiteral("モンスター"), {});
}

// An empty address and port 0 open the host side; the port is then read back from the sockets, or
// 0 when opening failed.
int NetProgram::Host(bool relay)
{
    table.Net.RelayMode = relay;
    if (!OpenSession(table, QString(), 0, ModeHost))
        return 0;
    return Sockets(table).GamePort();
}

// The connection is made asynchronously, so success means the table's role has turned to client
// within the default wait.
bool NetProgram::Join(int port, SessionMode mode)
{
    if (!OpenSession(table, QStringLiteral("127.0.0.1"), port, mode))
        return false;
    return WaitUntil([this] { return table.Net.Role == RoleClient; });
}

// Log lines are compared whole, so `line` must carry its CR LF.
bool NetProgram::WaitLogged(const QString& line, int times, int ms)
{
    return WaitUntil([&] { return CountLogged(line) >= times; }, ms);
}

// Searches slots FirstSlot through InsertSlot inclusive and returns the first in-use match; the
// pointer points into the table's field.
const FieldCard* NetProgram::FindCard(int cardNo) const
{
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (table.Field[slot].InUse && table.Field[slot].CardNo == cardNo)
            return &table.Field[slot];
    return nullptr;
}

int NetProgram::CardsInUse() const
{
    int count = 0;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        count += table.Field[slot].InUse ? 1 : 0;
    return count;
}

// The socket's signals are watched before any connect, so no arrival or connected signal is
// missed.
WirePeer::WirePeer()
    : owned_(std::make_unique<QTcpSocket>())
    , socket_(owned_.get())
{
    Watch();
}

WirePeer::WirePeer(QTcpSocket* accepted)
    : owned_(accepted)
    , socket_(accepted)
{
    // Detaching it from the accepting server leaves owned_ as its only owner, so the server cannot
    // delete it as well.
    owned_->setParent(nullptr);
    EverConnected = true;
    Watch();
    // Bytes that arrived before readyRead was watched would otherwise sit until the next
    // readyRead.
    Received += socket_->readAll();
}

void WirePeer::Watch()
{
    connect(socket_, &QTcpSocket::readyRead, this, [this] { Received += socket_->readAll(); });
    connect(socket_, &QTcpSocket::connected, this, [this] { EverConnected = true; });
}

bool WirePeer::Connect(int port, int ms)
{
    socket_->connectToHost(QHostAddress::LocalHost, quint16(port));
    return WaitUntil([this] { return Connected(); }, ms);
}

void WirePeer::Send(const QByteArray& bytes)
{
    // Pushes the bytes out now instead of waiting for the event loop to write them.
    socket_->write(bytes);
    socket_->flush();
}

bool WirePeer::WaitDisconnected(int ms)
{
    return WaitUntil([this] { return socket_->state() == QAbstractSocket::UnconnectedState; }, ms);
}

void WirePeer::Abort() { socket_->abort(); }

// Sends FIN while the read side stays open; the Qt socket's state does not change.
void WirePeer::CloseInOrder() { ::shutdown(int(socket_->socketDescriptor()), SHUT_WR); }

void WirePeer::Reset()
{
    // Linger on with a zero timeout makes the close drop unsent data and send RST.
    const linger hard{1, 0};
    setsockopt(int(socket_->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket_->abort();
}

QByteArray WirePeer::Traffic() const
{
    // Works on a copy, so Received keeps the ping lines.
    QByteArray traffic = Received;
    return traffic.replace(QByteArrayLiteral(">HostPing\r\n"), QByteArray());
}

bool WirePeer::WaitReceived(const QByteArray& part, int ms)
{
    // Matches anywhere in everything received, earlier bytes too; Clear first to wait for
    // something new.
    return WaitUntil([&] { return Received.contains(part); }, ms);
}

WireHost::WireHost()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Same pairing rule as FreePortPair, but the servers stay listening; on failure both close
        // before the next try.
        if (game_.listen(QHostAddress::LocalHost, 0) && spectator_.listen(QHostAddress::LocalHost, game_.serverPort() + 1))
            break;
        game_.close();
        spectator_.close();
    }
    const auto take = [this](QTcpServer& server) {
        // One signal can stand for several connections, so all pending ones are drained; game and
        // spectator peers share one list in accept order.
        while (QTcpSocket* socket = server.nextPendingConnection())
            peers_.push_back(std::make_unique<WirePeer>(socket));
    };
    QObject::connect(&game_, &QTcpServer::newConnection, [this, take] { take(game_); });
    QObject::connect(&spectator_, &QTcpServer::newConnection, [this, take] { take(spectator_); });
}

bool WireHost::WaitForPeers(int count, int ms)
{
    return WaitUntil([&] { return PeerCount() >= count; }, ms);
}

QByteArray Wire(const QString& text) { return EncodeCp932(text); }

// E.g. Said("太郎", "合図1") gives "太郎:合図1\r\n".
QString Said(const QString& nickname, const QString& text) { return nickname + u':' + text + QStringLiteral("\r\n"); }

bool Settle(NetProgram& from, std::initializer_list<NetProgram*> to)
{
    // The counter makes each marker unique in the process, so the line of an earlier Settle cannot
    // satisfy a later wait.
    static int serial = 0;
    const QString text = QStringLiteral("合図%1").arg(++serial);
    Announce(from.table, text);
    // Waits on each program in turn and stops at the first that misses its marker.
    for (NetProgram* program : to)
        if (!program->WaitLogged(Said(from.table.View.Nickname, text)))
            return false;
    return true;
}

