/*
 * Builds the card list's numbers from the filter in one pass over the numbers 0 to 4999,
 * ascending. A number is kept when it is a card, has the walk's type code, and passes both tests.
 * The search looks in the name halves, in the cost with the type line, or in the rules text, as
 * the filter's flags choose; one match is enough. The edition test passes when any checked box's
 * code character is among the card's edition codes. Under character-and-tag a second pass runs for
 * tags, so tags never mix in among characters.
 */
#include "CardFilter.h"

#include "app/CardRecord.h"

namespace {

// Inclusive: each walk checks 5000 numbers.
constexpr int kLastListedCard = 4999;

// An empty search text is found in every field that is not empty itself.
bool Finds(const QString& field, const QString& text) { return !field.isEmpty() && field.contains(text); }

bool SearchFinds(const CardRecord& card, const CardFilter& filter)
{
    // Fields are joined before searching, so text across the join is found: halves "ab" and "cd"
    // find "bc". With all three flags off no card passes.
    return (filter.InName && Finds(card.NameHalf1 + card.NameHalf2, filter.SearchText))
        || (filter.InCostAndType && Finds(card.Cost + card.TypeLine, filter.SearchText))
        || (filter.InRules && Finds(card.RulesText, filter.SearchText));
}

bool EditionFits(const CardRecord& card, const CardFilter& filter)
{
    // With every box unchecked no card passes, whatever the search finds.
    for (std::size_t box = 0; box < EditionBoxes.size(); ++box)
        if (filter.Editions[box] && card.EditionCodes.contains(EditionBoxes[box].Code))
            return true;
    return false;
}

// The type code a walk over the cards lists; 0 for any.
int WalkType(TypeOption option)
{
    switch (option) {
    case TypeOption::All: return TypeNone;
    case TypeOption::CharacterAndTag: return TypeCharacter;
    case TypeOption::Item: return TypeItem;
    case TypeOption::Event: return TypeEvent;
    case TypeOption::Battle: return TypeBattle;
    case TypeOption::Field: return TypeField;
    }
    // Reached only by a value outside the enum, which then lists every type.
    return TypeNone;
}

void AddPassing(const CardTable& cards, const CardFilter& filter, int typeCode, QList<int>& numbers)
{
    for (int cardNo = 0; cardNo <= kLastListedCard; ++cardNo) {
        const CardRecord& card = cards[cardNo];
        // TypeNone as the walk's code turns the type test off.
        if (card.IsCard() && (typeCode == TypeNone || card.TypeCode == typeCode) && CardPassesFilter(card, filter))
            numbers.append(cardNo);
    }
}

} // namespace

bool CardPassesFilter(const CardRecord& card, const CardFilter& filter)
{
    return SearchFinds(card, filter) && EditionFits(card, filter);
}

QList<int> FilteredCardNumbers(const CardTable& cards, const CardFilter& filter)
{
    QList<int> numbers;
    AddPassing(cards, filter, WalkType(filter.Type), numbers);
    // Tags follow the characters in a walk of their own.
    if (filter.Type == TypeOption::CharacterAndTag)
        AddPassing(cards, filter, TypeTag, numbers);
    return numbers;
}
