#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QObject;
struct LogLine;

// The lists that mirror the deck, the temporary pile and the trash.
enum class PileView { Deck, Temp, Trash };

// The one way the table's rules reach the person at the screen. The main window implements it;
// tests use a recording fake. Answers come back as return values so that a command reads top to
// bottom.
class TableUi {
public:
    virtual ~TableUi() = default;

    // A message box with OK.
    virtual void ShowMessage(const QString& text) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // The open dialog with a filter in the "text|pattern|…" form; empty when cancelled.
    virtual QString ChooseFileToOpen(const QString& filter) = 0;
    // The save dialog, proposing a name; empty when cancelled.
    virtual QString ChooseFileToSave(const QString& filter, const QString& proposed) = 0;
    // The window the messages, questions and file dialogs above come up over until it is set
    // again: a window of its own (an editor) is set while it runs a command, so that its dialogs
    // belong to it and it stays in front of the table; nullptr gives them back to the table.
    virtual void SetDialogOwner(QObject*) {}

    // Lines moved from the staging box to the visible log, in order, with their colours.
    virtual void ShowLogLines(const QList<LogLine>& lines) = 0;
    // A fault the program works around and goes on (a file that cannot be written), said once: the
    // log shows it already; a program without a window also says it on standard error.
    virtual void FaultNoted(const QString&) {}
    // Flashes the main window when it is not the active one.
    virtual void AlertIfInactive() = 0;
    // The own counts caption (Label1).
    virtual void ShowOwnCounts(const QString& caption) = 0;

    // The hand list has to follow HandPile.
    virtual void HandChanged() = 0;
    // A viewer list has to follow its pile.
    virtual void PileViewChanged(PileView view) = 0;
    // Closes the deck, temporary and trash viewers that are shown, running their closing steps.
    virtual void CloseShownViewers() = 0;
    // The card help has new content to show (it is filled even while hidden).
    virtual void CardHelpChanged() = 0;

    // Whether there is a field to draw at all (a program without a screen has none).
    virtual bool DrawsField() const { return true; }
    // The field picture was drawn anew.
    virtual void FieldRepainted() = 0;
    // The remark menu's card names follow the cards on the field (by card number); the menu is
    // enabled while any card lies there.
    virtual void FieldCardMenuChanged(const QSet<int>& cardsOnField, bool anyCard) = 0;

    // The session: the system beep, the other player's counts (Label2), the game controls
    // disabled while only watching, the host's connection list: shown (which lays the window
    // out when it comes or goes) and its entries.
    virtual void Beep() = 0;
    virtual void ShowPeerCounts(const QString& caption) = 0;
    virtual void WatchingChanged(bool watching) = 0;
    virtual void ShowConnectionList(bool shown) = 0;
    virtual void ConnectionListChanged(const QStringList& entries) = 0;
    // The other player's deck top shown for reordering (modal); the cards in their new order.
    virtual QList<int> ReorderPeerDeck(const QList<int>& cards) = 0;

    // Keeps handling events until DeckOrderWaitEnded; used while the opponent reorders the deck.
    virtual void WaitForDeckOrder() = 0;
    virtual void DeckOrderWaitEnded() = 0;
};
