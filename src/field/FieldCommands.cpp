/*
 * Carries out the player's commands on field cards, along with the game-wide actions beside them.
 * Most card commands go through OnSelected. OnSelected finds the selected card and stops when
 * there is none or the command's refusal holds; otherwise it runs a step that changes the card,
 * sends the matching field line and returns the log text, then repaints and announces that text.
 * The trash, deck and hand-over commands take the card off with a VIEW 0 line before moving it.
 * Recovery, clearing, victory points, the coin and the dice act on the whole table.
 */
#include "FieldCommands.h"

#include "FieldLines.h"
#include "FieldPointer.h"
#include "FieldRenderer.h"
#include "base/Numbers.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "log/GameLog.h"
#include "log/GameTexts.h"
#include "log/Protocol.h"
#include "log/Sending.h"
#include "zones/PileOps.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The attribute names that carry Comment (TEXT) and Comment2 (TEX2) on the wire.
const QString kText = QStringLiteral("TEXT");
const QString kText2 = QStringLiteral("TEX2");

// The pattern of the selected-card commands: find the card, check the refusal, change it, send
// the line, redraw, announce.
void OnSelected(Table& table, const std::function<bool(FieldCard&)>& refused,
                const std::function<QString(Table&, int slot)>& changeAndSend)
{
    // ScratchSlot stands for no selected card; in that case the refusal test is never called.
    const int slot = FindSelectedCard(table.Field);
    if (slot == ScratchSlot || refused(table.Field[slot]))
        return;
    // The change and the send come before the repaint, so the redraw shows the new state. The text
    // is announced last.
    const QString line = changeAndSend(table, slot);
    RepaintField(table);
    Announce(table, line);
}

// The refusal for commands that apply to any selected card.
bool Never(FieldCard&) { return false; }

// Log texts start with the card as Bracketed prints it, followed by the phrase.
QString Named(const Table& table, int slot, const QString& rest) { return Bracketed(table, table.Field[slot].CardNo) + rest; }

// Takes the card off the field as the peers see it.
void TakeOff(Table& table, int slot)
{
    // The slot is freed before the VIEW line goes out. SendPlainLine still reads the slot's field
    // number, which clearing InUse leaves in place.
    table.Field[slot].InUse = false;
    SendPlainLine(table, slot, QStringLiteral("VIEW"), QStringLiteral("0"));
}

void Recover(Table& table, bool ownExhausted, const QString& line)
{
    // Each cleared comment sends its own empty TEXT or TEX2 line. The single >BATTLE line follows
    // only after every slot has been walked.
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        FieldCard& card = table.Field[slot];
        if (!card.InUse)
            continue;
        // Every second comment, such as the ability mark, is cleared on any card in use.
        if (!card.Comment2.isEmpty()) {
            card.Comment2.clear();
            SendSideLine(table, slot, kText2, QString());
        }
        // "使用済" is cleared on every card. "消耗" is cleared only on own cards, and only when
        // ownExhausted is set.
        if ((ownExhausted && card.Comment == u"消耗" && card.IsOwn()) || card.Comment == u"使用済") {
            card.Comment.clear();
            SendSideLine(table, slot, kText, QString());
        }
    }
    SendLine(table.Net, QStringLiteral(">BATTLE"));
    RepaintField(table);
    Announce(table, line);
}

// The random value times faces, plus one, rounded down. For a value of 0.5 and 6 faces: floor(3 +
// 1) = 4.
int RandomWhole(Table& table, int faces) { return int(std::floor(faces * table.Random.Next() + 1)); }

} // namespace

void ExhaustCard(Table& table)
{
    OnSelected(table, Never, [](Table& t, int slot) {
        FieldCard& card = t.Field[slot];
        // Battle and field cards (and own face-down cards) are used, not exhausted.
        const bool used = card.CardNo >= 800;
        // The comment replaces whatever the card held before, including one set through
        // CommentCard.
        card.Comment = used ? QStringLiteral("使用済") : QStringLiteral("消耗");
        SendSideLine(t, slot, kText, card.Comment);
        return Named(t, slot, used ? QStringLiteral("を使用しました") : QStringLiteral("を消耗させました"));
    });
}

void RecoverCard(Table& table)
{
    OnSelected(table, Never, [](Table& t, int slot) {
        // The first comment is cleared whatever it held, "消耗", "使用済" or a comment of the player's
        // own.
        t.Field[slot].Comment.clear();
        SendSideLine(t, slot, kText, QString());
        return Named(t, slot, QStringLiteral("を待機状態にしました"));
    });
}

void AddDamage(Table& table)
{
    // The counter is 16 bits wide; it stops at its top.
    OnSelected(table, [](FieldCard& card) { return card.Damage == std::numeric_limits<std::int16_t>::max(); },
               [](Table& t, int slot) {
                   FieldCard& card = t.Field[slot];
                   ++card.Damage;
                   // DMG carries the new total, not the step.
                   SendPlainLine(t, slot, QStringLiteral("DMG"), QString::number(card.Damage));
                   return Named(t, slot, QStringLiteral("のダメージを＋１(%1)します").arg(card.Damage));
               });
}

