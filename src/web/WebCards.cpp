/*
 * Serves the card database to a web page. CardsJson puts into one compact JSON object, keyed by
 * card number, each card from MonsterCard through LastFileCard that IsCard() accepts, plus the
 * face-down record. CardPicturePng encodes one card's face as PNG. HasPicture comes from
 * MayHaveFace, so a card marked true can still get an empty answer from CardPicturePng.
 */
#include "WebCards.h"

#include "app/CardDatabase.h"
#include "app/CardPictures.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject RecordJson(const CardRecord& card, bool hasPicture)
{
    return QJsonObject{
        {QStringLiteral("NameHalf1"), card.NameHalf1},
        {QStringLiteral("NameHalf2"), card.NameHalf2},
        {QStringLiteral("FullName"), card.FullName},
        {QStringLiteral("Spirit"), card.Spirit},
        {QStringLiteral("Cost"), card.Cost},
        {QStringLiteral("TypeLine"), card.TypeLine},
        {QStringLiteral("StatNames"), card.StatNames},
        {QStringLiteral("StatValues"), card.StatValues},
        {QStringLiteral("RulesText"), card.RulesText},
        {QStringLiteral("TypeCode"), card.TypeCode},
        {QStringLiteral("DisplayFlags"), card.DisplayFlags},
        {QStringLiteral("BackColour"), qint64(card.BackColour)},
        {QStringLiteral("TextColour"), qint64(card.TextColour)},
        {QStringLiteral("HasPicture"), hasPicture},
    };
}

} // namespace

QByteArray CardsJson(const CardData& data, const CardPictures& pictures)
{
    QJsonObject cards;
    for (int cardNo = MonsterCard; cardNo <= LastFileCard; ++cardNo)
        if (data.Cards[cardNo].IsCard())
            cards.insert(QString::number(cardNo), RecordJson(data.Cards[cardNo], pictures.MayHaveFace(cardNo)));
    // The face-down record is outside the loop's range, so it is added on its own under its own
    // number.
    cards.insert(QString::number(UnknownFaceDown), RecordJson(data.Cards[UnknownFaceDown], pictures.MayHaveFace(UnknownFaceDown)));
    return QJsonDocument(cards).toJson(QJsonDocument::Compact);
}

QByteArray CardPicturePng(const CardPictures& pictures, int cardNo)
{
    if (!CardTable::Contains(cardNo))
        return {};
    // Every number from FaceDownBase up shares the unknown face-down picture.
    const QImage face = pictures.Face(cardNo >= FaceDownBase ? UnknownFaceDown : cardNo);
    // A number without a picture gives an empty array, which the header treats as no picture.
    if (face.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "PNG");
    return png;
}
