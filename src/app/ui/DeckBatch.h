#pragma once
#include <QString>
#include <QStringList>

// Deck files handled from the command line, without a window, for organisers who collect them:
//   --deck-text DECK OUT.txt               what the deck editor's text export writes
//   --deck-sheet DECK OUT.pdf [--with-side] the deck sheet as the editor prints it, A4 portrait
// DECK is a deck file, or a sealed-deck file when its name ends in ".sdc" (in any case), read as
// the sealed-deck editor reads it (its text export, and a sheet without a side board). A file
// without a record, or with a record that is not two whole numbers, is refused, naming the line.
// The card database comes from the program folder; the settings and the log are not touched.
bool IsDeckBatch(const QStringList& arguments);
// The exit status: 0 done, 1 refused or failed (the reason on standard error), 2 wrong use.
int RunDeckBatch(const QStringList& arguments, const QString& programFolder);
