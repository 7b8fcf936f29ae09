#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

struct CardData;
struct Table;

// What the card help shows: the last card pointed at.
struct CardHelpState {
    int ShownCard = 0;
    QString Title;
    QString Body; // lines ended by CR LF
    QImage Picture;
};

// A card number with at least three digits: "012", "1234", "-001".
QString ThreeDigits(int cardNo);

// Fills the card help with card n, shown or not; a face-down card of the player is shown as the
// card it is only while ura_card_read allows it, else the help keeps what it showed.
void ShowCardHelp(Table& table, int cardNo);

// The lines of the card list: every card 0..4999 as "012 name".
QStringList CardHelpListLines(const CardData& cards);

// "内容を送る": the title and every non-empty body line announced as remarks.
void SendCardHelpContent(Table& table);

// menuURACARD: face-down cards readable in the card help or not.
void SwitchFaceDownReading(Table& table);
