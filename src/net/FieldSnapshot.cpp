#include "FieldSnapshot.h"

#include "app/Table.h"
#include "log/GameLog.h"
#include "log/WireForms.h"

#include <functional>

namespace {

// How one card goes out: with the relay prefix or not, and the value of its side place.
struct CardForm {
    bool Marked = false;
    bool Token = false;
};

QString StatusLineFive(const Table& table)
{
    const QString six = StatusLine(table);
    // The snapshot's status line ends after the field height.
    return six.left(six.lastIndexOf(u',')) + QStringLiteral("\r\n");
}

QString SnapshotText(const Table& table, const std::function<CardForm(const FieldCard&)>& form, const QString& statusLines = {})
{
    QString text = QString::fromLatin1(ClearFieldHead) + QStringLiteral("\r\n") + StatusLineFive(table) + statusLines;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        const FieldCard& card = table.Field[slot];
        if (!card.InUse)
            continue;
        const CardForm how = form(card);
        const auto line = [&](const QString& attribute, const QString& value) {
            if (how.Marked)
                text += QChar::fromLatin1(RelayPrefix);
            text += SideFieldLine(slot, card.FieldNo, how.Token ? -1 : 0, attribute, value) + QStringLiteral("\r\n");
        };
        line(QStringLiteral("VIEW"), QStringLiteral("-1"));
        line(QStringLiteral("NO"), QString::number(card.CardNo >= FaceDownBase ? UnknownFaceDown : card.CardNo));
        line(QStringLiteral("X"), QString::number(card.X));
        line(QStringLiteral("Y"), QString::number(card.Y));
        line(QStringLiteral("TEXT"), card.Comment);
        line(QStringLiteral("TEX2"), card.Comment2);
        line(QStringLiteral("DMG"), QString::number(card.Damage));
        line(QStringLiteral("X2"), card.SpiritDoubled ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    return text;
}

// A player's last status line as spectators got it.
QString RelayedStatus(const Session& net, int player, bool marked)
{
    if (player < 1 || net.PeerClosed(player) != 0 || net.Conn(player).LastStatus.isEmpty())
        return {};
    return (marked ? QString(QChar::fromLatin1(RelayPrefix)) : QString()) + net.Conn(player).LastStatus + QStringLiteral("\r\n");
}

} // namespace

QString PlayerSnapshot(const Table& table)
{
    const Session& net = table.Net;
    const bool inverted = net.RelayMode && net.SecondPlayer != -1;
    // A relaying host's seated player is the one a newcomer plays: its counts come at once.
    const QString opponent = net.RelayMode ? RelayedStatus(net, net.FirstPlayer, false) + RelayedStatus(net, net.SecondPlayer, false) : QString();
    return SnapshotText(table, [inverted](const FieldCard& card) { return CardForm{false, (card.Side > 0) != inverted}; }, opponent);
}

QString SpectatorSnapshot(const Table& table)
{
    // The marked player's cards: the connected player's at a host that plays, the first
    // player's (held as the host's own side) at a relaying host.
    const bool relay = table.Net.RelayMode;
    return SnapshotText(table, [relay](const FieldCard& card) { return CardForm{(card.Side > 0) != relay, false}; });
}

QString PlayersStatusLines(const Table& table)
{
    const Session& net = table.Net;
    return RelayedStatus(net, net.FirstPlayer, true) + (net.RelayMode ? RelayedStatus(net, net.SecondPlayer, false) : QString());
}

QString ResentSnapshot(const Table& table, int ownSide)
{
    return SnapshotText(table, [ownSide](const FieldCard& card) {
        return CardForm{false, ownSide == 1 ? card.Side <= 0 : card.Side > 0};
    });
}
