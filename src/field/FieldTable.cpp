/*
 * Holds the field's slots with an index by field number, and the operations that peers' field
 * lines and local actions perform on them. Each non-const access through operator[] marks its slot
 * as touched. Before every lookup, Refile brings the index up to date, either slot by slot or,
 * after more than 64 touches, by filing everything again. The index chains the slots of one number
 * in slot order through next_ and previous_, with each chain's head in first_ for numbers 0..1024
 * and in a map for others. A lookup that misses compacts the field and hands back slot 1024
 * carrying the number.
 */
#include "FieldTable.h"

#include "base/Numbers.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <utility>

namespace {

// Only the last character is chopped, and only when there is one.
constexpr int kTrailingCarriageReturn = 1;

// Compacting moves every gap to the top, so if any slot was free, slot 1024 is one of them; it is
// given the number so the line's attributes land on it.
template <typename SideFits>
int Lookup(FieldTable& field, int fieldNo, SideFits sideFits)
{
    const int slot = field.FirstSlotOf(fieldNo, sideFits);
    if (slot >= 0)
        return slot;
    CompactField(field);
    field[InsertSlot].FieldNo = std::int16_t(fieldNo);
    return InsertSlot;
}

// A value out of the type's range gives no value, and Store then leaves the field unchanged.
std::optional<std::int16_t> Int16Value(QStringView text) { return ToInt16(LeadingNumericValue(text)); }

std::optional<std::int32_t> Int32Value(QStringView text) { return ToInt32(LeadingNumericValue(text)); }

// Writes a number that fits; one that does not leaves the field as it was.
template <typename Field, typename Value>
void Store(Field& field, const std::optional<Value>& value)
{
    if (value)
        field = *value;
}

// A position that fits 32 bits is kept within the field's reach.
void StorePosition(std::int32_t& field, const std::optional<std::int32_t>& value)
{
    // Kept within ±1048576 pixels.
    if (value)
        field = std::clamp(*value, -FieldPositionLimit, FieldPositionLimit);
}

// A comment value arrives with the line's carriage return still on it.
QString CommentValue(QStringView value) { return value.chopped(std::min<qsizetype>(kTrailingCarriageReturn, value.size())).toString(); }

} // namespace

// Includes the scratch slot −1, which ends at (90, 90).
void FieldTable::Reset()
{
    for (int slot = ScratchSlot; slot <= InsertSlot; ++slot)
        ResetSlot(slot);
}

void FieldTable::ResetSlot(int slot)
{
    FieldCard& card = (*this)[slot];
    card = FieldCard{};
    // Example: slot 3 starts at (130, 130).
    card.X = card.Y = 100 + 10 * slot;
}

void FieldTable::Refile()
{
    // Filing from the top down means every slot already filed is higher, so File's walk stops at
    // once and each slot becomes its chain's head.
    if (touchedAll_) {
        first_.fill(-1);
        firstOfOthers_.clear();
        // Filed from the top down, each slot goes to the front of its number's chain.
        for (int slot = InsertSlot; slot >= FirstSlot; --slot) {
            // Cleared before filing so that later RefileSlot calls compare against the true state.
            filedAs_[std::size_t(slot)] = kUnfiled;
            const FieldCard& card = slots_[std::size_t(slot + 1)];
            if (card.InUse)
                File(slot, card.FieldNo);
        }
        touched_.reset();
        touchedCount_ = 0;
        touchedAll_ = false;
        return;
    }
    for (int i = 0; i < touchedCount_; ++i) {
        const int slot = touchedList_[std::size_t(i)];
        // Cleared so the slot can be touched and listed again.
        touched_.reset(std::size_t(slot));
        RefileSlot(slot);
    }
    touchedCount_ = 0;
}

