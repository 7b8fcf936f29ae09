/*
 * Starts a game from a deck or sealed-deck file, or loads a file's main deck into the temporary
 * pile. Both paths first reset victory points, empty the piles they replace and close the viewers,
 * and only then read the file. A failed read therefore leaves those piles empty. Records become
 * card copies through AddCopies, which stops at a full pile. The completeness flag that tracks
 * this feeds the "too large" message. A new game also removes the player's own field cards and
 * checks the records against the copy limit.
 */
#include "NewGame.h"

#include "CopyLimit.h"
#include "DeckFiles.h"
#include "PileOps.h"
#include "SealedDeckFile.h"
#include "base/CodePage932.h"
#include "base/Numbers.h"
#include "app/Table.h"
#include "field/FieldLines.h"
#include "field/FieldRenderer.h"
#include "log/GameLog.h"
#include "log/GameTexts.h"
#include "log/Sending.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Copies of a card at the end of a pile. Numbers that are no card of the file's range are left
// out; false once the pile is full and copies had to be dropped.
bool AddCopies(Pile& pile, const DeckRecord& record)
{
    // Numbers that IsPileCard rejects are skipped without marking the load as incomplete.
    if (!IsPileCard(record.CardNo))
        return true;
    for (int i = 0; i < record.Count; ++i)
        if (!PileAppend(pile, std::int16_t(record.CardNo)))
            return false;
    return true;
}

// Asks for the file; nothing when cancelled. The zones are emptied by the caller in between.
QString AskForFile(Table& table) { return table.Ui->ChooseFileToOpen(DeckFileFilter); }

std::optional<QByteArray> ReadChosen(Table& table, const QString& path)
{
    QFile file(path);
    // Any failure to open the file is reported as the file not being found.
    if (!file.open(QIODevice::ReadOnly)) {
        table.Ui->ShowMessage(QStringLiteral("ファイルが見つかりません"));
        return std::nullopt;
    }
    return file.readAll();
}

bool AddAllCopies(Pile& pile, const QList<DeckRecord>& records)
{
    bool complete = true;
    for (const DeckRecord& record : records)
        complete = AddCopies(pile, record) && complete;
    return complete;
}

void AnnounceSealed(Table& table, const SealedDeckText& sealed)
{
    // A money value that ToInt32 rejects is announced as 0.
    const int money = ToInt32(sealed.Money).value_or(0);
    Announce(table, SealedDeckLoadedText(GeneralDateText(sealed.CreatedAt), money));
}

void CloseViewersAndRefresh(Table& table)
{
    table.Ui->CloseShownViewers();
    table.Ui->HandChanged();
    RepaintField(table);
    RefreshDeckView(table);
    RefreshTempView(table);
    RefreshTrashView(table);
}

void TellWhenCut(Table& table, bool complete)
{
    if (!complete)
        table.Ui->ShowMessage(DeckTooLargeMessage);
}

// The deck file's records: the main deck up to the first record with count 0, then the side board.
void LoadDeckRecords(Table& table, const QList<DeckRecord>& records)
{
    Piles& zones = table.Zones;
    bool complete = true;
    bool side = false;
    for (const DeckRecord& record : records) {
        // Once the first count-0 record is seen, the side flag stays set. That closing record and
        // any later ones add no copies because their count is 0.
        side = side || record.Count == 0;
        if (side) {
            complete = AddCopies(zones.SideRoster, record) && complete;
        } else {
            // Main-deck records go into both the deck pile and the deck roster; side records go
            // only into the side roster.
            complete = AddCopies(zones.DeckPile, record) && complete;
            complete = AddCopies(zones.DeckRoster, record) && complete;
        }
    }
    // The side board counts what it holds, not what the file claimed.
    const int sideCopies = PileCount(zones.SideRoster);
    Announce(table, DeckLoadedText(sideCopies));
    TellWhenCut(table, complete);
}

} // namespace

