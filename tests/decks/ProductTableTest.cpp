/*
 * FillProductTable's output is checked in four ways: its counts and prices against kShapes, the
 * lists its products share against the series rules, its serials against the demo card set, and
 * ProductListEntry against each price. Each test fills a fresh table on the heap through Filled.
 * Fixed and Candidates copy out only the used front of the fixed-size arrays, and Copies counts
 * how often each value occurs.
 */
#include "decks/ProductTable.h"

#include "app/CardDatabase.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One product's counts: the fixed cards, each slot as draws of candidates, the price, and the
// cards one purchase yields.
struct Shape {
    int fixed;
    // Each pair is one slot's draw count and candidate count, in slot order.
    std::vector<std::pair<int, int>> draws;
    int price;
    int perPurchase;
};

// Indexed by product number; fixed cards plus draws give the yield, as 45 + 4 + 8 + 3 = 60 for
// product 0 and 16 + 33 + 7 + 3 + 1 = 60 for product 11.
const Shape kShapes[ProductCount] = {
    {45, {{4, 45}, {8, 45}, {3, 47}}, 1500, 60},
    {0, {{8, 32}, {3, 45}, {1, 47}}, 400, 12},
    {1, {}, 1000, 1},
    {1, {}, 1500, 1},
    {45, {{4, 45}, {8, 45}, {3, 46}}, 1500, 60},
    {0, {{8, 41}, {3, 45}, {1, 46}}, 400, 12},
    {1, {}, 1000, 1},
    {1, {}, 1400, 1},
    {46, {{3, 46}, {8, 44}, {3, 45}}, 1500, 60},
    {0, {{8, 40}, {3, 44}, {1, 45}}, 400, 12},
    {1, {}, 1200, 1},
    {16, {{33, 74}, {7, 90}, {3, 98}, {1, 9}}, 1500, 60},
    {0, {{8, 74}, {3, 90}, {1, 98}}, 400, 12},
    {60, {}, 1500, 60},
    {60, {}, 1500, 60},
    {45, {{4, 45}, {8, 45}, {3, 45}}, 1500, 60},
    {0, {{8, 42}, {3, 45}, {1, 45}}, 400, 12},
};

std::unique_ptr<ProductTable> Filled()
{
    auto table = std::make_unique<ProductTable>();
    FillProductTable(*table);
    return table;
}

// The used entries are the first FixedCount; the rest are checked to be zero.
QList<int> Fixed(const ProductRecord& record) { return {record.FixedCards.begin(), record.FixedCards.begin() + record.FixedCount}; }

QList<int> Candidates(const ProductRecord& record, int slot)
{
    const ProductSlot& s = record.Slots[std::size_t(slot)];
    return {s.Candidates.begin(), s.Candidates.begin() + s.CandidateCount};
}

QMap<int, int> Copies(const QList<int>& values)
{
    QMap<int, int> copies;
    for (int v : values)
        ++copies[v];
    return copies;
}

} // namespace

TEST(ProductTable, EveryProductHasItsShapeAndNothingBeyondItsCounts)
{
    const auto table = Filled();
    for (int p = 0; p < ProductCount; ++p) {
        SCOPED_TRACE(p);
        const ProductRecord& record = (*table)[std::size_t(p)];
        const Shape& shape = kShapes[p];
        EXPECT_EQ(record.FixedCount, shape.fixed);
        ASSERT_EQ(record.SlotCount, int(shape.draws.size()));
        // The yield starts from the fixed cards and adds each used slot's draw count.
        int yield = record.FixedCount;
        for (int s = 0; s < MaxProductSlots; ++s) {
            const ProductSlot& slot = record.Slots[std::size_t(s)];
            if (s < record.SlotCount) {
                EXPECT_EQ(slot.DrawCount, shape.draws[std::size_t(s)].first);
                EXPECT_EQ(slot.CandidateCount, shape.draws[std::size_t(s)].second);
                yield += slot.DrawCount;
            }
            // Entries past a used slot's candidate count, and every entry of a slot past
            // SlotCount, must be zero.
            const auto beyond = slot.Candidates.begin() + (s < record.SlotCount ? slot.CandidateCount : 0);
            EXPECT_TRUE(std::all_of(beyond, slot.Candidates.end(), [](std::int16_t v) { return v == 0; })) << s;
        }
        EXPECT_TRUE(std::all_of(record.FixedCards.begin() + record.FixedCount, record.FixedCards.end(),
                                [](std::int16_t v) { return v == 0; }));
        EXPECT_EQ(record.Price, shape.price);
        EXPECT_EQ(yield, shape.perPurchase);
    }
}

