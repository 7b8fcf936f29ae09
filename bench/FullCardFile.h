/*
 * Builds in memory a card file holding one record for every card number up to LastFileCard,
 * encoded to code page 932, so that the loading benchmarks read a file as large as the numbering
 * permits.
 */
#pragma once
#include "app/CardDatabase.h"
#include "base/CodePage932.h"

#include <QByteArray>
#include <QString>

// A card.txt as full as the numbering allows: cards 0..4998 of every type in turn.
inline QByteArray FullCardFile()
{
    QString text = QStringLiteral("ベンチ版\r\n");
    const char letters[] = {'C', 'T', 'I', 'V', 'B', 'F'};
    for (int no = 0; no <= LastFileCard; ++no) {
        const char letter = letters[no % 6];
        // The type letter cycles by no % 6 and the third field is no % 500, so card 7 starts with
        // the line "7T7".
        text += QStringLiteral("%1%2%3\r\n").arg(no).arg(QLatin1Char(letter)).arg(no % 500);
        text += QStringLiteral("ベンチマーク用の長いカード名%1/正式名称%1\r\n").arg(no);
        switch (letter) {
        case 'C':
        case 'T':
            text += QStringLiteral("3\r\n２\r\n人間・剣士\r\n１２３４５\r\n");
            break;
        case 'V':
            text += QStringLiteral("２速攻\r\n");
            break;
        case 'B':
            text += QStringLiteral("戦場\r\n攻防\r\n４４\r\n");
            break;
        default:
            text += QStringLiteral("１\r\n武器\r\n攻防\r\n２１\r\n");
        }
        text += QStringLiteral("\"相手の場のカード１枚を選び、消耗させる。\r\nその後、カードを１枚引く。\"\r\n12B\r\n");
    }
    return EncodeCp932(text);
}

