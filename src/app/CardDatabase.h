#pragma once
#include "CardRecord.h"

#include <QMap>
#include <QString>

// What card.txt gives the table: the records, the version item and the card-name menu.
inline constexpr int CardNameMenuGhost = 0;
inline constexpr int CardNameMenuDummy = 5000;

struct CardData {
    CardTable Cards;
    QString CardTextVersion;
    // The card-name menu (menuCARA) by entry index: 0 the Ghost, card n at n + 1, 5000 the dummy.
    // The two ends are there whether or not a card file was read.
    QMap<int, QString> CardNameMenu{{CardNameMenuGhost, QStringLiteral("ゴースト")},
                                    {CardNameMenuDummy, QStringLiteral("ダミー")}};
};

// Fills the data from the text of card.txt (already decoded).
void ParseCardDatabase(const QString& text, CardData& data);

// Reads card.txt of the folder; a missing or unreadable file leaves the data untouched.
void LoadCardDatabase(CardData& data, const QString& folder);

// The lowest card number whose card carries the serial number; the serial itself when no card
// does (files of the old layout and the sealed products name cards by serial).
int CardNoOfSerial(const CardTable& cards, int serial);

// The colour a card face of each type gets before the settings file recolours it.
Colour DefaultBackColour(int typeCode);
