/*
 * The version dialog, holding the TableUi it reports through when no system-information tool
 * starts.
 */
#pragma once
#include <QDialog>

class TableUi;

// frmAbout: the version box.
class AboutBox : public QDialog {
public:
    AboutBox(TableUi& ui, QWidget* parent = nullptr);

private:
    void StartSystemInfo();

    TableUi& ui_;
};
