/*
 * Helpers shared by the field commands. Two senders each put one attribute of a slot's card on the
 * wire, built from the slot and its field number; the side form also carries the card's Side.
 * PlaceNewOwnCard readies slot InsertSlot for a new own card, and CompactFieldAndNotify is a step
 * it takes first.
 */
#include "FieldLines.h"

#include "FieldPointer.h"
#include "FieldTable.h"
#include "app/Table.h"
#include "log/Sending.h"

void SendSideLine(Table& table, int slot, const QString& attribute, const QString& value)
{
    const FieldCard& card = table.Field[slot];
    SendLine(table.Net, SideFieldLine(slot, card.FieldNo, card.Side, attribute, value));
}

void SendPlainLine(Table& table, int slot, const QString& attribute, const QString& value)
{
    SendLine(table.Net, PlainFieldLine(slot, table.Field[slot].FieldNo, attribute, value));
}

void CompactFieldAndNotify(Table& table)
{
    CompactField(table.Field);
    SendLine(table.Net, QStringLiteral(">LASTF"));
}

FieldCard* PlaceNewOwnCard(Table& table, int cardNo, bool tellWhenFull)
{
    if (FieldFull(table)) {
        if (tellWhenFull)
            table.Ui->ShowMessage(FieldFullMessage);
        return nullptr;
    }
    // Compaction, and the >LASTF line to the peers, both happen before the free field number is
    // looked up.
    CompactFieldAndNotify(table);
    // The new card's number is looked up before its slot counts as taken.
    const auto fieldNo = std::int16_t(LowestFreeCardNo(table.Field));
    FieldCard& card = table.Field[InsertSlot];
    // The reset leaves nothing from the slot's previous card. Side -1 marks the new card as
    // selected.
    card = FieldCard{};
    card.InUse = true;
    card.FieldNo = fieldNo;
    card.CardNo = std::int16_t(cardNo);
    card.Side = -1;
    return &card;
}
