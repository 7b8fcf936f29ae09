/*
 * Writes and reads the twelve settings items in one fixed order. The writer turns each field into
 * an item (quoted nickname, numbers, True/False flags, the help-list count) and hands the list to
 * ItemLinesFile. The reader pairs the same order with one apply step per field and stops at the
 * first item that is missing or refused. An item's position is its only key, so both lists must
 * change together.
 */
#include "ViewSettings.h"

#include "base/DelimitedItems.h"
#include "base/Numbers.h"

#include <functional>

namespace {

// Written as "True" or "False". The reader takes only exactly "True" as true, so any other item
// sets the flag false.
QString Flag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

QByteArray ViewSettingsFile(const ViewSettings& s)
{
    return ItemLinesFile({
        QuotedItem(s.Nickname),
        FormatNumber(s.WindowWidth),
        FormatNumber(s.WindowHeight),
        FormatNumber(s.HandListWidth),
        FormatNumber(s.LogHeight),
        Flag(s.SmallCards),
        Flag(s.ScaleBackground),
        FormatNumber(s.WindowLeft),
        FormatNumber(s.WindowTop),
        Flag(s.WriteLog),
        Flag(s.Grid),
        QString::number(s.CardHelpListShown),
    });
}

void ReadViewSettings(const QString& text, ViewSettings& s)
{
    // Each step applies one item and says whether it could.
    using Apply = std::function<bool(const QString&)>;
    // An item that does not begin with a number is refused, which stops reading and leaves this
    // field and all later ones as they were. Otherwise the leading numeric value is taken:
    // "1200px" gives 1200.
    const auto number = [](double& target) {
        return Apply([&target](const QString& item) {
            if (!StartsWithNumber(item))
                return false;
            target = LeadingNumericValue(item);
            return true;
        });
    };
    // A flag step never refuses, so a flag item cannot stop the reading.
    const auto flag = [](bool& target) {
        return Apply([&target](const QString& item) {
            target = item == u"True";
            return true;
        });
    };
    const Apply steps[] = {
        [&s](const QString& item) { s.Nickname = item; return true; },
        number(s.WindowWidth),
        number(s.WindowHeight),
        number(s.HandListWidth),
        number(s.LogHeight),
        flag(s.SmallCards),
        flag(s.ScaleBackground),
        number(s.WindowLeft),
        number(s.WindowTop),
        flag(s.WriteLog),
        flag(s.Grid),
        [&s](const QString& item) {
            // The item is refused, and reading stops, unless it starts with a number and ToInt16
            // gives a value for it.
            const auto value = ToInt16(LeadingNumericValue(item));
            if (!StartsWithNumber(item) || !value)
                return false;
            s.CardHelpListShown = *value;
            return true;
        },
    };
    // Each step takes the next item in turn. When the reader runs out, the remaining fields keep
    // their values.
    ItemReader reader(text);
    for (const Apply& step : steps) {
        const auto item = reader.Next();
        if (!item || !step(*item))
            return;
    }
}
