#pragma once
// What the field tests share: a table with the tokens, the face-down placeholders and a few more
// cards, a way to lay cards on the field, and the wire's lines as bytes.
#include "base/CodePage932.h"
#include "field/FieldTable.h"
#include "support/QtPrinters.h"
#include "support/RecordingUi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>


// Cards added to the fixture's four: a tag with a spirit of two digits, a character with a
// fractional spirit, an event just below the battle numbers and a battle card.
inline constexpr int Guard = 300;   // 影の衛兵, tag, spirit 12
inline constexpr int Halfway = 14;  // 半端者, character, spirit 2.5
inline constexpr int Dawn = 799;    // 夜明け, event
inline constexpr int Hill = 800;    // 決戦の丘, battle
inline constexpr int DragonDown = FaceDownBase + Dragon;

struct Laid {
    int slot;
    int cardNo;
    int side; // -1 own selected, 0 own, 1 the other side's
    int fieldNo;
    int x = 100;
    int y = 100;
    QString comment = {};
    QString comment2 = {};
    int damage = 0;
    bool doubled = false;
};

struct FieldFixture : TableFixture {
    FieldFixture()
    {
        CardTable& cards = table.Cards.Cards;
        const auto define = [&cards](int no, CardType type, const QString& name, const QString& spirit) {
            cards[no].TypeCode = type;
            cards[no].NameHalf1 = name;
            cards[no].Spirit = spirit;
        };
        define(GhostCard, TypeCharacter, QStringLiteral("ゴースト"), QStringLiteral("1"));
        define(MonsterCard, TypeCharacter, QStringLiteral("モンスター"), QStringLiteral("6"));
        define(Guard, TypeTag, QStringLiteral("影の衛兵"), QStringLiteral("12"));
        define(Halfway, TypeCharacter, QStringLiteral("半端者"), QStringLiteral("2.5"));
        define(Dawn, TypeEvent, QStringLiteral("夜明け"), {});
        define(Hill, TypeBattle, QStringLiteral("決戦の丘"), {});
        // The placeholders of face-down cards, as the card database makes them.
        for (int no = FaceDownBase; no <= UnknownFaceDown; ++no) {
            cards[no].NameHalf1 = QStringLiteral("裏のカード");
            cards[no].BackColour = 0xFF0000;
        }
    }

    void Lay(const QList<Laid>& laid)
    {
        for (const Laid& l : laid) {
            FieldCard& card = table.Field[l.slot];
            card.InUse = true;
            card.CardNo = std::int16_t(l.cardNo);
            card.Side = std::int16_t(l.side);
            card.FieldNo = std::int16_t(l.fieldNo);
            card.X = l.x;
            card.Y = l.y;
            card.Comment = l.comment;
            card.Comment2 = l.comment2;
            card.Damage = std::int16_t(l.damage);
            card.SpiritDoubled = l.doubled;
        }
    }

    int InUseCount() const
    {
        int count = 0;
        for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
            count += table.Field[slot].InUse ? 1 : 0;
        return count;
    }

    // The wire's lines that concern the field and the game, without the log and status lines.
    QList<QByteArray> Sent() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& line : AllSent())
            if (line.startsWith('>') && !line.startsWith(">DATA,"))
                lines.append(line);
        return lines;
    }

    // Every line written to the host, each with its CR LF.
    QList<QByteArray> AllSent() const
    {
        QList<QByteArray> lines;
        qsizetype start = 0;
        while (start < wire.ToHost.size()) {
            const qsizetype end = wire.ToHost.indexOf("\r\n", start);
            const qsizetype next = end < 0 ? wire.ToHost.size() : end + 2;
            lines.append(wire.ToHost.mid(start, next - start));
            start = next;
        }
        return lines;
    }
};

// The lines as code page 932 bytes, each ended by CR LF.
inline QList<QByteArray> Wire(const QStringList& lines)
{
    QList<QByteArray> bytes;
    for (const QString& line : lines)
        bytes.append(Cp932(line + QStringLiteral("\r\n")));
    return bytes;
}
