#pragma once
#include <QList>
#include <QString>
#include <array>

struct CardRecord;
class CardTable;

// The deck editor's type options, in the order of their buttons.
enum class TypeOption { All, CharacterAndTag, Item, Event, Battle, Field };

// The edition boxes in the order of their controls (Check1(3)..Check1(10)) and the character a
// card's edition codes carry for each.
struct EditionBox {
    QString Caption;
    QChar Code;
};
inline const std::array<EditionBox, 8> EditionBoxes{{{QStringLiteral("Ver1.00"), u'1'},
                                                     {QStringLiteral("Ver2.00"), u'2'},
                                                     {QStringLiteral("Ver3.00"), u'3'},
                                                     {QStringLiteral("Ver4.00"), u'4'},
                                                     {QStringLiteral("QZ"), u'0'},
                                                     {QStringLiteral("Ver5.00"), u'5'},
                                                     {QStringLiteral("KW"), u'B'},
                                                     {QStringLiteral("MRT"), u'F'}}};

// What the card list shows: as the editor starts, every card by its name.
struct CardFilter {
    TypeOption Type = TypeOption::All;
    std::array<bool, 8> Editions{true, true, true, true, true, true, true, true};
    QString SearchText;
    bool InName = true;
    bool InCostAndType = false;
    bool InRules = false;
};

// The search and the edition test of one card.
bool CardPassesFilter(const CardRecord& card, const CardFilter& filter);

// The card numbers the card list shows, in its order: 0..4999 ascending, under "キャラ＆タッグ"
// every character before every tag.
QList<int> FilteredCardNumbers(const CardTable& cards, const CardFilter& filter);
