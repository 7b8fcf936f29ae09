#pragma once
#include "RecordingTransport.h"
#include "TestFiles.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "log/GameLog.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <span>
#include <ostream>

// The screen as a test sees it: what the table told the player, with answers set beforehand.
class RecordingUi : public TableUi {
public:
    QStringList Messages;
    QStringList Questions;
    bool OkCancelAnswer = true;
    bool YesNoAnswer = true;
    QStringList FileFilters;
    QString FileToOpen;
    // The save dialog answers with FileToSave, or with the proposed name when that is empty and
    // SaveAsProposed is set.
    QString FileToSave;
    bool SaveAsProposed = false;
    QStringList ProposedNames;

    QList<LogLine> Shown;
    // The faults said to the screen besides the log.
    QStringList Faults;
    int Alerts = 0;
    QStringList Counts;

    int HandChanges = 0;
    QList<PileView> ViewChanges;
    int ViewerCloses = 0;
    int CardHelpChanges = 0;
    int FieldRepaints = 0;
    int Beeps = 0;
    QStringList PeerCounts;
    bool Watching = false;
    QStringList ConnectionList;
    bool ConnectionListShown = false;
    // The reorder dialog of the other player's deck top: what it was shown, and the order it
    // gives back (the shown order when empty).
    QList<QList<int>> PeerDecksShown;
    QList<int> PeerDeckOrder;
    QSet<int> CardsOnField;
    bool FieldCardMenuEnabled = false;

    // Runs inside WaitForDeckOrder, where the real window handles events (and the peer's answer).
    std::function<void()> DuringDeckOrderWait;
    int DeckOrderWaits = 0;
    int DeckOrderWaitEnds = 0;
    // True from WaitForDeckOrder until DeckOrderWaitEnded.
    bool WaitingForDeckOrder = false;

    void ShowMessage(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString ChooseFileToOpen(const QString& filter) override;
    QString ChooseFileToSave(const QString& filter, const QString& proposed) override;
    void ShowLogLines(const QList<LogLine>& lines) override;
    void FaultNoted(const QString& text) override { Faults.append(text); }
    void AlertIfInactive() override;
    void ShowOwnCounts(const QString& caption) override;
    void HandChanged() override;
    void PileViewChanged(PileView view) override;
    void CloseShownViewers() override;
    void CardHelpChanged() override;
    void FieldRepainted() override;
    void Beep() override;
    void ShowPeerCounts(const QString& caption) override;
    void WatchingChanged(bool watching) override;
    void ShowConnectionList(bool shown) override;
    void ConnectionListChanged(const QStringList& entries) override;
    QList<int> ReorderPeerDeck(const QList<int>& cards) override;
    void FieldCardMenuChanged(const QSet<int>& cardsOnField, bool anyCard) override;
    void WaitForDeckOrder() override;
    void DeckOrderWaitEnded() override;

    // The texts of the shown log lines, each with its CR LF.
    QStringList ShownTexts() const;
};

// Fixture cards: a character with a name of three characters, an item of five, a field card of
// ten (two halves of five) and an event.
inline constexpr int Dragon = 12;     // 赤い竜, character
inline constexpr int Sword = 34;      // 魔法の小剣, item
inline constexpr int Kingdom = 456;   // はるかなる草原の王国, field
inline constexpr int Flash = 600;     // 閃光, event

// The cards of the four zones, each from index 0 up to its last card (a gap shows as -1).
struct ZoneCards {
    QList<int> Deck;
    QList<int> Hand;
    QList<int> Temp;
    QList<int> Trash;
    bool operator==(const ZoneCards&) const = default;
};
void PrintTo(const ZoneCards& zones, std::ostream* out);

// A table with the recording screen and wire, nickname 太郎, seeded randomness, a few cards, a
// 529 × 405 field, a client's session and the day's log file open in a temporary program folder.
struct TableFixture {
    static inline const QDate Today{2024, 5, 17};
    static inline const QString LogName = QStringLiteral("log/240517.txt");

    TestFolder Folder;
    RecordingUi ui;
    RecordingTransport wire;
    Table table;

    TableFixture();

    // The bytes of the day's log file.
    QByteArray LogBytes() const { return Folder.Read(LogName); }
    // The own lines shown in the log, without the nickname and the line end.
    QStringList Announced() const;

    static void SetPile(Pile& pile, const QList<int>& cards);
    static QList<int> Cards(const Pile& pile);
    void SetZones(const ZoneCards& zones);
    ZoneCards Zones() const;
};

// One zone command as a row of a table: the zones before and after, the announced texts and the
// messages it gives.
struct CommandCase {
    const char* name;
    std::function<void(Table&)> run;
    ZoneCards before;
    ZoneCards after;
    QStringList lines;
    QStringList messages;
};

// Runs every row on the fixture's table and checks what it left.
void CheckCommandCases(TableFixture& fixture, std::span<const CommandCase> cases);