void RemoveDamage(Table& table)
{
    // A card at 0 or below refuses, so this command never takes damage below 0.
    OnSelected(table, [](FieldCard& card) { return card.Damage <= 0; }, [](Table& t, int slot) {
        FieldCard& card = t.Field[slot];
        --card.Damage;
        SendPlainLine(t, slot, QStringLiteral("DMG"), QString::number(card.Damage));
        return Named(t, slot, QStringLiteral("のダメージを－１(%1)します").arg(card.Damage));
    });
}

void UseAbility(Table& table, bool fromMenu)
{
    OnSelected(table, [fromMenu](FieldCard& card) { return fromMenu && card.CardNo == GhostCard; },
               [](Table& t, int slot) {
                   // Comment2 holds the ability mark. RecoverAll clears every Comment2, so the
                   // mark lasts until the next recovery.
                   t.Field[slot].Comment2 = QStringLiteral("能力使用");
                   SendSideLine(t, slot, kText2, t.Field[slot].Comment2);
                   return Named(t, slot, QStringLiteral("が能力を使います"));
               });
}

void CancelAbility(Table& table, bool fromMenu)
{
    OnSelected(table, [fromMenu](FieldCard& card) { return fromMenu && card.CardNo == GhostCard; },
               [](Table& t, int slot) {
                   t.Field[slot].Comment2.clear();
                   SendSideLine(t, slot, kText2, QString());
                   return Named(t, slot, QStringLiteral("の能力使用を取り消します"));
               });
}

void DoubleSpirit(Table& table)
{
    // Each spirit command refuses when the card is already in the state it sets, so no repeated X2
    // line is sent. X2 is -1 for doubled and 0 for single, the same values that HandOverControl
    // sends.
    OnSelected(table, [](FieldCard& card) { return card.SpiritDoubled; }, [](Table& t, int slot) {
        t.Field[slot].SpiritDoubled = true;
        SendPlainLine(t, slot, QStringLiteral("X2"), QStringLiteral("-1"));
        return Named(t, slot, QStringLiteral("の気力を２倍にします"));
    });
}

void SingleSpirit(Table& table)
{
    OnSelected(table, [](FieldCard& card) { return !card.SpiritDoubled; }, [](Table& t, int slot) {
        t.Field[slot].SpiritDoubled = false;
        SendPlainLine(t, slot, QStringLiteral("X2"), QStringLiteral("0"));
        return Named(t, slot, QStringLiteral("の気力を１倍にします"));
    });
}

void TurnFaceDown(Table& table)
{
    // Negative numbers (the tokens) and cards already face down are refused.
    OnSelected(table, [](FieldCard& card) { return card.CardNo < 0 || card.CardNo >= FaceDownBase; },
               [](Table& t, int slot) {
                   FieldCard& card = t.Field[slot];
                   const int faceUp = card.CardNo;
                   // For example, card 120 becomes 120 + FaceDownBase, and FieldDoubleClick
                   // subtracts FaceDownBase again to turn it face up.
                   card.CardNo = std::int16_t(card.CardNo + FaceDownBase);
                   // The peers learn only that the card lies face down.
                   SendPlainLine(t, slot, QStringLiteral("NO"), QString::number(UnknownFaceDown));
                   // The log uses faceUp, because CardNo now holds the face-down number.
                   return Bracketed(t, faceUp) + QStringLiteral("のカードを裏にしました");
               });
}

bool HasSelectedCard(const Table& table) { return FindSelectedCard(table.Field) != ScratchSlot; }

bool CommentCard(Table& table, const QString& comment)
{
    // This check lets the caller learn that nothing happened. OnSelected then looks up the same
    // card again.
    if (!HasSelectedCard(table))
        return false;
    OnSelected(table, Never, [&comment](Table& t, int slot) {
        t.Field[slot].Comment = comment;
        SendSideLine(t, slot, kText, comment);
        return Named(t, slot, u'は' + comment + QStringLiteral("です"));
    });
    return true;
}

void SendSelectedToTrash(Table& table)
{
    const int slot = FindSelectedCard(table.Field);
    if (slot == ScratchSlot)
        return;
    // The copy is read after TakeOff, so the pile number and the log use what the card held before
    // it left.
    const FieldCard card = table.Field[slot];
    const auto pileNo = PileNumberOf(card.CardNo);
    // A card with a pile number stays on the field when the trash has no room.
    if (pileNo && !HasRoom(table, table.Zones.TrashPile))
        return;
    TakeOff(table, slot);
    // A card with no pile number needs no trash room and just leaves the field.
    if (!pileNo) {
        // Tokens, and numbers that name no card, leave the game.
        RepaintField(table);
        Announce(table, QStringLiteral("場から") + Bracketed(table, card.CardNo) + QStringLiteral("を捨てました"));
        return;
    }
    PushOnTrash(table, *pileNo);
    RepaintField(table);
    RefreshTrashView(table);
    Announce(table, QStringLiteral("場から") + Bracketed(table, card.CardNo) + QStringLiteral("をごみ箱に送りました"));
}

