/*
 * Records every call the table makes to its screen in public fields and answers its questions with
 * values the test set beforehand. TableFixture puts that screen and a recording transport into a
 * table marked as client, with a fixed nickname, seed, clock and cards, and opens the day's log
 * file in a temporary folder. The zone helpers convert between fixed-size piles and lists, so
 * CheckCommandCases can set the zones for each row, run its command, and compare zones, announced
 * texts and messages.
 */
#include "RecordingUi.h"

#include <gtest/gtest.h>

#include <QDir>

void RecordingUi::ShowMessage(const QString& text) { Messages.append(text); }

// Records the question and returns the preset answer, whatever the text.
bool RecordingUi::AskOkCancel(const QString& text)
{
    Questions.append(text);
    return OkCancelAnswer;
}

bool RecordingUi::AskYesNo(const QString& text)
{
    Questions.append(text);
    return YesNoAnswer;
}

QString RecordingUi::ChooseFileToOpen(const QString& filter)
{
    FileFilters.append(filter);
    return FileToOpen;
}

// Lines pile up across calls; tests clear Shown themselves when they want only new lines.
void RecordingUi::ShowLogLines(const QList<LogLine>& lines) { Shown += lines; }

void RecordingUi::AlertIfInactive() { ++Alerts; }

void RecordingUi::ShowOwnCounts(const QString& caption) { Counts.append(caption); }

void RecordingUi::HandChanged() { ++HandChanges; }

void RecordingUi::PileViewChanged(PileView view) { ViewChanges.append(view); }

void RecordingUi::CloseShownViewers() { ++ViewerCloses; }

void RecordingUi::CardHelpChanged() { ++CardHelpChanges; }

QString RecordingUi::ChooseFileToSave(const QString& filter, const QString& proposed)
{
    FileFilters.append(filter);
    ProposedNames.append(proposed);
    // FileToSave wins whenever it is set; e.g. with SaveAsProposed, an empty FileToSave and
    // proposed "a.txt", the answer is "a.txt", and without SaveAsProposed it is the empty
    // FileToSave.
    return SaveAsProposed && FileToSave.isEmpty() ? proposed : FileToSave;
}

void RecordingUi::FieldRepainted() { ++FieldRepaints; }

void RecordingUi::Beep() { ++Beeps; }

void RecordingUi::ShowPeerCounts(const QString& caption) { PeerCounts.append(caption); }

void RecordingUi::WatchingChanged(bool watching) { Watching = watching; }

void RecordingUi::ShowConnectionList(bool shown) { ConnectionListShown = shown; }

void RecordingUi::ConnectionListChanged(const QStringList& entries)
{
    ConnectionList = entries;
}

QList<int> RecordingUi::ReorderPeerDeck(const QList<int>& cards)
{
    PeerDecksShown.append(cards);
    // A preset order is returned as it stands, without checking it against the shown cards.
    return PeerDeckOrder.isEmpty() ? cards : PeerDeckOrder;
}

void RecordingUi::FieldCardMenuChanged(const QSet<int>& cardsOnField, bool anyCard)
{
    CardsOnField = cardsOnField;
    FieldCardMenuEnabled = anyCard;
}

void RecordingUi::WaitForDeckOrder()
{
    ++DeckOrderWaits;
    // The flag is set before the hook runs, so the hook sees the wait in progress; a hook that
    // ends the wait clears it again.
    WaitingForDeckOrder = true;
    if (DuringDeckOrderWait)
        DuringDeckOrderWait();
}

void RecordingUi::DeckOrderWaitEnded()
{
    ++DeckOrderWaitEnds;
    WaitingForDeckOrder = false;
}

QStringList RecordingUi::ShownTexts() const
{
    QStringList texts;
    for (const LogLine& line : Shown)
        texts.append(line.Text);
    return texts;
}

namespace {

CardRecord MakeCard(CardType type, const QString& half1, const QString& half2, const QString& fullName,
                    const QString& cost, const QString& typeLine)
{
    CardRecord card;
    card.TypeCode = type;
    card.NameHalf1 = half1;
    card.NameHalf2 = half2;
    card.FullName = fullName;
    card.Cost = cost;
    card.TypeLine = typeLine;
    return card;
}

} // namespace

