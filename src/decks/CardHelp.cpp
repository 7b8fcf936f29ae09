/*
 * Fills the card help's title, body and picture from the card table, and announces them as
 * remarks. ShowCardHelp writes into table.CardHelp and then tells the UI through CardHelpChanged.
 * SendCardHelpContent reads back the title and body left there, splitting the body at its line
 * ends. The ura_card_read switch, flipped by SwitchFaceDownReading, decides whether ShowCardHelp
 * maps a face-down number back to its card.
 */
#include "CardHelp.h"

#include "app/CardPictures.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "log/GameLog.h"
#include "log/GameTexts.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString TypeSuffix(int typeCode)
{
    switch (typeCode) {
    case TypeCharacter: return QStringLiteral("（キャラカード）");
    case TypeTag: return QStringLiteral("（タッグカード）");
    case TypeItem: return QStringLiteral("（アイテムカード）");
    case TypeEvent: return QStringLiteral("（イベントカード）");
    case TypeBattle: return QStringLiteral("（バトルカード）");
    case TypeField: return QStringLiteral("（フィールドカード）");
    default: return {};
    }
}

QString Body(const CardRecord& card)
{
    // Cost, then the type and spirit lines when present, then two lines for stat names and values,
    // then the rules text, each ended by CR LF.
    QString body = QStringLiteral("コスト") + card.Cost + kCrLf;
    if (!card.TypeLine.isEmpty())
        body += QStringLiteral("タイプ") + card.TypeLine + kCrLf;
    if (!card.Spirit.isEmpty())
        body += QStringLiteral("気力") + card.Spirit + kCrLf;
    if (card.TypeCode == TypeItem || card.TypeCode == TypeField)
        body += kCrLf + kCrLf;
    else
        body += card.StatNames + kCrLf + card.StatValues + kCrLf;
    return body + card.RulesText + kCrLf;
}

void Announcement(Table& table, const QString& words)
{
    Announce(table, RemarkText(words));
}

} // namespace

QString ThreeDigits(int cardNo)
{
    // The sign is put back after padding so that the zeros fill only the digits: -1 gives "-001",
    // and 1234 stays whole because 3 is a minimum width.
    const QString digits = QStringLiteral("%1").arg(std::abs(cardNo), 3, 10, QLatin1Char('0'));
    return cardNo < 0 ? u'-' + digits : digits;
}

void ShowCardHelp(Table& table, int cardNo)
{
    // Cleared on every call, even for a number out of range that changes nothing else.
    table.Drag.PileDragPending = false;
    if (!CardTable::Contains(cardNo))
        return;
    int shown = cardNo;
    CardHelpState& help = table.CardHelp;
    if (cardNo == UnknownFaceDown) {
        // The other side's face-down card: nothing of it is known, so nothing of the card shown
        // before is left standing under its title.
        help.Title = QStringLiteral("9999:");
        help.Body = kCrLf + kCrLf + kCrLf;
    } else {
        const CardRecord& record = table.Cards.Cards[cardNo];
        // A number with no type is not a card of its own. Only numbers from FaceDownBase up, with
        // reading allowed, stand for the card at cardNo - FaceDownBase. Otherwise the help keeps
        // everything it showed, picture included.
        if (record.TypeCode == TypeNone) {
            if (cardNo < FaceDownBase || !table.ura_card_read)
                return;
            shown = cardNo - FaceDownBase;
        }
        const CardRecord& card = table.Cards.Cards[shown];
        // The suffix comes from the record of cardNo, which for a face-down number has no type, so
        // a readable face-down card's title carries no suffix.
        help.Title = ThreeDigits(shown) + u':' + card.FullName + TypeSuffix(record.TypeCode);
        help.Body = Body(card);
    }
    help.ShownCard = shown;
    // The picture is named 'H' and three digits: card 12 looks up "H012".
    help.Picture = LoadPictureNamed(table.ProgramFolder, u'H' + ThreeDigits(shown));
    table.Ui->CardHelpChanged();
}

QStringList CardHelpListLines(const CardData& cards)
{
    QStringList lines;
    // Numbers from FaceDownBase up are never listed.
    for (int no = 0; no < FaceDownBase; ++no)
        if (cards.Cards[no].IsCard())
            lines.append(ThreeDigits(no) + u' ' + cards.Cards[no].Name());
    return lines;
}

void SendCardHelpContent(Table& table)
{
    const QString title = table.CardHelp.Title;
    const QStringList lines = table.CardHelp.Body.split(u'\n');
    Announcement(table, title);
    // The text after the last line feed is never sent; the body always ends with one.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // Cutting at the CR drops the CR of each CR LF. Empty lines, such as an item's two blank
        // stat lines, are not announced.
        const QString piece = lines[i].section(u'\r', 0, 0);
        if (!piece.isEmpty())
            Announcement(table, piece);
    }
}

void SwitchFaceDownReading(Table& table)
{
    if (table.ura_card_read) {
        Announce(table, QStringLiteral("裏のカードをカードヘルプで見えなくします"));
        table.ura_card_read = false;
    } else {
        Announce(table, QStringLiteral("裏のカードをカードヘルプで見えるようにします"));
        table.ura_card_read = true;
    }
}