void ClearOwnFieldCards(Table& table)
{
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        const FieldCard& card = table.Field[slot];
        if (!card.InUse || !card.IsOwn())
            continue;
        // The field number is read before ResetSlot so the removal line still names the card that
        // was there.
        const int fieldNo = card.FieldNo;
        table.Field.ResetSlot(slot);
        SendLine(table.Net, RemovalLine(fieldNo));
    }
}

bool IsSealedDeckFileName(const QString& path) { return path.endsWith(QStringLiteral(".sdc")); }

void NewGame(Table& table)
{
    const QString path = AskForFile(table);
    if (!path.isEmpty())
        NewGameFromFile(table, path);
}

void NewGameFromFile(Table& table, const QString& path)
{
    // Every pile and the own field cards are emptied before the file is read. A missing file, or
    // an old-layout deck that is refused below, therefore leaves an empty table.
    table.VictoryPoints = 0;
    Piles& zones = table.Zones;
    for (Pile* pile : {&zones.DeckPile, &zones.TempPile, &zones.DeckRoster, &zones.SideRoster, &zones.TrashPile,
                       &zones.HandPile})
        PileClear(*pile);
    ClearOwnFieldCards(table);
    CloseViewersAndRefresh(table);
    const auto bytes = ReadChosen(table, path);
    if (!bytes)
        return;
    QList<DeckRecord> recordsRead;
    if (IsSealedDeckFileName(path)) {
        const SealedDeckText sealed = ReadSealedDeckFile(*bytes);
        // A sealed-deck file fills only the deck pile; the rosters stay empty.
        const bool complete = AddAllCopies(zones.DeckPile, sealed.Deck);
        AnnounceSealed(table, sealed);
        TellWhenCut(table, complete);
        recordsRead = sealed.Deck;
    } else {
        const DeckFileText deck = ReadDeckFile(DecodeCp932(*bytes));
        // A new game refuses old-layout files, unlike LoadFileIntoTemp, which maps their serial
        // numbers.
        if (IsOldDeckLayout(deck)) {
            table.Ui->ShowMessage(OldDeckLayoutMessage);
            return;
        }
        LoadDeckRecords(table, deck.Records);
        recordsRead = deck.Records;
    }
    RefreshDeckView(table);
    // The copy-limit check receives the records exactly as read, side board and closing records
    // included.
    if (CopyLimitCheck(recordsRead, table.Cards.Cards))
        Announce(table, QStringLiteral("注意：同じカードが４枚以上入っています"));
}

void LoadFileIntoTemp(Table& table)
{
    const QString path = AskForFile(table);
    if (path.isEmpty())
        return;
    table.VictoryPoints = 0;
    Piles& zones = table.Zones;
    // Only the temporary pile, the deck roster and the hand are emptied here. The deck, the side
    // roster, the trash and the field keep their cards.
    PileClear(zones.TempPile);
    PileClear(zones.DeckRoster);
    PileClear(zones.HandPile);
    CloseViewersAndRefresh(table);
    const auto bytes = ReadChosen(table, path);
    if (!bytes)
        return;
    bool complete = true;
    if (IsSealedDeckFileName(path)) {
        const SealedDeckText sealed = ReadSealedDeckFile(*bytes);
        complete = AddAllCopies(zones.TempPile, sealed.Deck);
        AnnounceSealed(table, sealed);
    } else {
        // An old file's serial numbers are mapped as the deck editor maps them.
        for (const DeckRecord& record : RecordsByCardNumber(ReadDeckFile(DecodeCp932(*bytes)), table.Cards.Cards)) {
            // Reading stops at the first count-0 record, so only the main deck is loaded and the
            // side board is left out.
            if (record.Count == 0)
                break;
            complete = AddCopies(zones.TempPile, record) && complete;
        }
        Announce(table, DeckLoadedText());
    }
    RefreshTempView(table);
    TellWhenCut(table, complete);
}
