/*
 * Turns mouse actions on the field into game actions. Card positions are stored at full size; in
 * the small view Scale shrinks them to two thirds for hit tests and drags, and DropOnField
 * multiplies the drop point by 3/2 to get back. A drag records its source and index in table.Drag.
 * DropOnField then either moves a field card through MoveFieldCard or lays a card from the hand,
 * the trash, the deck or the temporary zone through PlaceFromZone, and repaints when that
 * succeeds. Each change sends its field lines and announces a log text.
 */
#include "FieldPointer.h"

#include "CardFaceTexts.h"
#include "FieldLines.h"
#include "FieldRenderer.h"
#include "base/Numbers.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "log/GameLog.h"
#include "log/Sending.h"
#include "zones/Drops.h"
#include "zones/PileOps.h"

#include <cmath>

namespace {

// The snap step in pixels when the grid is on.
constexpr int kGrid = 8;
// How far a card may lie past the field's edges: 16 past the left or top, while its corner must
// stay at least 16 inside the right and bottom.
constexpr int kEdge = 16;

double Scale(const Table& table) { return table.View.SmallCards ? 2.0 / 3.0 : 1.0; }

int Round(double value) { return int(std::nearbyint(value)); }

QString Name(const Table& table, int cardNo) { return CardName(table, cardNo); }

void ClearComment(Table& table, int slot)
{
    table.Field[slot].Comment.clear();
    SendSideLine(table, slot, QStringLiteral("TEXT"), QString());
    Announce(table, Bracketed(table, table.Field[slot].CardNo) + QStringLiteral("を待機状態にしました"));
}

void MarkComment(Table& table, int slot, const QString& comment, const QString& done)
{
    table.Field[slot].Comment = comment;
    SendSideLine(table, slot, QStringLiteral("TEXT"), comment);
    Announce(table, Bracketed(table, table.Field[slot].CardNo) + done);
}

bool MoveFieldCard(Table& table, double x, double y)
{
    FieldTable& field = table.Field;
    const int fieldNo = table.Drag.DragIndex;
    const int slot = FindFieldSlot(field, fieldNo, 1);
    const QSizeF size = table.FieldSize;
    // Positions are full-size while the small view draws at two thirds, so the bounds grow by 1.5.
    // For a field 640 wide, x may reach (640 - 16) * 1.5 = 936.
    const double limit = table.View.SmallCards ? 1.5 : 1.0;
    if (x < -kEdge || y < -kEdge || x > (size.width() - kEdge) * limit || y > (size.height() - kEdge) * limit)
        return false;
    field[slot].X = Round(x);
    field[slot].Y = Round(y);
    FieldCard moved = field[slot];
    // Own cards lose their selection (Side 0), and every slot after the moved one shifts down by
    // one. The moved card therefore ends in InsertSlot, the first slot FieldHitTest tries.
    for (int i = FirstSlot; i <= InsertSlot; ++i) {
        if (field[i].IsOwn())
            field[i].Side = 0;
        if (i > slot)
            field[i - 1] = field[i];
    }
    moved.Side = -1;
    field[InsertSlot] = moved;
    ShowCardHelp(table, moved.CardNo);
    // The lines name the slot the card held before the move, together with its field number, and a
    // >SEL line follows with the same pair.
    SendLine(table.Net, PlainFieldLine(slot, fieldNo, QStringLiteral("X"), FormatNumber(x)));
    SendLine(table.Net, PlainFieldLine(slot, fieldNo, QStringLiteral("Y"), FormatNumber(y)));
    SendLine(table.Net, QStringLiteral(">SEL,%1(%2)").arg(slot).arg(fieldNo));
    return true;
}

QString PlacedLine(const Table& table, int source, bool faceDown, const QString& name)
{
    // Face-up wordings choose "最後から" by last_flag, while face-down wordings choose it by whether
    // DragIndex is non-zero.
    const bool last = table.Drag.last_flag;
    const bool notTop = table.Drag.DragIndex != 0;
    const QString placed = u'[' + name + QStringLiteral("]を場に出しました");
    switch (source) {
    case DragFromHand:
        return faceDown ? QStringLiteral("手札からカードを裏のまま場に出しました") : QStringLiteral("手札から") + placed;
    case DragFromTrash:
        return QStringLiteral("ごみ箱から") + placed;
    case DragFromDeck:
        if (faceDown)
            return notTop ? QStringLiteral("デッキの最後からカードを裏のまま場に出しました")
                          : QStringLiteral("デッキからカードを裏のまま場に出しました");
        return (last ? QStringLiteral("デッキの最後から") : QStringLiteral("デッキから")) + placed;
    default:
        if (faceDown)
            return notTop ? QStringLiteral("テンポラリの最後からカードを裏のまま場に出しました")
                          : QStringLiteral("テンポラリからカードを裏のまま場に出しました");
        return (last ? QStringLiteral("テンポラリの最後から") : QStringLiteral("テンポラリから")) + placed;
    }
}

void RemoveFromSource(Table& table, int source, int index)
{
    switch (source) {
    case DragFromHand: RemoveFromHand(table, index); break;
    case DragFromTrash: RemoveFromTrash(table, index); break;
    case DragFromDeck: RemoveFromDeck(table, index); break;
    default: RemoveFromTemp(table, index); break;
    }
}

bool PlaceFromZone(Table& table, double x, double y, bool ctrl, bool shift)
{
    const int source = table.Drag.DragSource;
    const Pile* pile = SourcePile(table, source);
    const int index = table.Drag.DragIndex;
    // A source with no pile, or an index outside the pile, places nothing.
    if (!pile || index < 0 || index >= PileCount(*pile))
        return false;
    const std::int16_t entry = (*pile)[std::size_t(index)];
    // A token in a pile (the Monster can be sent there) is never laid face down: its number
    // + 5000 would name another card.
    const bool faceDown = ctrl && source != DragFromTrash && entry >= 0;
    // A face-down card enters as its number plus FaceDownBase. The peers get UnknownFaceDown
    // instead.
    FieldCard* placed = PlaceNewOwnCard(table, faceDown ? entry + FaceDownBase : entry, true);
    if (!placed)
        return false;
    FieldCard& card = *placed;
    const int fieldNo = card.FieldNo;
    card.X = Round(x);
    card.Y = Round(y);

    const auto send = [&table, fieldNo](const char* attribute, const QString& value) {
        SendLine(table.Net, PlainFieldLine(InsertSlot, fieldNo, QString::fromLatin1(attribute), value));
    };
    send("VIEW", QStringLiteral("-1"));
    send("NO", QString::number(faceDown ? UnknownFaceDown : entry));
    send("X", FormatNumber(x));
    send("Y", FormatNumber(y));
    // From the hand, TEXT goes last because it waits on the exhausted check. Other sources send
    // both comments empty first.
    if (source == DragFromHand) {
        send("DMG", QStringLiteral("0"));
        send("TEX2", QString());
        send("X2", QStringLiteral("0"));
        send("CTL", QStringLiteral("0"));
        // Characters enter ready unless Shift is held; every other card from the hand exhausted.
        if (card.CardNo >= 300 || shift)
            card.Comment = QStringLiteral("消耗");
        send("TEXT", card.Comment);
    } else {
        send("TEXT", QString());
        send("TEX2", QString());
        send("DMG", QStringLiteral("0"));
        send("X2", QStringLiteral("0"));
        send("CTL", QStringLiteral("0"));
    }
    // The log names the card by entry, the face-up number, but the face-down wordings do not print
    // that name.
    const int placedCard = card.CardNo;
    RemoveFromSource(table, source, index);
    Announce(table, PlacedLine(table, source, faceDown, Name(table, entry)));
    ShowCardHelp(table, placedCard);
    return true;
}

} // namespace

