#pragma once
#include "app/TableUi.h"

#include <QPointer>

class CardHelpWindow;
class DeckEditorWindow;
class PileViewer;
class QWidget;
class SealedEditorWindow;
class SideBoardingWindow;
struct Table;

// The windows the table opens beside itself, all owned by the main window: the pile viewers and
// the card help (made hidden on first use and kept), the deck editor, side-boarding and the
// sealed-deck editor (one of each, made when opened and gone when closed) and the replays.
class TableWindows {
public:
    TableWindows(Table& table, QWidget& owner);

    PileViewer* Viewer(PileView view);
    void ShowViewer(PileView view);
    // Closes the viewers that are shown, running their closing steps.
    void CloseShownViewers();

    CardHelpWindow* CardHelp();
    void ShowCardHelpWindow();

    // The open editor, or a new one with empty lists (the sealed one with nothing bought).
    void ShowDeckEditor();
    void ShowSealedEditor();
    // The open window, or a new one with the lists of the last deck file.
    void ShowSideBoarding();
    void CloseSideBoarding();
    // Asks for a recorded game of the replay folder and opens it in a window of its own.
    void OpenReplay();

    // The boss key: the trash viewer, the card help and the editors go, the deck viewer is
    // minimised under another caption; the end of it gives the deck viewer back.
    void Disguise();
    void EndDisguise();
    // At the end of the program.
    void CloseAll();

private:
    Table& table_;
    QWidget& owner_;
    PileViewer* viewers_[3] = {};
    CardHelpWindow* cardHelp_ = nullptr;
    QPointer<DeckEditorWindow> deckEditor_;
    QPointer<SideBoardingWindow> sideBoarding_;
    QPointer<SealedEditorWindow> sealedEditor_;
};