TableFixture::TableFixture()
{
    table.Ui = &ui;
    table.Net.Transport = &wire;
    // The role is set directly, with no session opened, so writes go to the recording transport.
    table.Net.Role = RoleClient;
    table.View.Nickname = QStringLiteral("太郎");
    table.Random.Seed(20240517);
    table.FieldSize = QSizeF(529, 405);

    CardTable& cards = table.Cards.Cards;
    cards[Dragon] = MakeCard(TypeCharacter, QStringLiteral("赤い竜"), {}, QStringLiteral("燃える赤い竜"),
                             QStringLiteral("３"), QStringLiteral("竜族"));
    cards[Dragon].Spirit = QStringLiteral("2");
    cards[Dragon].StatNames = QStringLiteral("力早賢根感");
    cards[Dragon].StatValues = QStringLiteral("３２１２１");
    cards[Dragon].RulesText = QStringLiteral("登場時、カードを１枚引く");
    cards[Sword] = MakeCard(TypeItem, QStringLiteral("魔法の小剣"), {}, QStringLiteral("古き魔法の小剣"),
                            QStringLiteral("１"), QStringLiteral("武器"));
    cards[Sword].StatNames = QStringLiteral("力");
    cards[Sword].StatValues = QStringLiteral("＋１");
    cards[Sword].RulesText = QStringLiteral("装備したキャラの力＋１");
    cards[Kingdom] = MakeCard(TypeField, QStringLiteral("はるかなる"), QStringLiteral("草原の王国"),
                              QStringLiteral("はるかなる草原の王国"), QStringLiteral("２"), QStringLiteral("土地"));
    cards[Kingdom].RulesText = QStringLiteral("全てのキャラの早＋１\r\n\r\nこのカードは場に１枚まで");
    cards[Flash] = MakeCard(TypeEvent, QStringLiteral("閃光"), {}, QStringLiteral("閃光"), QStringLiteral("０"),
                            QStringLiteral("魔法"));
    cards[Flash].RulesText = QStringLiteral("キャラ１体を消耗させる");

    table.ProgramFolder = Folder.Path();
    QDir(Folder.Path()).mkdir(QStringLiteral("log"));
    // A fixed noon on Today gives the same log file every run, LogName in the log folder made just
    // before.
    table.Clock = [] { return QDateTime(Today, QTime(12, 0)); };
    OpenLogFile(table);
}

// Keeps only own lines, those starting with the nickname and a colon and ending in CR LF; e.g.
// "太郎:カードを引く\r\n" gives "カードを引く", and lines of others are skipped.
QStringList TableFixture::Announced() const
{
    const QString prefix = table.View.Nickname + u':';
    QStringList texts;
    for (const LogLine& line : ui.Shown)
        if (line.Text.startsWith(prefix) && line.Text.endsWith(QStringLiteral("\r\n")))
            texts.append(line.Text.mid(prefix.size()).chopped(2));
    return texts;
}

void TableFixture::SetPile(Pile& pile, const QList<int>& cards)
{
    // Clearing first leaves every slot past the given cards empty; each card is written from index
    // 0, narrowed to 16 bits.
    PileClear(pile);
    int i = 0;
    for (int card : cards)
        pile[std::size_t(i++)] = std::int16_t(card);
}

QList<int> TableFixture::Cards(const Pile& pile)
{
    // Up to the last card, so a card left behind a gap shows as a -1 in the list.
    int end = PileSize;
    // Only trailing -1 slots are cut; e.g. a pile of 5, -1, 7 and then empties gives {5, -1, 7},
    // and an empty pile gives an empty list.
    while (end > 0 && pile[std::size_t(end - 1)] == -1)
        --end;
    return QList<int>(pile.begin(), pile.begin() + end);
}

void TableFixture::SetZones(const ZoneCards& zones)
{
    SetPile(table.Zones.DeckPile, zones.Deck);
    SetPile(table.Zones.HandPile, zones.Hand);
    SetPile(table.Zones.TempPile, zones.Temp);
    SetPile(table.Zones.TrashPile, zones.Trash);
}

ZoneCards TableFixture::Zones() const
{
    const Piles& piles = table.Zones;
    return {Cards(piles.DeckPile), Cards(piles.HandPile), Cards(piles.TempPile), Cards(piles.TrashPile)};
}

// Lets test failures show zones as e.g. "deck {1, 2} hand {} temp {} trash {} ".
void PrintTo(const ZoneCards& zones, std::ostream* out)
{
    const auto print = [out](const char* name, const QList<int>& cards) {
        *out << name << " {";
        for (qsizetype i = 0; i < cards.size(); ++i)
            *out << (i ? ", " : "") << cards[i];
        *out << "} ";
    };
    print("deck", zones.Deck);
    print("hand", zones.Hand);
    print("temp", zones.Temp);
    print("trash", zones.Trash);
}

void CheckCommandCases(TableFixture& fixture, std::span<const CommandCase> cases)
{
    // Rows share one table: only the shown lines, messages and zones are reset for each row, so
    // any other state carries from one row to the next.
    for (const CommandCase& c : cases) {
        // Tags every failure in this row with its name.
        SCOPED_TRACE(c.name);
        fixture.ui.Shown.clear();
        fixture.ui.Messages.clear();
        fixture.SetZones(c.before);
        c.run(fixture.table);
        EXPECT_EQ(fixture.Zones(), c.after);
        EXPECT_EQ(fixture.Announced(), c.lines);
        EXPECT_EQ(fixture.ui.Messages, c.messages);
    }
}
