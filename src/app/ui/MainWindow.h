#pragma once
#include "MainMenus.h"
#include "app/TableUi.h"

#include <QMainWindow>
#include <QPointer>

class CardHelpWindow;
class DeckEditorWindow;
class SideBoardingWindow;
class SealedEditorWindow;
class ChatLine;
class LogView;
struct RemarkKeys;
class SplitterBar;
class FieldView;
class HandList;
class PileViewer;
class QCheckBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QListWidget;
class ToolbarIcon;
struct Table;

// Form1: the table. Load() runs the start-up, closing the window runs the shutdown.
class CardNameMenu;

class MainWindow : public QMainWindow, public TableUi {
public:
    explicit MainWindow(Table& table, QWidget* parent = nullptr);

    // Start-up: splash, the files of the program folder, the controls set from them.
    void Load();

    const MainMenus& Menus() const { return menus_; }
    // The sealed-deck editor: the open one, or a new one with nothing bought. Its menu item is
    // hidden; the command line's "--sealed-editor" opens it.
    void ShowSealedEditor();
    // The viewer of a pile, made hidden on first use.
    PileViewer* Viewer(PileView view);
    // The card help window, made hidden on first use.
    CardHelpWindow* CardHelp();

    void ShowMessage(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString ChooseFileToOpen(const QString& filter) override;
    QString ChooseFileToSave(const QString& filter, const QString& proposed) override;
    void ShowLogLines(const QList<LogLine>& lines) override;
    void AlertIfInactive() override;
    void ShowOwnCounts(const QString& caption) override;
    void HandChanged() override;
    void PileViewChanged(PileView view) override;
    void CloseShownViewers() override;
    void CardHelpChanged() override;
    void WaitForDeckOrder() override;
    void DeckOrderWaitEnded() override;
    void FieldRepainted() override;
    void FieldCardMenuChanged(const QSet<int>& cardsOnField, bool anyCard) override;
    void Beep() override;
    void ShowPeerCounts(const QString& caption) override;
    void WatchingChanged(bool watching) override;
    void ShowConnectionList(bool shown) override;
    void ConnectionListChanged(const QStringList& entries) override;
    QList<int> ReorderPeerDeck(const QList<int>& cards) override;

protected:
    // Flashes the caption and the taskbar entry for a moment; the flash ends by itself.
    virtual void Flash(int ms);
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildToolbar();
    void ConnectCommands();
    void ShowLinkedApps();
    void ApplyViewSettings();
    void LayoutWindow();
    void PlaceToolbar();
    void EnterBossMode();
    void EndBossMode();
    void CommentSelectedCard();
    void OpenConnectDialog();
    void AskCloseSession();
    void ActOnCommandLine();
    void ConnectRemarks();
    void ShowUserRemarks();
    void LoadRemarkFile();
    RemarkKeys SharedRemarkKeys();
    void CaptureViewSettings();
    void ShowViewer(PileView view);
    void ShowCardHelpWindow();
    // The deck editor: the open one, or a new one with empty lists.
    void ShowDeckEditor();
    // Side-boarding: the open window, or a new one with the lists of the last deck file.
    void ShowSideBoarding();
    // Opens a recorded game of the replay folder in a window of its own.
    void OpenReplay();
    void ShutDownWindows();

    Table& table_;
    MainMenus menus_;
    CardNameMenu* cardNames_ = nullptr;
    QWidget* toolbarStrip_ = nullptr;
    ToolbarIcon* deckIcon_ = nullptr;
    ToolbarIcon* tempIcon_ = nullptr;
    ToolbarIcon* trashIcon_ = nullptr;
    ToolbarIcon* helpIcon_ = nullptr;
    // The icons that follow the strip's right edge: Image3, Image4, DDEL, DADD, kaifuku, syoumou.
    ToolbarIcon* abilityOffIcon_ = nullptr;
    ToolbarIcon* abilityIcon_ = nullptr;
    ToolbarIcon* damageMinusIcon_ = nullptr;
    ToolbarIcon* damagePlusIcon_ = nullptr;
    ToolbarIcon* recoverIcon_ = nullptr;
    ToolbarIcon* exhaustIcon_ = nullptr;
    SplitterBar* logSplitter_ = nullptr;
    SplitterBar* handSplitter_ = nullptr;
    QLabel* ownCounts_ = nullptr;
    QLabel* peerCounts_ = nullptr;
    HandList* handList_ = nullptr;
    FieldView* field_ = nullptr;
    LogView* log_ = nullptr;
    ChatLine* chatLine_ = nullptr;
    QListWidget* connectionList_ = nullptr;
    QCheckBox* scrollStop_ = nullptr;
    PileViewer* viewers_[3] = {};
    CardHelpWindow* cardHelp_ = nullptr;
    QPointer<DeckEditorWindow> deckEditor_;
    QPointer<SideBoardingWindow> sideBoarding_;
    QPointer<SealedEditorWindow> sealedEditor_;
    QEventLoop* deckOrderWait_ = nullptr;
    // The layout runs once start-up has read the settings it lays out.
    bool loaded_ = false;
    bool bossMode_ = false;
    class QTimer* upkeepTimer_ = nullptr;
};