bool FieldFull(const Table& table)
{
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (!table.Field[slot].InUse)
            return false;
    return true;
}

int FieldHitTest(const Table& table, QPointF point)
{
    const double scale = Scale(table);
    // Scans from InsertSlot down, so where cards overlap the highest slot wins. That is the slot
    // MoveFieldCard gives a moved card.
    for (int slot = InsertSlot; slot >= FirstSlot; --slot) {
        const FieldCard& card = table.Field[slot];
        if (!card.InUse)
            continue;
        const double x = card.X * scale;
        const double y = card.Y * scale;
        // The inequalities are strict, so a point exactly on a card's border misses it.
        if (x < point.x() && point.x() < x + CardWidth * scale && y < point.y() && point.y() < y + CardHeight * scale)
            return slot;
    }
    return ScratchSlot;
}

QString FieldToolTip(const Table& table, int slot)
{
    if (slot < FirstSlot || slot > InsertSlot)
        return {};
    const FieldCard& card = table.Field[slot];
    // A number that CardTable does not contain gives no tip.
    if (!CardTable::Contains(card.CardNo))
        return {};
    const CardRecord& record = table.Cards.Cards[card.CardNo];
    // Types after TypeTag show only the name. The others add spirit and any damage, as in
    // "名前：気力4(DMG2)".
    if (record.TypeCode > TypeTag)
        return record.Name();
    QString tip = record.Name() + QStringLiteral("：気力%1").arg(SpiritValue(record, card));
    if (card.Damage != 0)
        tip += QStringLiteral("(DMG%1)").arg(card.Damage);
    return tip;
}

