/*
 * Fills a CardData from the decoded text of card.txt and gives two lookups over the result: the
 * card number carrying a serial, and each type's default face colour. ParseCardDatabase takes the
 * first item as the version, then writes the built-in Ghost, Monster and face-down records, then
 * reads cards one at a time through a shared ItemReader until the text ends or a card is rejected.
 * A card is a number item, holding the number and optionally a type letter and serial, then for
 * lettered cards a name item and the items its type needs, then an editions item. The data is not
 * cleared first: records and menu entries already there stay.
 */
#include "CardDatabase.h"

#include "base/CodePage932.h"
#include "base/DelimitedItems.h"
#include "base/Numbers.h"

#include <QFile>
#include <initializer_list>
#include <limits>

namespace {

const QString kStandardStatNames = QStringLiteral("力早賢根感");
const QString kNoCost = QStringLiteral("　");
constexpr int kNameHalfLength = 5;

const QString kGhostRules = QStringLiteral(
    "[魔族]・召還時は待機状態でフィールドに出る\r\n"
    "・ダウンしても勝利条件には数えられない\r\n"
    "・消耗させてもコストは発生しない\r\n"
    "・アイテムカードを装備できない\r\n"
    "・味方キャラクターの５枚までの制限には数えない\r\n"
    "・霧島ノアがフィールドからいなくなっても、ゴースト自体はフィールドに残る");

// A character record with the standard stat names and the same back colour DefaultBackColour gives
// characters; only the built-in Ghost and Monster use it.
CardRecord Token(const QString& name, const QString& spirit, const QString& cost, const QString& stats)
{
    CardRecord token;
    token.TypeCode = TypeCharacter;
    token.BackColour = 0x00FF00;
    token.NameHalf1 = name;
    token.Spirit = spirit;
    token.Cost = cost;
    token.TypeLine = QStringLiteral("-");
    token.StatNames = kStandardStatNames;
    token.StatValues = stats;
    return token;
}

// Runs once the version item has been read, so it overwrites any Ghost or Monster record already
// in the data, before the file's cards are read.
void DefineBuiltInRecords(CardData& data)
{
    data.Cards[GhostCard] = Token(QStringLiteral("ゴースト"), QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("１１１１１"));
    data.Cards[GhostCard].RulesText = kGhostRules;
    data.Cards[MonsterCard] = Token(QStringLiteral("モンスター"), QStringLiteral("6"), QStringLiteral("０"), QStringLiteral("３３３３３"));
    // The face-down numbers lie beyond the file's: nothing else fills their records.
    const QString faceDown = QStringLiteral("裏のカード");
    // Only the back colour and first name half are set; every other field of these records keeps
    // what it held.
    for (int no = FaceDownBase; no <= UnknownFaceDown; ++no) {
        data.Cards[no].BackColour = 0xFF0000;
        data.Cards[no].NameHalf1 = faceDown;
    }
}

struct TypeLetter {
    QChar letter;
    CardType type;
};

// The tests run in this order; the first letter the number item contains decides the type.
constexpr TypeLetter kTypeLetters[] = {
    {u'C', TypeCharacter}, {u'T', TypeTag}, {u'I', TypeItem},
    {u'V', TypeEvent},     {u'B', TypeBattle}, {u'F', TypeField},
};

// Goes by table order, not by position in the text: "12TC5" contains both T and C, and C is tested
// first, so the card is a character. Null when none of the six letters occurs; ReadCard then reads
// only the editions item.
const TypeLetter* FindTypeLetter(const QString& numberItem)
{
    for (const TypeLetter& entry : kTypeLetters)
        if (numberItem.contains(entry.letter))
            return &entry;
    return nullptr;
}

using Field = QString CardRecord::*;

// Reads the items into the fields in order; false when the file ends first.
bool ReadFields(ItemReader& reader, CardRecord& card, std::initializer_list<Field> fields)
{
    for (Field field : fields) {
        auto item = reader.Next();
        if (!item)
            return false;
        card.*field = *item;
        // An empty cost on a card whose type code is at most TypeTag becomes the full-width blank,
        // the same text battle cards get.
        if (field == &CardRecord::Cost && card.TypeCode <= TypeTag && item->isEmpty())
            card.Cost = kNoCost;
    }
    return true;
}

// The item is "short/full", split at the first slash; without a slash both names are the whole
// item. The short name is split into halves of five characters: "ABCDEFGHIJKL" gives "ABCDE" and
// "FGHIJ", and the rest is dropped.
bool ReadName(ItemReader& reader, int cardNo, CardData& data)
{
    auto item = reader.Next();
    if (!item)
        return false;
    const qsizetype slash = item->indexOf(u'/');
    const QString shortName = slash < 0 ? *item : item->left(slash);
    CardRecord& card = data.Cards[cardNo];
    card.FullName = slash < 0 ? *item : item->mid(slash + 1);
    // Cards mostly come in number order: each entry goes in just before the last (the dummy's).
    QMap<int, QString>& menu = data.CardNameMenu;
    menu.insert(menu.isEmpty() ? menu.cend() : std::prev(menu.cend()), cardNo + 1, shortName);
    const bool oneHalf = shortName.size() <= kNameHalfLength;
    card.NameHalf1 = oneHalf ? shortName : shortName.left(kNameHalfLength);
    card.NameHalf2 = oneHalf ? QString() : shortName.mid(kNameHalfLength, kNameHalfLength);
    return true;
}

// A spirit is a 16-bit value (doubled on the field, which then still fits): one beyond it is kept
// at the end of the range it lies past.
QString SpiritWithin16Bits(const QString& spirit)
{
    // A value that fits keeps its text unchanged, trailing characters included; one that does not
    // is replaced by the text of 32767 when positive, otherwise -32768.
    const double value = LeadingNumericValue(spirit);
    if (ToInt16(value))
        return spirit;
    return QString::number(value > 0 ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int16_t>::min());
}

// Reads the items that follow the name, in the order each type lists them. Character and tag cards
// get fixed stat names and read none; battle cards have no cost item. False when the text ends
// partway.
bool ReadTypeItems(ItemReader& reader, CardRecord& card)
{
    switch (card.TypeCode) {
    case TypeCharacter:
    case TypeTag:
        card.StatNames = kStandardStatNames;
        if (!ReadFields(reader, card, {&CardRecord::Spirit, &CardRecord::Cost, &CardRecord::TypeLine,
                                       &CardRecord::StatValues, &CardRecord::RulesText}))
            return false;
        card.Spirit = SpiritWithin16Bits(card.Spirit);
        return true;
    case TypeItem:
    case TypeField:
        return ReadFields(reader, card, {&CardRecord::Cost, &CardRecord::TypeLine, &CardRecord::StatNames,
                                         &CardRecord::StatValues, &CardRecord::RulesText});
    case TypeEvent: {
        auto costAndType = reader.Next();
        if (!costAndType)
            return false;
        // Cost and type line share one item: "3X" gives cost "3" and type line "X"; an empty item
        // leaves both empty.
        card.Cost = costAndType->left(1);
        card.TypeLine = costAndType->mid(1);
        return ReadFields(reader, card, {&CardRecord::RulesText});
    }
    case TypeBattle:
        card.Cost = kNoCost;
        return ReadFields(reader, card, {&CardRecord::TypeLine, &CardRecord::StatNames,
                                         &CardRecord::StatValues, &CardRecord::RulesText});
    default:
        return true;
    }
}

// Empty items between cards are skipped; an empty optional only when the text is exhausted.
std::optional<QString> NextNonEmptyItem(ItemReader& reader)
{
    for (;;) {
        auto item = reader.Next();
        if (!item || !item->isEmpty())
            return item;
    }
}

// One card; false when loading has to end.
bool ReadCard(ItemReader& reader, CardData& data)
{
    // Any false return here ends the whole load, so the cards after a rejected one are never read.
    const auto numberItem = NextNonEmptyItem(reader);
    if (!numberItem)
        return false;
    const auto number = ToInt16(LeadingNumericValue(*numberItem));
    // A number that is not a 16-bit value, is negative, lies past the file's range or is already
    // in the name menu is rejected. Only lettered cards enter the menu, so only their repeats are
    // caught here.
    if (!number || *number < 0 || *number > LastFileCard || data.CardNameMenu.contains(*number + 1))
        return false;
    const int cardNo = *number;
    CardRecord& card = data.Cards[cardNo];
    if (const TypeLetter* letter = FindTypeLetter(*numberItem)) {
        // The serial is the text after the first occurrence of the letter: "12C34" gives 34, and
        // "12C" gives -1.
        const QString serial = numberItem->mid(numberItem->indexOf(letter->letter) + 1);
        const auto serialNo = serial.isEmpty() ? std::optional<std::int16_t>(-1) : ToInt16(LeadingNumericValue(serial));
        if (!serialNo)
            return false;
        card.SerialNo = *serialNo;
        card.TypeCode = letter->type;
        card.BackColour = DefaultBackColour(letter->type);
        if (!ReadName(reader, cardNo, data) || !ReadTypeItems(reader, card))
            return false;
    }
    // Read for every card, lettered or not, so the next card's number item starts right after it.
    auto editions = reader.Next();
    if (!editions)
        return false;
    card.EditionCodes = *editions;
    return true;
}

} // namespace

