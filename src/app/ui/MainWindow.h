#pragma once
#include "MainMenus.h"
#include "TableWindows.h"
#include "app/TableUi.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class CardHelpWindow;
class ChatLine;
class FieldView;
class HandList;
class LogView;
class MainToolbar;
class PileViewer;
class QCheckBox;
class QEventLoop;
class QListWidget;
class QTimer;
class RemarkMenus;
class SplitterBar;
class WebView;
struct Table;

// Form1: the table. Load() runs the start-up, closing the window runs the shutdown.
class MainWindow : public QMainWindow, public TableUi {
public:
    explicit MainWindow(Table& table, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: splash, the files of the program folder, the controls set from them.
    void Load();

    const MainMenus& Menus() const { return menus_; }
    // The sealed-deck editor: the open one, or a new one with nothing bought. Its menu item is
    // hidden; the command line's "--sealed-editor" opens it.
    void ShowSealedEditor() { windows_.ShowSealedEditor(); }
    // The viewer of a pile, made hidden on first use.
    PileViewer* Viewer(PileView view) { return windows_.Viewer(view); }
    // The card help window, made hidden on first use.
    CardHelpWindow* CardHelp() { return windows_.CardHelp(); }

    // What the menus run beside the table's commands.
    void EnterBossMode();
    void OpenConnectDialog();
    void AskCloseSession();
    void CommentSelectedCard();
    // The game on a web page: asks for the port and serves it, or stops serving it; the setting
    // keeps the choice for the next start.
    void SwitchWebView();
    // The entry of the host's connection list the player selected, or -1.
    int SelectedConnection() const;

    void ShowMessage(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString ChooseFileToOpen(const QString& filter) override;
    QString ChooseFileToSave(const QString& filter, const QString& proposed) override;
    void SetDialogOwner(QObject* window) override;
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
    // Serves the web page on the port; false (and said) when the port cannot be had.
    bool StartWebView(int port);
    void ApplyViewSettings();
    void LayoutWindow();
    void EndBossMode();
    void ActOnCommandLine();
    void CaptureViewSettings();
    // The window the dialogs come up over: the one set for them while it is shown, else this.
    QWidget* DialogParent();

    Table& table_;
    MainMenus menus_;
    TableWindows windows_;
    std::unique_ptr<RemarkMenus> remarks_;
    std::unique_ptr<WebView> web_;
    MainToolbar* toolbar_ = nullptr;
    SplitterBar* logSplitter_ = nullptr;
    SplitterBar* handSplitter_ = nullptr;
    HandList* handList_ = nullptr;
    FieldView* field_ = nullptr;
    LogView* log_ = nullptr;
    ChatLine* chatLine_ = nullptr;
    QListWidget* connectionList_ = nullptr;
    QCheckBox* scrollStop_ = nullptr;
    QPointer<QWidget> dialogOwner_;
    QEventLoop* deckOrderWait_ = nullptr;
    // The layout runs once start-up has read the settings it lays out.
    bool loaded_ = false;
    bool bossMode_ = false;
    QTimer* upkeepTimer_ = nullptr;
};
