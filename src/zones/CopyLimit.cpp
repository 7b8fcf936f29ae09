#include "CopyLimit.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The name before the first "（", or before the first "　" when that comes earlier.
QStringView BaseName(QStringView name)
{
    qsizetype end = name.indexOf(u'（');
    const qsizetype blank = name.indexOf(u'　');
    if (blank >= 0 && blank < end)
        end = blank;
    return name.left(end);
}

} // namespace

bool CopyLimitCheck(const QList<DeckRecord>& recordsRead, const CardTable& cards)
{
    int most = 0;
    // A later record of a number replaces the count of an earlier one.
    std::array<std::int64_t, CharacterCardsEnd> copies {};
    for (const DeckRecord& record : recordsRead) {
        most = std::max(most, record.Count);
        if (record.CardNo >= 0 && record.CardNo < CharacterCardsEnd)
            copies[std::size_t(record.CardNo)] = record.Count;
    }
    if (most > CopyLimit)
        return true;

    std::array<QString, CharacterCardsEnd> names;
    for (int n = 0; n < CharacterCardsEnd; ++n)
        names[std::size_t(n)] = cards[n].Name();
    for (std::size_t variant = 0; variant < names.size(); ++variant) {
        if (!names[variant].contains(u'（'))
            continue;
        const QStringView base = BaseName(names[variant]);
        for (std::size_t plain = 0; plain < names.size(); ++plain)
            if (names[plain] == base && copies[plain] + copies[variant] > CopyLimit)
                return true;
    }
    return false;
}