// Scans every file number in ascending order, so the lowest match wins; records past LastFileCard
// are never matched.
int CardNoOfSerial(const CardTable& cards, int serial)
{
    for (int cardNo = 0; cardNo <= LastFileCard; ++cardNo)
        if (cards[cardNo].IsCard() && cards[cardNo].SerialNo == serial)
            return cardNo;
    return serial;
}

Colour DefaultBackColour(int typeCode)
{
    // Unknown codes get the same value the face-down records are given.
    switch (typeCode) {
    case TypeCharacter: return 0x00FF00;
    case TypeTag: return 0xFFC980;
    case TypeItem: return 0x00FFFF;
    case TypeEvent: return 0x00C0FF;
    case TypeBattle: return 0x6060FF;
    case TypeField: return 0xDB97FF;
    default: return 0xFF0000;
    }
}

void ParseCardDatabase(const QString& text, CardData& data)
{
    ItemReader reader(text);
    const auto version = reader.Next();
    // Empty text yields no version item, and then nothing is changed, not even the built-in
    // records.
    if (!version)
        return;
    data.CardTextVersion = *version;
    DefineBuiltInRecords(data);
    // Stops at the end of the text or at the first card ReadCard rejects.
    while (!reader.AtEnd() && ReadCard(reader, data)) {
    }
}

void LoadCardDatabase(CardData& data, const QString& folder)
{
    QFile file(folder + QStringLiteral("/card.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    ParseCardDatabase(DecodeCp932(file.readAll()), data);
}