TEST(ProductTable, SeriesShareTheirListsAsTheRulesSay)
{
    const auto table = Filled();
    const auto at = [&](int p) -> const ProductRecord& { return (*table)[std::size_t(p)]; };
    // Each pair is a starter and the booster of its series.
    for (const auto& [starter, booster] : {std::pair{0, 1}, {4, 5}, {8, 9}, {15, 16}}) {
        SCOPED_TRACE(starter);
        EXPECT_EQ(Fixed(at(starter)), Candidates(at(starter), 0)) << "the fixed commons are the common slot";
        const QList<int> commons = Candidates(at(starter), 0);
        EXPECT_EQ(QSet<int>(commons.begin(), commons.end()).size(), commons.size()) << "each common once";
        // A booster's commons all come from the starter's common list, though it need not hold
        // every one.
        for (int serial : Candidates(at(booster), 0))
            EXPECT_TRUE(commons.contains(serial)) << serial;
        EXPECT_EQ(Candidates(at(booster), 1), Candidates(at(starter), 1));
        EXPECT_EQ(Candidates(at(booster), 2), Candidates(at(starter), 2));
    }

    // The compilation: the booster draws from the starter's three lists; two rares listed twice.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Candidates(at(12), s), Candidates(at(11), s)) << s;
    // Product 11's rare slot has 98 entries; exactly two serials occur twice and every other once.
    const QMap<int, int> rares = Copies(Candidates(at(11), 2));
    EXPECT_EQ(std::count(rares.begin(), rares.end(), 2), 2);
    EXPECT_EQ(std::count(rares.begin(), rares.end(), 1), rares.size() - 2);
    EXPECT_FALSE(Fixed(at(11)).isEmpty());
    for (int serial : Fixed(at(11)))
        EXPECT_FALSE(Candidates(at(11), 0).contains(serial)) << "the starter's own cards are its own";

    // Products 13 and 14 each have 60 fixed cards spread over 35 to 38 distinct serials, none more
    // than four times.
    for (int deck : {13, 14}) {
        const QMap<int, int> copies = Copies(Fixed(at(deck)));
        EXPECT_GE(copies.size(), 35);
        EXPECT_LE(copies.size(), 38);
        EXPECT_LE(*std::max_element(copies.begin(), copies.end()), 4);
    }

    // Each one-card product holds a single serial.
    const std::pair<int, int> books[] = {{2, 200}, {3, 201}, {6, 203}, {7, 202}, {10, 205}};
    for (const auto& [book, serial] : books)
        EXPECT_EQ(Fixed(at(book)), QList<int>{serial}) << book;
    // Serial 0 opens product 0's fixed list as a real entry, so a zero in the used part is not a
    // blank.
    EXPECT_EQ(Fixed(at(0)).mid(0, 3), (QList<int>{0, 1, 3}));
}

TEST(ProductTable, EverySerialNamesACardOfTheDemoSet)
{
    CardData cards;
    // Loads the demo set from the folder named by the build macro.
    LoadCardDatabase(cards, QStringLiteral(OVW32_DEMO_FOLDER));
    ASSERT_TRUE(cards.Cards[0].IsCard());
    QSet<int> serials;
    // Serials are collected from card numbers 0 through LastFileCard, skipping numbers with no
    // card.
    for (int cardNo = 0; cardNo <= LastFileCard; ++cardNo)
        if (cards.Cards[cardNo].IsCard())
            serials.insert(cards.Cards[cardNo].SerialNo);
    const auto table = Filled();
    for (int p = 0; p < ProductCount; ++p) {
        const ProductRecord& record = (*table)[std::size_t(p)];
        QList<int> all = Fixed(record);
        for (int s = 0; s < record.SlotCount; ++s)
            all += Candidates(record, s);
        for (int serial : all)
            EXPECT_TRUE(serials.contains(serial)) << "product " << p << ", serial " << serial;
    }
}

TEST(ProductTable, TheListEntriesShowNameAndPriceInFullWidth)
{
    EXPECT_EQ(ProductListEntry(0), QStringLiteral("ハルカゼ一弾（スターター）￥１５００"));
    // A short name is filled with seven ideographic spaces so the yen sign lands at index 13.
    EXPECT_EQ(ProductListEntry(2), QStringLiteral("ルールノート") + QString(7, QChar(0x3000)) + QStringLiteral("￥１０００"));
    EXPECT_EQ(ProductListEntry(11), QStringLiteral("ユラ（スターター）\t　￥１５００"));
    EXPECT_EQ(ProductListEntry(12), QStringLiteral("ユラ（ブースター）\t　￥４００"));
    const auto table = Filled();
    for (int p = 0; p < ProductCount; ++p) {
        const QString entry = ProductListEntry(p);
        QString digits = entry.mid(entry.indexOf(u'￥') + 1);
        for (QChar& c : digits)
            c = QChar(c.unicode() - u'０' + u'0');
        EXPECT_EQ(digits.toInt(), (*table)[std::size_t(p)].Price) << p;
        // Products 11 and 12 put a tab before the price, so only the others have the sign at a
        // fixed index.
        if (p != 11 && p != 12) {
            EXPECT_EQ(entry.indexOf(u'￥'), 13) << p;
        }
    }
}