// A free slot counts as unfiled, and a slot still filed under its number is left alone.
void FieldTable::RefileSlot(int slot)
{
    const FieldCard& card = slots_[std::size_t(slot + 1)];
    const std::int32_t fieldNo = card.InUse ? card.FieldNo : kUnfiled;
    if (fieldNo == filedAs_[std::size_t(slot)])
        return;
    Unfile(slot);
    if (fieldNo != kUnfiled)
        File(slot, fieldNo);
}

// Walks the number's chain to the first higher slot and links in before it, keeping slot order;
// the walk's cost grows with how many slots share the number.
void FieldTable::File(int slot, std::int32_t fieldNo)
{
    int before = -1;
    int after = FirstFiled(fieldNo);
    while (after >= 0 && after < slot) {
        before = after;
        after = next_[std::size_t(after)];
    }
    previous_[std::size_t(slot)] = std::int16_t(before);
    next_[std::size_t(slot)] = std::int16_t(after);
    if (after >= 0)
        previous_[std::size_t(after)] = std::int16_t(slot);
    if (before >= 0)
        next_[std::size_t(before)] = std::int16_t(slot);
    else
        SetFirstFiled(fieldNo, slot);
    filedAs_[std::size_t(slot)] = fieldNo;
}

// A head's successor, or −1, becomes the new head.
void FieldTable::Unfile(int slot)
{
    const std::int32_t fieldNo = filedAs_[std::size_t(slot)];
    if (fieldNo == kUnfiled)
        return;
    const int before = previous_[std::size_t(slot)];
    const int after = next_[std::size_t(slot)];
    if (before >= 0)
        next_[std::size_t(before)] = std::int16_t(after);
    else
        SetFirstFiled(fieldNo, after);
    if (after >= 0)
        previous_[std::size_t(after)] = std::int16_t(before);
    filedAs_[std::size_t(slot)] = kUnfiled;
}

int FieldTable::FirstFiled(int fieldNo) const
{
    if (fieldNo >= FirstSlot && fieldNo <= InsertSlot)
        return first_[std::size_t(fieldNo)];
    const auto found = firstOfOthers_.find(fieldNo);
    return found == firstOfOthers_.end() ? -1 : found->second;
}

// In the array −1 marks an empty chain; map entries are erased instead.
void FieldTable::SetFirstFiled(std::int32_t fieldNo, int slot)
{
    if (fieldNo >= FirstSlot && fieldNo <= InsertSlot)
        first_[std::size_t(fieldNo)] = std::int16_t(slot);
    else if (slot < 0)
        firstOfOthers_.erase(fieldNo);
    else
        firstOfOthers_[fieldNo] = std::int16_t(slot);
}

// free counts the gaps seen so far, and each card moves down by that many. Example: slots 0 and 2
// in use and 1 free: slot 2's card moves to 1, and slots from 1024 upward are freed.
void CompactField(FieldTable& field)
{
    int free = 0;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        if (!field[slot].InUse) {
            ++free;
            continue;
        }
        if (free > 0)
            field[slot - free] = field[slot];
        // Own cards, moved or not, lose their selection (−1 becomes 0); the other side's cards
        // keep Side 1.
        if (field[slot - free].Side <= 0)
            field[slot - free].Side = 0;
    }
    for (int slot = FieldSlots - free; slot <= InsertSlot; ++slot)
        field[slot].InUse = false;
}

// Only own cards with numbers 0..1024 count. Example: own cards numbered 0, 1 and 3 give 2.
int LowestFreeCardNo(const FieldTable& field)
{
    std::bitset<FieldSlots> taken;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        const FieldCard& card = field[slot];
        if (card.InUse && card.IsOwn() && card.FieldNo >= 0 && card.FieldNo < FieldSlots)
            taken.set(std::size_t(card.FieldNo));
    }
    for (int no = 0; no < FieldSlots; ++no)
        if (!taken.test(std::size_t(no)))
            return no;
    return InsertSlot;
}