void ReturnSelectedToDeck(Table& table, bool bottom)
{
    const int slot = FindSelectedCard(table.Field);
    if (slot == ScratchSlot)
        return;
    const FieldCard card = table.Field[slot];
    const auto pileNo = PileNumberOf(card.CardNo);
    // Unlike the trash, a card with no pile number cannot return to the deck, so it stays on the
    // field, as it does when the deck is full.
    if (!pileNo || !HasRoom(table, table.Zones.DeckPile))
        return;
    TakeOff(table, slot);
    if (bottom)
        PutOnDeckBottom(table, *pileNo);
    else
        PutOnDeckTop(table, *pileNo);
    RepaintField(table);
    RefreshDeckView(table);
    Announce(table, QStringLiteral("場から") + Bracketed(table, card.CardNo)
                        + (bottom ? QStringLiteral("をデッキの一番後ろに戻しました") : QStringLiteral("をデッキに戻しました")));
}

void HandOverControl(Table& table)
{
    // Without a connection the message is shown and the card stays where it is.
    if (table.Net.Role == RoleNone) {
        table.Ui->ShowMessage(NotConnectedMessage);
        return;
    }
    const int slot = FindSelectedCard(table.Field);
    if (slot == ScratchSlot)
        return;
    const FieldCard card = table.Field[slot];
    TakeOff(table, slot);
    // One line carries the card's whole state: number, position, -1 or 0 for the spirit, damage
    // and both comments. Unlike the other moves, no log text is announced.
    SendLine(table.Net, ControlTransferLine({card.CardNo, card.X, card.Y, card.SpiritDoubled ? -1 : 0, card.Damage,
                                             card.Comment, card.Comment2}));
    RepaintField(table);
}

void PutTokenOnField(Table& table, int token)
{
    // Passing true makes a full field tell the player; the token is then not placed.
    FieldCard* card = PlaceNewOwnCard(table, token, true);
    if (!card)
        return;
    ShowCardHelp(table, token);
    // 100,100 is in full-size coordinates, like every stored position.
    card->X = card->Y = 100;
    const auto send = [&table](const QString& attribute, const QString& value) {
        // Every line addresses InsertSlot, where PlaceNewOwnCard put the token.
        SendPlainLine(table, InsertSlot, attribute, value);
    };
    // A fresh visible card for the peers: its number, single spirit, position, empty comments, no
    // damage and CTL 0.
    send(QStringLiteral("VIEW"), QStringLiteral("-1"));
    send(QStringLiteral("NO"), QString::number(token));
    send(QStringLiteral("X2"), QStringLiteral("0"));
    send(QStringLiteral("X"), QStringLiteral("100"));
    send(QStringLiteral("Y"), QStringLiteral("100"));
    send(kText2, QString());
    send(kText, QString());
    send(QStringLiteral("DMG"), QStringLiteral("0"));
    send(QStringLiteral("CTL"), QStringLiteral("0"));
    Announce(table, Bracketed(table, token) + QStringLiteral("を場に出しました"));
    RepaintField(table);
}

void RecoverAll(Table& table, bool ownExhausted)
{
    Recover(table, ownExhausted,
            ownExhausted ? QStringLiteral("バトルカードと自分のカードを回復させました") : QStringLiteral("バトルカードを回復させました"));
}

void ClearWholeField(Table& table)
{
    // When the player cancels, nothing is sent or freed.
    if (!table.Ui->AskOkCancel(QStringLiteral("場をクリアします。よろしいですか？")))
        return;
    // The peers are told to clear before the local slots are freed.
    SendLine(table.Net, QString::fromLatin1(ClearFieldHead));
    FreeAllSlots(table.Field);
    Announce(table, QStringLiteral("場にある全てのカードを破棄しました。ゲームを続ける場合はデッキの読み込みから始めて下さい"));
    RepaintField(table);
}

void ChangeVictoryPoints(Table& table, int delta)
{
    // The points are 16 bits wide; a step past either end is not taken.
    const auto points = ToInt16(double(table.VictoryPoints) + delta);
    if (!points)
        return;
    table.VictoryPoints = *points;
    Announce(table, (delta > 0 ? QStringLiteral("勝利点を＋１（%1）します") : QStringLiteral("勝利点を－１（%1）します"))
                        .arg(table.VictoryPoints));
}

void TossCoin(Table& table)
{
    // A 1 on a two-sided roll passes true to CoinTossText.
    Announce(table, CoinTossText(RandomWhole(table, 2) == 1));
}

void RollDice(Table& table) { Announce(table, DiceRollText(RandomWhole(table, 6))); }
