#pragma once
#include <QByteArray>

struct CardData;
class CardPictures;

// The card database as one JSON document for a page: an object keyed by card number ("-2", "-1",
// "0".."4998" for the cards there are, "9999" for a face-down card, whose record every number
// from 5000 on shares), each record an object:
//   {"NameHalf1", "NameHalf2", "FullName", "Spirit", "Cost", "TypeLine", "StatNames",
//    "StatValues", "RulesText": text; "TypeCode", "DisplayFlags": numbers;
//    "BackColour", "TextColour": 0x00BBGGRR numbers (TextColour -1: no text);
//    "HasPicture": true when /cards/<number> may give a picture}.
QByteArray CardsJson(const CardData& data, const CardPictures& pictures);

// A card's picture as PNG bytes for /cards/<number>; empty when the number has none.
QByteArray CardPicturePng(const CardPictures& pictures, int cardNo);
