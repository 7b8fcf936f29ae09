#pragma once
#include <QPixmap>

// The pictures of the toolbar icons, drawn by the program itself. Each is
// 32 × 32 on a transparent ground and made to read on the strip's dark blue.
QPixmap RecoverAllPicture();    // Image2
QPixmap VictoryPlusPicture();   // Image5
QPixmap VictoryMinusPicture();  // Image6
QPixmap ExhaustPicture();       // syoumou
QPixmap RecoverPicture();       // kaifuku
QPixmap DamagePlusPicture();    // DADD
QPixmap DamageMinusPicture();   // DDEL
QPixmap UseAbilityPicture();    // Image4
QPixmap CancelAbilityPicture(); // Image3

// The zones' icons and the card help's.
QPixmap DeckPicture();
QPixmap TempPicture();
QPixmap TrashPicture();
QPixmap HelpPicture();