void BeginFieldDrag(Table& table, int slot, QPointF point)
{
    const FieldCard& card = table.Field[slot];
    const double scale = Scale(table);
    // The offset from the card as drawn, brought back to full size.
    const QPointF drawn(Round(card.X * scale), Round(card.Y * scale));
    const QPointF offset = (point - drawn) / scale;
    table.Drag.DragSource = DragFromField;
    // DragIndex holds the field number, not the slot, because MoveFieldCard finds the slot from
    // the field number.
    table.Drag.DragIndex = card.FieldNo;
    table.GrabOffset = QPoint(Round(offset.x()), Round(offset.y()));
}

void SelectForMenu(Table& table, int slot)
{
    // Only a card with Side 0 becomes selected; any other Side value is kept.
    if (table.Field[slot].Side == 0)
        table.Field[slot].Side = -1;
}

void FieldDoubleClick(Table& table, QPointF point)
{
    // A watcher cannot change the field.
    if (table.Watching)
        return;
    const int slot = FieldHitTest(table, point);
    if (slot == ScratchSlot)
        return;
    FieldCard& card = table.Field[slot];
    // Battle cards toggle "使用済" whoever owns them; own face-up cards toggle "消耗". A comment that
    // is already there is cleared, whatever it says.
    const bool battle = CardTable::Contains(card.CardNo) && table.Cards.Cards[card.CardNo].TypeCode == TypeBattle;
    if (battle) {
        if (!card.Comment.isEmpty())
            ClearComment(table, slot);
        else
            MarkComment(table, slot, QStringLiteral("使用済"), QStringLiteral("を使用しました"));
    } else if (card.IsOwn() && card.CardNo < FaceDownBase) {
        if (!card.Comment.isEmpty())
            ClearComment(table, slot);
        else
            MarkComment(table, slot, QStringLiteral("消耗"), QStringLiteral("を消耗させました"));
    }
    // After the comment step, a face-down card turns face up. UnknownFaceDown carries no face-up
    // number, so such a card stays down.
    if (card.CardNo >= FaceDownBase && card.CardNo != UnknownFaceDown) {
        card.CardNo = std::int16_t(card.CardNo - FaceDownBase);
        card.Comment.clear();
        SendSideLine(table, slot, QStringLiteral("NO"), QString::number(card.CardNo));
        SendSideLine(table, slot, QStringLiteral("TEXT"), QString());
        Announce(table, QStringLiteral("カードを表にしました。") + Bracketed(table, card.CardNo) + QStringLiteral("です"));
    }
    RepaintField(table);
}

bool DropOnField(Table& table, QPointF point, bool ctrl, bool shift)
{
    double x = point.x();
    double y = point.y();
    // Converts the drop point to full-size coordinates, so a drop at 60 becomes 90.
    if (table.View.SmallCards) {
        x = x * 3 / 2;
        y = y * 3 / 2;
    }
    if (table.Watching)
        return false;
    const int source = table.Drag.DragSource;
    // Only a field move subtracts the grab offset, so the card keeps its place under the pointer.
    // A card from a zone lands with its corner at the point.
    if (source == DragFromField) {
        x -= table.GrabOffset.x();
        y -= table.GrabOffset.y();
    }
    if (table.View.Grid) {
        // trunc snaps toward zero: 93 becomes 88, and -5 becomes 0.
        x = std::trunc(x / kGrid) * kGrid;
        y = std::trunc(y / kGrid) * kGrid;
    }
    const bool done = source == DragFromField ? MoveFieldCard(table, x, y) : PlaceFromZone(table, x, y, ctrl, shift);
    if (done)
        RepaintField(table);
    return done;
}