// Searches from the top, so the highest selected card wins; a miss gives the scratch slot.
int FindSelectedCard(const FieldTable& field)
{
    for (int slot = InsertSlot; slot >= FirstSlot; --slot)
        if (field[slot].InUse && field[slot].Side == -1)
            return slot;
    return ScratchSlot;
}

int FindFieldSlot(FieldTable& field, int fieldNo, int senderSide)
{
    return Lookup(field, fieldNo, [senderSide](const FieldCard& card) {
        // The sender's own card is one of the other side here (Side > 0); otherwise it is one of
        // ours, selected or not (Side ≤ 0).
        return senderSide <= 0 ? card.Side > 0 : card.Side <= 0;
    });
}

int FindFieldSlotExact(FieldTable& field, int fieldNo, int side)
{
    // A selected own card (−1) does not match side 0.
    return Lookup(field, fieldNo, [side](const FieldCard& card) { return card.Side == side; });
}

int FindOtherSideSlot(FieldTable& field, int fieldNo)
{
    return Lookup(field, fieldNo, [](const FieldCard& card) { return card.Side > 0; });
}

void ApplyFieldAttribute(FieldTable& field, int slot, int fieldNo, int sideClass, QStringView attribute)
{
    FieldCard& card = field[slot];
    const qsizetype comma = attribute.indexOf(u',');
    // Without a comma the value is empty.
    const QStringView value = comma < 0 ? QStringView() : attribute.mid(comma + 1);
    // Names are told apart by their leading characters, longest first where one starts another.
    if (attribute.startsWith(u"VIEW")) {
        // Only "VIEW,-1" shows the card, with sideClass as its Side and its comments cleared; any
        // other value hides it.
        if (Int16Value(value) == std::optional<std::int16_t>(-1)) {
            card.InUse = true;
            card.Side = std::int16_t(sideClass);
            card.FieldNo = std::int16_t(fieldNo);
            card.Comment.clear();
            card.Comment2.clear();
        } else {
            card.InUse = false;
            card.Side = 0;
            card.FieldNo = -1;
        }
    } else if (attribute.startsWith(u"NO")) {
        Store(card.CardNo, Int16Value(value));
    } else if (attribute.startsWith(u"X2")) {
        // Any non-zero leading number sets the doubling.
        card.SpiritDoubled = LeadingNumericValue(value) != 0;
    } else if (attribute.startsWith(u"X")) {
        StorePosition(card.X, Int32Value(value));
    } else if (attribute.startsWith(u"Y")) {
        StorePosition(card.Y, Int32Value(value));
    } else if (attribute.startsWith(u"TEXT")) {
        card.Comment = CommentValue(value);
    } else if (attribute.startsWith(u"TEX2")) {
        card.Comment2 = CommentValue(value);
    } else if (attribute.startsWith(u"DMG")) {
        Store(card.Damage, Int16Value(value));
    }
}

// Only InUse is cleared; the other fields stay, and the touched slots are refiled at the next
// lookup.
void FreeAllSlots(FieldTable& field)
{
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        field[slot].InUse = false;
}

// Only an exact "使用済" is cleared, on both sides.
void ClearUsedComments(FieldTable& field)
{
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot)
        if (field[slot].Comment == u"使用済")
            field[slot].Comment.clear();
}

void MoveToTop(FieldTable& field, int slot)
{
    // The scratch slot and slots out of range are ignored.
    if (slot < FirstSlot || slot > InsertSlot)
        return;
    const FieldCard moved = field[slot];
    // Every slot above moves down one and is touched, so moving a low card makes the next lookup
    // refile the whole index.
    for (int i = slot + 1; i <= InsertSlot; ++i)
        field[i - 1] = field[i];
    field[InsertSlot] = moved;
}

// When no such card exists, the lookup's miss compacts the field and yields slot 1024, which
// MoveToTop leaves where it is.
void BringOtherSideCardToTop(FieldTable& field, int fieldNo) { MoveToTop(field, FindOtherSideSlot(field, fieldNo)); }
