#pragma once
#include <QString>
#include <QStringView>
#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_map>

// One card instance lying on the field.
struct FieldCard {
    std::int16_t CardNo = 0; // 5000 + n: own card n face down; 9999: the other side's face-down card
    std::int16_t Damage = 0;
    QString Comment;  // "消耗", "使用済", "病弱", "電波" or up to three typed characters
    QString Comment2; // "能力使用" or empty
    bool InUse = false;
    std::int32_t X = 0; // full-size field pixels
    std::int32_t Y = 0;
    std::int16_t Side = 0; // -1 own and selected, 0 own, 1 the other side's
    std::int16_t FieldNo = 0;
    bool SpiritDoubled = false;

    bool IsOwn() const { return Side <= 0; }
};

// Positions a peer sends are kept within this many pixels of the field's corner either way: far
// beyond any field, and far from where adding a card's size to one would overflow.
inline constexpr std::int32_t FieldPositionLimit = 1 << 20;

inline constexpr int ScratchSlot = -1;
inline constexpr int FirstSlot = 0;
inline constexpr int InsertSlot = 1024;
inline constexpr int FieldSlots = InsertSlot + 1;

// The field: slots 0..1024 in drawing order (higher slots lie on top), plus the scratch slot -1
// that a missed hit test lands on and nothing ever shows.
//
// Every line from a peer looks its card up by number, so the table keeps an index of the slots in
// use by number. A slot handed out for writing is filed again before the next lookup: a card
// reference may be written through until then, never across a lookup.
class FieldTable {
public:
    FieldTable() { Reset(); }

    FieldCard& operator[](int slot)
    {
        FieldCard& card = slots_.at(std::size_t(slot + 1));
        Touch(slot);
        return card;
    }
    const FieldCard& operator[](int slot) const { return slots_.at(std::size_t(slot + 1)); }

    // The start state: every slot free, slot i at 100 + 10 × i.
    void Reset();
    // Frees slot i and puts it back to its start state.
    void ResetSlot(int slot);

    // The lowest slot in use that holds the number and whose card fits, or -1.
    template <typename Fits>
    int FirstSlotOf(int fieldNo, Fits fits)
    {
        Refile();
        for (int slot = FirstFiled(fieldNo); slot >= 0; slot = next_[std::size_t(slot)])
            if (fits(slots_[std::size_t(slot + 1)]))
                return slot;
        return -1;
    }

private:
    // Past this many slots written since the last lookup, the whole index is made anew.
    static constexpr int kMostTouched = 64;
    static constexpr std::int32_t kUnfiled = -1 << 20;

    void Touch(int slot)
    {
        if (slot < FirstSlot || touchedAll_ || touched_.test(std::size_t(slot)))
            return;
        touched_.set(std::size_t(slot));
        if (touchedCount_ == kMostTouched)
            touchedAll_ = true;
        else
            touchedList_[std::size_t(touchedCount_++)] = std::int16_t(slot);
    }
    void Refile();
    void RefileSlot(int slot);
    void File(int slot, std::int32_t fieldNo);
    void Unfile(int slot);
    int FirstFiled(int fieldNo) const;
    void SetFirstFiled(std::int32_t fieldNo, int slot);

    std::array<FieldCard, FieldSlots + 1> slots_;
    // Each slot in use is filed under its number; the slots of one number are chained in slot
    // order. Numbers 0..1024 (all a field gives out) have their chain's first slot in an array,
    // any other a peer sends in a map.
    std::array<std::int32_t, FieldSlots> filedAs_{};
    std::array<std::int16_t, FieldSlots> next_{};
    std::array<std::int16_t, FieldSlots> previous_{};
    std::array<std::int16_t, FieldSlots> first_{};
    std::unordered_map<std::int32_t, std::int16_t> firstOfOthers_;
    // The slots handed out for writing since the last lookup.
    std::bitset<FieldSlots> touched_;
    std::array<std::int16_t, kMostTouched> touchedList_{};
    int touchedCount_ = 0;
    bool touchedAll_ = true;
};

// Closes the gaps, keeping the order; every own card ends deselected.
void CompactField(FieldTable& field);
// The lowest field number no own card on the field has (1024 when all are taken).
int LowestFreeCardNo(const FieldTable& field);
// The highest selected own card's slot, or -1.
int FindSelectedCard(const FieldTable& field);

// The card a peer's field line names. senderSide <= 0: the sender's own card, a card of the
// other side here; senderSide > 0: one of ours. A miss compacts the table and hands back slot
// 1024 carrying the number, for the line to write into.
int FindFieldSlot(FieldTable& field, int fieldNo, int senderSide);
// The same, but the slot's Side must equal side exactly.
int FindFieldSlotExact(FieldTable& field, int fieldNo, int side);
// The other side's card with the number.
int FindOtherSideSlot(FieldTable& field, int fieldNo);

// One attribute of a received field line ("TEXT,消耗\r", "X,150.5", …) applied to the slot;
// sideClass is the Side the card gets when it appears.
void ApplyFieldAttribute(FieldTable& field, int slot, int fieldNo, int sideClass, QStringView attribute);

// ">FDCLR": every slot free.
void FreeAllSlots(FieldTable& field);
// ">BATTLE": every "使用済" comment cleared, on both sides.
void ClearUsedComments(FieldTable& field);
// Moves the card in the slot to slot 1024, the slots above it moving down one.
void MoveToTop(FieldTable& field, int slot);
// ">SEL": the other side's card with the number drawn on top.
void BringOtherSideCardToTop(FieldTable& field, int fieldNo);
