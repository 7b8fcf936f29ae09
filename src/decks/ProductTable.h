#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <span>

// What each product of the sealed-deck editor contains: the cards every copy holds and the random
// slots a purchase draws from, all as serial numbers of the card database, and the price.
inline constexpr int ProductCount = 17;
inline constexpr int MaxFixedCards = 1025;
inline constexpr int MaxProductSlots = 6;
inline constexpr int MaxSlotCandidates = 513;

struct ProductSlot {
    std::int16_t CandidateCount = 0;
    // Never above CandidateCount.
    std::int16_t DrawCount = 0;
    // A value listed twice has twice the chance and may be drawn twice in one purchase.
    std::array<std::int16_t, MaxSlotCandidates> Candidates{};

    bool operator==(const ProductSlot&) const = default;
};

struct ProductRecord {
    std::int16_t FixedCount = 0;
    // One entry per copy.
    std::array<std::int16_t, MaxFixedCards> FixedCards{};
    std::int16_t SlotCount = 0;
    // Drawn in index order.
    std::array<ProductSlot, MaxProductSlots> Slots{};
    std::int16_t Price = 0;

    bool operator==(const ProductRecord&) const = default;
};

// Indexed by the product's place in the editor's product list.
using ProductTable = std::array<ProductRecord, ProductCount>;

enum class ProductKind { Starter, Booster, Book, PreconstructedDeck };

struct ProductInfo {
    const char16_t* Name;
    ProductKind Kind;
    std::int16_t Price;
};
extern const std::array<ProductInfo, ProductCount> Products;

// The card lists compiled into the program, from which the table is filled.
struct SlotSerials {
    int Draw = 0;
    std::span<const std::int16_t> Candidates;
};
struct ProductSerials {
    std::span<const std::int16_t> Fixed;
    int SlotCount = 0;
    std::array<SlotSerials, MaxProductSlots> Slots{};
};
extern const std::array<ProductSerials, ProductCount> ProductSerialLists;

// Fills the whole table; entries beyond the counts are 0.
void FillProductTable(ProductTable& table);

// The product list's entry: the name filled with full-width spaces to 13 characters (the 11th and
// 12th products: a tab and one full-width space instead), "￥" and the price in full-width digits.
QString ProductListEntry(int product);
