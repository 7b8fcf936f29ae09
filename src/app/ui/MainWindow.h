#pragma once
#include "MainMenus.h"
#include "app/TableUi.h"

#include <QMainWindow>

class FieldView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;
class QTreeWidget;
struct Table;

// Form1: the table. Load() runs the start-up, closing the window runs the shutdown.
class MainWindow : public QMainWindow, public TableUi {
public:
    explicit MainWindow(Table& table, QWidget* parent = nullptr);

    // Start-up: splash, the files of the program folder, the controls set from them.
    void Load();

    const MainMenus& Menus() const { return menus_; }

    void ShowMessage(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    bool AskYesNo(const QString& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectCommands();
    void ShowLinkedApps();
    void ApplyViewSettings();
    void PlaceControls();
    void CaptureViewSettings();

    Table& table_;
    MainMenus menus_;
    QWidget* toolbarStrip_ = nullptr;
    QLabel* ownCounts_ = nullptr;
    QLabel* peerCounts_ = nullptr;
    QTreeWidget* handList_ = nullptr;
    FieldView* field_ = nullptr;
    QTextEdit* log_ = nullptr;
    QLineEdit* chatLine_ = nullptr;
    QListWidget* connectionList_ = nullptr;
    QCheckBox* scrollStop_ = nullptr;
};
