// Bytes from a peer, split where the input says, reach a player's line to its host or a host's
// connection; then the player does everything a player does with what arrived: each own card is
// dropped on the hand, the temporary pile, the deck and the trash, cards are drawn, shown and
// looked up, the field is commanded and drawn. A crash or a sanitizer report anywhere here is
// what one peer could do to a table.
//
// Input: byte 0 chooses the receiver (bit 0: a host's connection, else a player's line; bit 1:
// relay mode; bit 2: small cards; bit 3: the connection is a spectator's), byte 1 the length of
// the chunks the rest arrives in.
#include "FuzzSetup.h"

#include "decks/CardHelp.h"
#include "field/FieldCommands.h"
#include "field/FieldPointer.h"
#include "field/FieldRenderer.h"
#include "net/Dispatcher.h"
#include "log/Session.h"
#include "zones/DeckCommands.h"
#include "zones/Drops.h"
#include "zones/HandCommands.h"
#include "zones/PileOps.h"

namespace {

void Receive(Table& table, int connection, QByteArrayView bytes, int chunk)
{
    Connection& line = table.Net.Conn(connection);
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        line.RecvBuffer.append(bytes.sliced(at, std::min<qsizetype>(chunk, bytes.size() - at)));
        DispatchLines(table, connection);
    }
}

// The player acts on the first few cards only: what one card can do to the table, a few show;
// all of them would make every run slow.
constexpr int kCardsActedOn = 8;

void DropEveryOwnCard(Table& table)
{
    int acted = 0;
    for (int slot = FirstSlot; slot <= InsertSlot && acted < kCardsActedOn; ++slot) {
        const FieldCard card = table.Field[slot];
        if (!card.InUse || !card.IsOwn())
            continue;
        ++acted;
        for (void (*drop)(Table&) : {DropOnHand, DropOnTemp, DropOnTrash}) {
            table.Drag.DragSource = DragFromField;
            table.Drag.DragIndex = card.FieldNo;
            drop(table);
        }
        table.Drag.DragSource = DragFromField;
        table.Drag.DragIndex = card.FieldNo;
        DropOnDeck(table, false);
    }
}

void CommandEveryCard(Table& table)
{
    int acted = 0;
    for (int slot = FirstSlot; slot <= InsertSlot && acted < kCardsActedOn; ++slot) {
        if (!table.Field[slot].InUse)
            continue;
        ++acted;
        FieldToolTip(table, slot);
        ShowCardHelp(table, table.Field[slot].CardNo);
        SelectForMenu(table, slot);
        for (void (*command)(Table&) : {ExhaustCard, AddDamage, DoubleSpirit, TurnFaceDown})
            command(table);
        FieldDoubleClick(table, QPointF(table.Field[slot].X + 5, table.Field[slot].Y + 5));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    FuzzTable fuzz;
    Table& table = fuzz.table;
    Session& net = table.Net;
    const bool host = data[0] & 1;
    net.RelayMode = data[0] & 2;
    table.View.SmallCards = data[0] & 4;
    const int chunk = 1 + data[1];
    int connection = HostConnection;
    if (host) {
        net.Mode = ModeHost;
        net.Role = RoleHost;
        net.ConnCount = 2;
        for (int number : {1, 2})
            net.PeerClosed(number) = 0;
        net.FirstPlayer = 1;
        net.Conn(1).PrefixMark = 1;
        net.SecondPlayer = net.RelayMode ? 2 : -1;
        connection = (data[0] & 8) ? 2 : 1;
        net.Conn(2).Spectator = !net.RelayMode;
    } else {
        net.Mode = ModePlayer;
        net.Role = RoleClient;
    }
    for (int card : {12, 300, 433, 900})
        PileAppend(table.Zones.DeckPile, std::int16_t(card));
    Receive(table, connection, QByteArrayView(data + 2, qsizetype(size - 2)), chunk);

    DropEveryOwnCard(table);
    DrawCards(table, 3);
    ShowHand(table);
    for (int i = 0; i < PileCount(table.Zones.HandPile); ++i) {
        HandLine(table.Cards.Cards[table.Zones.HandPile[std::size_t(i)]]);
        StartListDrag(table, DragFromHand, i);
        DropOnField(table, QPointF(10 * i, 10 * i), i % 2, i % 3);
    }
    CommandEveryCard(table);
    DropEveryOwnCard(table);
    RepaintField(table);
    return 0;
}
