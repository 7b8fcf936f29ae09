#include "FieldLines.h"

#include "FieldPointer.h"
#include "FieldTable.h"
#include "app/Table.h"
#include "log/Sending.h"

QString SideFieldLine(int slot, const FieldCard& card, const QString& attribute, const QString& value)
{
    return QStringLiteral(">FLD,%1(%2/%3),").arg(slot).arg(card.FieldNo).arg(card.Side) + attribute + u',' + value;
}

QString PlainFieldLine(const QString& slot, int fieldNo, const QString& attribute, const QString& value)
{
    return QStringLiteral(">FLD,") + slot + QStringLiteral("(%1),").arg(fieldNo) + attribute + u',' + value;
}

QString PlainFieldLine(int slot, int fieldNo, const QString& attribute, const QString& value)
{
    return PlainFieldLine(QString::number(slot), fieldNo, attribute, value);
}

void SendSideLine(Table& table, int slot, const QString& attribute, const QString& value)
{
    SendLine(table.Net, SideFieldLine(slot, table.Field[slot], attribute, value));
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
    CompactFieldAndNotify(table);
    // The new card's number is looked up before its slot counts as taken.
    const auto fieldNo = std::int16_t(LowestFreeCardNo(table.Field));
    FieldCard& card = table.Field[InsertSlot];
    card = FieldCard{};
    card.InUse = true;
    card.FieldNo = fieldNo;
    card.CardNo = std::int16_t(cardNo);
    card.Side = -1;
    return &card;
}
