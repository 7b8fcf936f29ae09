#pragma once
#include "CardRecord.h"
#include "base/Colour.h"

#include <QByteArray>
#include <QString>

// The four colours of the log: remarks (lines with "発言") and all other lines, own and received.
struct LogColours {
    Colour OwnRemarkColour = 0;
    Colour OwnActionColour = 0xFF0000;
    Colour PeerRemarkColour = 0x80;
    Colour PeerActionColour = 0xC000C0;
};

// The seven lines ovw32.ini is created with.
QByteArray DefaultCardSettingsFile();

// Applies the lines of ovw32.ini in file order to the card records and the log colours. Lines
// with too few items or with numbers out of range are ignored.
void ApplyCardSettings(const QString& text, CardTable& cards, LogColours& colours);
