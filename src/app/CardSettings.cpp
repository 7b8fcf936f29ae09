/*
 * Reads the card settings text line by line in file order and writes it into the card records and
 * the log colours. The first item of a line picks its target: "M" and "Y" set colour pairs, "P"
 * renames stat names, a type letter or "U" gives a group of numbers a look, and a number gives one
 * card a look. A look is a text colour, a back colour and display flags. A later line overrides an
 * earlier one for every card both reach.
 */
#include "CardSettings.h"

#include "base/CodePage932.h"
#include "base/DelimitedItems.h"
#include "base/Numbers.h"

#include <optional>

namespace {

// A "P" line replaces only stat names still equal to this, so a second "P" line finds none left to
// change.
const QString kStandardStatNames = QStringLiteral("力早賢根感");

struct Look {
    Colour text;
    Colour back;
    std::int16_t flags;
};

std::optional<Colour> ColourItem(const QString& item) { return ToInt32(LeadingNumericValue(item)); }

// Needs the kind item and three more. If either colour or the flags does not read as a number, the
// whole line is dropped.
std::optional<Look> LookItems(const QStringList& items)
{
    if (items.size() < 4)
        return std::nullopt;
    const auto text = ColourItem(items[1]);
    const auto back = ColourItem(items[2]);
    const auto flags = ToInt16(LeadingNumericValue(items[3]));
    if (!text || !back || !flags)
        return std::nullopt;
    return Look{*text, *back, *flags};
}

void SetLook(CardRecord& card, const Look& look)
{
    card.TextColour = look.text;
    card.BackColour = look.back;
    card.DisplayFlags = look.flags;
}

int TypeOfLetter(const QString& letter)
{
    static const QString letters = QStringLiteral("CTIEBF");
    // "I" sits at index 2 and gives 3 (TypeItem). A letter not in the list gives -1 + 1 = 0, which
    // ApplyLine reads as no type. The size check keeps a longer kind such as "CT" from matching at
    // index 0.
    return letter.size() == 1 ? int(letters.indexOf(letter)) + 1 : 0;
}

void ApplyColourPair(const QStringList& items, Colour& remark, Colour& action)
{
    if (items.size() < 3)
        return;
    const auto first = ColourItem(items[1]);
    const auto second = ColourItem(items[2]);
    if (!first || !second)
        return;
    remark = *first;
    action = *second;
}

void ApplyLine(const QStringList& items, CardTable& cards, LogColours& colours)
{
    const QString& kind = items[0];
    if (kind.isEmpty())
        return;
    if (kind == u"M")
        return ApplyColourPair(items, colours.OwnRemarkColour, colours.OwnActionColour);
    if (kind == u"Y")
        return ApplyColourPair(items, colours.PeerRemarkColour, colours.PeerActionColour);
    if (kind == u"P") {
        if (items.size() < 2)
            return;
        // Covers numbers -1 through 999, so stat names of higher numbers and of the Monster are
        // kept.
        for (int no = GhostCard; no <= 999; ++no)
            if (cards[no].StatNames == kStandardStatNames)
                cards[no].StatNames = items[1];
        return;
    }
    const auto look = LookItems(items);
    if (!look)
        return;
    if (const int type = TypeOfLetter(kind)) {
        // Covers the Ghost up to 4999 by the type code each card has when the line is read; the
        // Monster and the face-down numbers are left out.
        for (int no = GhostCard; no < FaceDownBase; ++no)
            if (cards[no].TypeCode == type)
                SetLook(cards[no], *look);
        return;
    }
    if (kind == u"U") {
        for (int no = FaceDownBase; no <= UnknownFaceDown; ++no)
            SetLook(cards[no], *look);
        return;
    }
    // Any other kind is read as one card number. A kind that gives no 16-bit number, or one
    // outside -2..9999, changes nothing.
    const auto cardNo = ToInt16(LeadingNumericValue(kind));
    if (cardNo && CardTable::Contains(*cardNo))
        SetLook(cards[*cardNo], *look);
}

} // namespace

QByteArray DefaultCardSettingsFile()
{
    // One line per type letter plus "U", all with flags 0, in CR LF lines encoded like the files
    // the program reads.
    return EncodeCp932(QStringLiteral("C,&h0,&H00FF00&,0\r\n"
                                      "T,&h0,&HFFC980&,0\r\n"
                                      "I,&h0,&H00FFFF&,0\r\n"
                                      "E,&h0,&H00C0FF&,0\r\n"
                                      "B,&h0,&H6060FF&,0\r\n"
                                      "F,&h0,&HDB97FF&,0\r\n"
                                      "U,&h0,&HFF0000&,0\r\n"));
}

void ApplyCardSettings(const QString& text, CardTable& cards, LogColours& colours)
{
    for (const QString& line : SplitLines(text)) {
        const QStringList items = AllItems(line);
        if (!items.isEmpty())
            ApplyLine(items, cards, colours);
    }
}
