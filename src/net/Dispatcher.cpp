#include "Dispatcher.h"

#include "Connections.h"
#include "log/Protocol.h"
#include "log/Sending.h"
#include "Upkeep.h"
#include "base/CodePage932.h"
#include "base/Numbers.h"
#include "base/TickCount.h"
#include "app/Table.h"
#include "field/FieldLines.h"
#include "field/FieldPointer.h"
#include "field/FieldRenderer.h"
#include "log/GameLog.h"
#include "log/GameTexts.h"
#include "log/Session.h"
#include "zones/DeckCommands.h"
#include "zones/PileOps.h"


namespace {

using Action = void (*)(Table& table, int connection, QStringView line, QStringView payload);
using Condition = bool (*)(const Table& table);

// What acting on a line may do besides changing the table: send lines or change the session
// (Talks), and change what the field shows (Redraws).
enum Effect : unsigned { Quiet = 0, Talks = 1, Redraws = 2 };

struct Row {
    QStringView head;
    Condition condition;
    Action action;
    unsigned effects;
};

bool Always(const Table&) { return true; }
bool Playing(const Table& table) { return !table.Watching; }
bool PingAwaited(const Table& table) { return table.Net.PingPending; }

QStringView WithoutLineEnd(QStringView text)
{
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

void PeerLog(Table& table, int, QStringView line, QStringView) { WriteLogLine(table, line.mid(2).toString(), false); }
void RelayedLog(Table& table, int, QStringView line, QStringView) { WriteLogLine(table, line.mid(3).toString(), false); }
void ClearField(Table& table, int, QStringView, QStringView) { FreeAllSlots(table.Field); }

void Spectate(Table& table, int, QStringView, QStringView)
{
    table.Net.Spectating = true;
    Announce(table, WatchingText());
    SetWatching(table, true);
}

void Make(Table& table, int, QStringView, QStringView payload)
{
    TakeControl(table, WithoutLineEnd(payload));
    UpkeepTick(table);
}

void Name(Table& table, int connection, QStringView, QStringView payload)
{
    table.Net.Conn(connection).PeerName = WithoutLineEnd(payload).toString();
    UpkeepTick(table);
}

void Tick(Table& table, int, QStringView, QStringView) { UpkeepTick(table); }

void ReorderForPeer(Table& table, int, QStringView, QStringView payload)
{
    const auto cards = ParseCardList(payload);
    if (!cards)
        return;
    const QList<int> top = cards->mid(0, InsertSlot + 1);
    table.Net.PeerDeckTop = top;
    const QList<int> order = table.Ui->ReorderPeerDeck(top);
    SendLine(table.Net, CardListLine(QStringLiteral(">DCWR,"), order));
    Announce(table, QStringLiteral("カードを戻しました"));
}

void DeckOrder(Table& table, int, QStringView, QStringView payload)
{
    if (const auto cards = ParseCardList(payload))
        ApplyPeerDeckOrder(table, *cards);
}

void ShowTrash(Table& table, int, QStringView, QStringView)
{
    QStringList listing{QStringLiteral("相手のゴミ箱を見ます")};
    const Pile& trash = table.Zones.TrashPile;
    for (int i = 0; i < PileCount(trash); ++i)
        listing << u'>' + CardName(table, trash[std::size_t(i)]);
    listing << QStringLiteral("相手のゴミ箱は以上です");
    SendLogLines(table, listing);
}

void AnswerPing(Table& table, int, QStringView, QStringView) { SendLine(table.Net, QStringLiteral(">PINRET")); }
void Bell(Table& table, int, QStringView, QStringView) { table.Ui->Beep(); }

void PingReturned(Table& table, int, QStringView, QStringView)
{
    const double seconds = double(TickCount() - table.Net.PingStart) / 1000;
    WriteLogLine(table, QStringLiteral("Ｐｉｎｇが帰ってきました。所要時間は") + FormatNumber(seconds) + QStringLiteral("秒です\r\n"),
                 true);
    table.Net.PingPending = false;
}

void Compact(Table& table, int, QStringView, QStringView) { CompactField(table.Field); }
void Recovered(Table& table, int, QStringView, QStringView) { ClearUsedComments(table.Field); }

void Status(Table& table, int connection, QStringView line, QStringView payload)
{
    const auto read = ParseStatus(payload.mid(payload.startsWith(u',') ? 1 : 0));
    if (!read)
        return;
    // A host keeps each player's counts for the spectators who join later.
    if (table.Net.Mode == ModeHost && connection != HostConnection)
        table.Net.Conn(connection).LastStatus = WithoutLineEnd(line).toString();
    const StatusFields& status = *read;
    if (connection == table.Net.SecondPlayer) {
        table.Ui->ShowOwnCounts(CountsCaption(OwnCountsWhose, status));
        return;
    }
    table.Ui->ShowPeerCounts(CountsCaption(PeerCountsWhose, status));
    table.PeerFieldWidth = status.Width;
    table.PeerFieldHeight = status.Height;
}

void RelayedStatus(Table& table, int, QStringView, QStringView payload)
{
    if (const auto status = ParseStatus(payload.mid(payload.startsWith(u',') ? 1 : 0)))
        table.Ui->ShowOwnCounts(CountsCaption(OwnCountsWhose, *status));
}

void Select(Table& table, int, QStringView, QStringView payload)
{
    if (const auto fieldNo = ParseSelectLine(payload))
        MoveToTop(table.Field, FindOtherSideSlot(table.Field, *fieldNo));
}

void SelectSide(Table& table, QStringView payload, int side)
{
    if (const auto fieldNo = ParseSelectLine(payload))
        MoveToTop(table.Field, FindFieldSlotExact(table.Field, *fieldNo, side));
}

void SelectOne(Table& table, int, QStringView, QStringView payload) { SelectSide(table, payload, 1); }
void SelectTwo(Table& table, int, QStringView, QStringView payload) { SelectSide(table, payload, 0); }

void Field(Table& table, int connection, QStringView, QStringView payload)
{
    const auto read = ParseFieldLine(payload);
    if (!read)
        return;
    const FieldLineHead& head = *read;
    FieldTable& field = table.Field;
    int slot = 0;
    int sideClass = 1;
    if (connection == table.Net.FirstPlayer && table.Net.RelayMode) {
        // A relaying host keeps the first player's cards as its own side.
        slot = FindFieldSlot(field, head.FieldNo, 1);
        sideClass = 0;
    } else if (!head.Side) {
        slot = FindOtherSideSlot(field, head.FieldNo);
    } else {
        slot = FindFieldSlot(field, head.FieldNo, *head.Side);
        sideClass = *head.Side > 0 ? 0 : 1;
    }
    ApplyFieldAttribute(field, slot, head.FieldNo, sideClass, head.Attribute);
}

void FieldOne(Table& table, int, QStringView, QStringView payload)
{
    const auto read = ParseFieldLine(payload);
    if (!read)
        return;
    const FieldLineHead& head = *read;
    ApplyFieldAttribute(table.Field, FindFieldSlotExact(table.Field, head.FieldNo, 1), head.FieldNo, 1, head.Attribute);
}

void FieldTwo(Table& table, int, QStringView, QStringView payload)
{
    const auto read = ParseFieldLine(payload);
    if (!read)
        return;
    const FieldLineHead& head = *read;
    const int side = head.Side && *head.Side != -1 ? *head.Side : 0;
    ApplyFieldAttribute(table.Field, FindFieldSlotExact(table.Field, head.FieldNo, side), head.FieldNo, 0, head.Attribute);
}

// Tested in this order; the first row whose head starts the line acts.
const Row kRows[] = {
    {u" ", Always, PeerLog, Quiet},
    {u"2 ", Always, RelayedLog, Quiet},
    {u">FDCLR", Always, ClearField, Redraws},
    {u"2>FDCLR", Always, ClearField, Redraws},
    {u">NOBATTLE", Always, Spectate, Talks | Redraws},
    {u">MAKE,", Playing, Make, Talks | Redraws},
    {u">NAME,", Always, Name, Talks},
    {u">MYNO,", Always, Tick, Talks},
    {u">DECK,", Playing, ReorderForPeer, Talks},
    {u">DCWR,", Always, DeckOrder, Talks | Redraws},
    {u">DUST", Always, ShowTrash, Talks},
    {u">PING", Always, AnswerPing, Talks},
    {u">BEEP", Always, Bell, Quiet},
    {u">PINRET", PingAwaited, PingReturned, Quiet},
    {u">LASTF", Always, Compact, Redraws},
    {u"1>LASTF", Always, Compact, Redraws},
    {u"2>LASTF", Always, Compact, Redraws},
    {u">BATTLE", Always, Recovered, Redraws},
    {u">DATA", Always, Status, Redraws},
    {u"2>DATA", Always, RelayedStatus, Quiet},
    {u">SEL", Always, Select, Redraws},
    {u"1>SEL", Always, SelectOne, Redraws},
    {u"2>SEL", Always, SelectTwo, Redraws},
    {u">FLD", Always, Field, Redraws},
    {u"1>FLD", Always, FieldOne, Redraws},
    {u"2>FLD", Always, FieldTwo, Redraws},
};

const Row* RowOf(QStringView line)
{
    if (line.isEmpty())
        return nullptr;
    // The first two characters rule out most rows without comparing the rest.
    const QChar first = line.front();
    const QChar second = line.size() > 1 ? line[1] : QChar();
    for (const Row& row : kRows)
        if (row.head.front() == first && (row.head.size() == 1 || row.head[1] == second) && line.startsWith(row.head))
            return &row;
    return nullptr;
}

// Acts on the line when its row's condition holds; what it did, as effects.
unsigned Act(Table& table, int connection, QStringView line, const Row* row)
{
    if (!row || !row->condition(table))
        return Quiet;
    // Payloads keep the line's carriage return, which the readers of comments take off.
    const QStringView withoutLineFeed = line.endsWith(u'\n') ? line.chopped(1) : line;
    row->action(table, connection, line, withoutLineFeed.mid(row->head.size()));
    return row->effects;
}

// A host's game-port connection that has not joined yet takes its seat with the first line a
// client sends (its joining lines); anything else from it (a web client's request, noise) is
// dropped. False for a line that is dropped.
bool LetJoin(Table& table, int connection, QByteArrayView raw)
{
    if (table.Net.Mode != ModeHost || connection == HostConnection || !table.Net.Conn(connection).Joining)
        return true;
    if (!IsClientLine(raw))
        return false;
    TakeSeat(table, connection);
    return true;
}

// A host that plays has a game once anyone has joined it, a spectator too.
void NoteJoined(Table& table, int connection)
{
    Session& net = table.Net;
    if (net.Mode == ModeHost && connection != HostConnection && !net.RelayMode && net.Recorder)
        net.Recorder->MarkPlayed();
}

// One line: acted on when the host takes it, and passed on by a host. A line that talks (sends
// lines or changes the session) goes out after what came before it and after what it sends
// itself; quiet lines are gathered. `raw` must outlive only the quiet lines' handling.
unsigned TakeLine(Table& table, int connection, QByteArrayView raw, RelayBatch& relay)
{
    if (!LetJoin(table, connection, raw) || !HostAccepts(table, connection, raw))
        return Quiet;
    NoteJoined(table, connection);
    const QString line = DecodeCp932(raw);
    const Row* row = RowOf(line);
    if (!row || !(row->effects & Talks)) {
        const unsigned effects = Act(table, connection, line, row);
        if (table.Net.Role == RoleHost)
            relay.Add(raw);
        return effects;
    }
    relay.Flush();
    const QByteArray taken = raw.toByteArray();
    const unsigned effects = Act(table, connection, line, row);
    if (table.Net.Role == RoleHost) {
        relay.Add(taken);
        relay.Flush();
    }
    return effects;
}

// Takes every complete line from the front of the buffer. Lines are cut as bytes, so a
// character split between two arrivals is whole here. A line that talks may run events (a dialog,
// a new line to the host): the buffer may grow meanwhile, or start over, and then what it holds
// is a new stream that is not taken from.
unsigned TakeWholeLines(Table& table, int connection)
{
    Connection& source = table.Net.Conn(connection);
    const std::uint32_t stream = source.Stream;
    RelayBatch relay(table, connection);
    unsigned effects = Quiet;
    qsizetype taken = 0;
    for (qsizetype end = source.RecvBuffer.indexOf('\n'); end >= 0; end = source.RecvBuffer.indexOf('\n', taken)) {
        const QByteArrayView line(source.RecvBuffer.constData() + taken, end + 1 - taken);
        taken = end + 1;
        effects |= TakeLine(table, connection, line, relay);
        if (source.Stream != stream)
            break;
    }
    relay.Flush();
    if (source.Stream == stream)
        source.RecvBuffer.remove(0, taken);
    return effects;
}

} // namespace

bool HasRelayedForm(QByteArrayView line)
{
    // The heads are plain ASCII and short: the line's start is enough to find the row.
    const QString relayed = RelayPrefix + QString::fromLatin1(line.first(std::min<qsizetype>(line.size(), 10)));
    const Row* row = RowOf(relayed);
    return row && row->head.startsWith(QChar::fromLatin1(RelayPrefix));
}

bool HostAccepts(const Table& table, int connection, QByteArrayView line)
{
    const Session& net = table.Net;
    if (net.Mode != ModeHost || connection == HostConnection)
        return true;
    return HostAcceptsLine(line, net.Conn(connection).Spectator);
}

void DispatchLines(Table& table, int connection)
{
    Connection& source = table.Net.Conn(connection);
    if (source.DispatchBusy)
        return;
    source.DispatchBusy = true;
    const unsigned effects = TakeWholeLines(table, connection);
    source.DispatchBusy = false;
    // The relayed lines leave first; the field is drawn once a frame's time has passed.
    if (effects & Redraws)
        table.PendingRepaint.Request(table);
}

void TakeControl(Table& table, QStringView payload)
{
    const auto read = ParseControlTransfer(payload);
    if (!read)
        return;
    const ControlTransfer& transfer = *read;
    FieldCard* placed = PlaceNewOwnCard(table, transfer.CardNo, false);
    if (!placed)
        return;
    FieldCard& card = *placed;
    card.Comment = transfer.Comment;
    card.Comment2 = transfer.Comment2;
    card.X = transfer.X;
    card.Y = transfer.Y;
    card.Damage = std::int16_t(transfer.Damage);
    card.SpiritDoubled = transfer.Doubled != 0;
    const bool faceDown = transfer.CardNo > LastFileCard + 1;
    const auto send = [&table](const char* attribute, const QString& value) {
        SendPlainLine(table, InsertSlot, QString::fromLatin1(attribute), value);
    };
    send("VIEW", QStringLiteral("-1"));
    send("NO", QString::number(faceDown ? UnknownFaceDown : transfer.CardNo));
    send("X", QString::number(transfer.X));
    send("Y", QString::number(transfer.Y));
    send("DMG", QString::number(transfer.Damage));
    send("TEX2", transfer.Comment2);
    send("X2", QString::number(transfer.Doubled));
    send("TEXT", transfer.Comment);
    Announce(table, faceDown ? QStringLiteral("裏のカードのコントロール権を得ました")
                             : Bracketed(table, transfer.CardNo) + QStringLiteral("のコントロール権を得ました"));
}
