/*
 * Fills the product table from the serial lists compiled into the program and builds each
 * product's line for the product list. FillProductTable resets every record, then copies each
 * count and list, cut down to what the record's fixed arrays can hold, so whatever lies past a
 * count is zero. ProductListEntry reads only the name and price in Products and lines the names up
 * with full-width spaces before the price.
 */
#include "ProductTable.h"

#include <algorithm>

namespace {

constexpr QChar kFullWidthSpace(0x3000);
constexpr int kEntryNameWidth = 13;

// Turns each ASCII digit into its full-width form by adding the distance from '0' to '０', so 1500
// becomes "１５００"; only the digits of a non-negative number map this way.
QString FullWidthDigits(int number)
{
    QString digits = QString::number(number);
    for (QChar& c : digits)
        c = QChar(c.unicode() - u'0' + u'０');
    return digits;
}

// Copies as many values as the array holds, at most N, and drops the rest of a longer list; the
// count returned fits int16 because no N here is above 1025.
template <std::size_t N> std::int16_t CopyInto(std::array<std::int16_t, N>& into, std::span<const std::int16_t> from)
{
    const std::size_t count = std::min(N, from.size());
    std::copy_n(from.begin(), count, into.begin());
    return std::int16_t(count);
}

} // namespace

const std::array<ProductInfo, ProductCount> Products = {{
    {u"ハルカゼ一弾（スターター）", ProductKind::Starter, 1500},
    {u"ハルカゼ一弾（ブースター）", ProductKind::Booster, 400},
    {u"ルールノート", ProductKind::Book, 1000},
    {u"はじめての手引き", ProductKind::Book, 1500},
    {u"ハルカゼ二弾（スターター）", ProductKind::Starter, 1500},
    {u"ハルカゼ二弾（ブースター）", ProductKind::Booster, 400},
    {u"カード名鑑・第一集", ProductKind::Book, 1000},
    {u"イラスト作品集", ProductKind::Book, 1400},
    {u"ハルカゼ三弾（スターター）", ProductKind::Starter, 1500},
    {u"ハルカゼ三弾（ブースター）", ProductKind::Booster, 400},
    {u"カード名鑑・第二集", ProductKind::Book, 1200},
    {u"ユラ（スターター）", ProductKind::Starter, 1500},
    {u"ユラ（ブースター）", ProductKind::Booster, 400},
    {u"構築済みセット・壱", ProductKind::PreconstructedDeck, 1500},
    {u"構築済みセット・弐", ProductKind::PreconstructedDeck, 1500},
    {u"ハルカゼ四弾（スターター）", ProductKind::Starter, 1500},
    {u"ハルカゼ四弾（ブースター）", ProductKind::Booster, 400},
}};

void FillProductTable(ProductTable& table)
{
    for (int p = 0; p < ProductCount; ++p) {
        const ProductSerials& lists = ProductSerialLists[std::size_t(p)];
        ProductRecord& record = table[std::size_t(p)];
        // Resetting the record first clears what an earlier fill left in the arrays, so a shorter
        // list leaves zeros behind it.
        record = ProductRecord{};
        record.FixedCount = CopyInto(record.FixedCards, lists.Fixed);
        // Keeps the slot count within 0..MaxProductSlots so the loop below never indexes past
        // Slots.
        record.SlotCount = std::int16_t(std::clamp(lists.SlotCount, 0, MaxProductSlots));
        for (int s = 0; s < record.SlotCount; ++s) {
            ProductSlot& slot = record.Slots[std::size_t(s)];
            const SlotSerials& from = lists.Slots[std::size_t(s)];
            slot.CandidateCount = CopyInto(slot.Candidates, from.Candidates);
            // Clamped to the candidates actually copied, which keeps DrawCount at or below
            // CandidateCount: asking for 8 draws from 5 candidates gives 5.
            slot.DrawCount = std::int16_t(std::clamp(from.Draw, 0, int(slot.CandidateCount)));
        }
        record.Price = Products[std::size_t(p)].Price;
    }
}

QString ProductListEntry(int product)
{
    const ProductInfo& info = Products[std::size_t(product)];
    const QString name = QString::fromUtf16(info.Name);
    // Products 11 and 12 get a tab and one full-width space in place of the padding.
    const bool tabbed = product == 11 || product == 12;
    // A 9-character name gets 4 full-width spaces to reach 13; a name of 13 or more gets none,
    // because the max stops the count going negative.
    const QString fill = tabbed ? QStringLiteral("\t") + kFullWidthSpace
                                : QString(std::max<qsizetype>(0, kEntryNameWidth - name.size()), kFullWidthSpace);
    return name + fill + QStringLiteral("￥") + FullWidthDigits(info.Price);
}
