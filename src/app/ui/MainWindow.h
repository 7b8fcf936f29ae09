#pragma once
#include "MainMenus.h"
#include "app/TableUi.h"

#include <QMainWindow>

class CardHelpWindow;
class FieldView;
class HandList;
class PileViewer;
class QCheckBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;
class ToolbarIcon;
struct Table;

// Form1: the table. Load() runs the start-up, closing the window runs the shutdown.
class MainWindow : public QMainWindow, public TableUi {
public:
    explicit MainWindow(Table& table, QWidget* parent = nullptr);

    // Start-up: splash, the files of the program folder, the controls set from them.
    void Load();

    const MainMenus& Menus() const { return menus_; }
    // The viewer of a pile, made hidden on first use.
    PileViewer* Viewer(PileView view);
    // The card help window, made hidden on first use.
    CardHelpWindow* CardHelp();

    void ShowMessage(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString ChooseFileToOpen(const QString& filter) override;
    void ShowLogLines(const QList<LogLine>& lines) override;
    void AlertIfInactive() override;
    void ShowOwnCounts(const QString& caption) override;
    void HandChanged() override;
    void PileViewChanged(PileView view) override;
    void CloseShownViewers() override;
    void CardHelpChanged() override;
    void WaitForDeckOrder() override;
    void DeckOrderWaitEnded() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildToolbar();
    void ConnectCommands();
    void ShowLinkedApps();
    void ApplyViewSettings();
    void PlaceControls();
    void PlaceToolbar();
    void CaptureViewSettings();
    void ShowViewer(PileView view);
    void ShowCardHelpWindow();
    void ShutDownWindows();

    Table& table_;
    MainMenus menus_;
    QWidget* toolbarStrip_ = nullptr;
    ToolbarIcon* deckIcon_ = nullptr;
    ToolbarIcon* tempIcon_ = nullptr;
    ToolbarIcon* trashIcon_ = nullptr;
    ToolbarIcon* helpIcon_ = nullptr;
    QLabel* ownCounts_ = nullptr;
    QLabel* peerCounts_ = nullptr;
    HandList* handList_ = nullptr;
    FieldView* field_ = nullptr;
    QTextEdit* log_ = nullptr;
    QLineEdit* chatLine_ = nullptr;
    QListWidget* connectionList_ = nullptr;
    QCheckBox* scrollStop_ = nullptr;
    PileViewer* viewers_[3] = {};
    CardHelpWindow* cardHelp_ = nullptr;
    QEventLoop* deckOrderWait_ = nullptr;
};
