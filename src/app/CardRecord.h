#pragma once
#include "base/Colour.h"

#include <QString>
#include <cstdint>
#include <vector>

enum CardType : std::int16_t {
    TypeNone = 0,
    TypeCharacter = 1,
    TypeTag = 2,
    TypeItem = 3,
    TypeEvent = 4,
    TypeBattle = 5,
    TypeField = 6,
};

// Bits of DisplayFlags: the lines the field leaves off a card face.
enum DisplayFlag : std::int16_t {
    HideNames = 1,
    HideSpirit = 2,
    HideTypeLine = 4,
    HideStats = 8,
};

struct CardRecord {
    std::int16_t SerialNo = 0;
    Colour BackColour = 0;
    std::int16_t TypeCode = TypeNone;
    Colour TextColour = 0;
    std::int16_t DisplayFlags = 0;
    QString NameHalf1;
    QString NameHalf2;
    QString FullName;
    QString Spirit;
    QString TypeLine;
    QString StatNames;
    QString StatValues;
    QString Cost;
    QString RulesText;
    QString EditionCodes;

    // The name every log line and list prints.
    QString Name() const { return NameHalf1 + NameHalf2; }
    // A number holds a card exactly when its first name half is filled.
    bool IsCard() const { return !NameHalf1.isEmpty(); }
};

// Card numbers: -2 the Monster, -1 the Ghost, 0..4998 the cards of card.txt, 5000 + n the own
// card n lying face down, 9999 a face-down card whose identity is not known here.
constexpr int MonsterCard = -2;
constexpr int GhostCard = -1;
constexpr int LastFileCard = 4998;
constexpr int FaceDownBase = 5000;
constexpr int UnknownFaceDown = 9999;

class CardTable {
public:
    static constexpr int First = MonsterCard;
    static constexpr int Last = UnknownFaceDown;

    CardTable()
        : records_(Last - First + 1)
    {
    }

    static bool Contains(int cardNo) { return cardNo >= First && cardNo <= Last; }
    // A number that names no record (a peer's or a file's) reads as an empty record; what is
    // written to one is forgotten at the next such access.
    CardRecord& operator[](int cardNo)
    {
        if (!Contains(cardNo)) {
            outside_ = CardRecord{};
            return outside_;
        }
        return records_[std::size_t(cardNo - First)];
    }
    const CardRecord& operator[](int cardNo) const
    {
        static const CardRecord none;
        return Contains(cardNo) ? records_[std::size_t(cardNo - First)] : none;
    }

private:
    std::vector<CardRecord> records_;
    CardRecord outside_;
};
