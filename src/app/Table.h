#pragma once
#include "CardDatabase.h"
#include "CardPictures.h"
#include "CardSettings.h"
#include "LinkedApps.h"
#include "RandomSource.h"
#include "ViewSettings.h"
#include "zones/Piles.h"

#include <QString>

// Everything the program shares for the whole run, one plain part per subsystem. main() makes
// one; tests make as many as they need.
struct Table {
    QString ProgramFolder;
    CardData Cards;
    ViewSettings View;
    LogColours Colours;
    // ura_card_read: face-down cards may be read in the card help.
    bool ura_card_read = true;
    QList<LinkedApp> LinkedApps;
    bool ReadmeExists = false;
    CardPictures Pictures;
    Piles Zones;
    std::int16_t VictoryPoints = 0;
    RandomSource Random;
    // The command line as given, read by the connect dialog.
    QString CommandLine;
};
