#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
struct Table;

// Form7: starts a session as host, player or spectator. A "/C:" or "/H:" command line fills it
// so that Connect() can run without showing it.
class ConnectDialog : public QDialog {
public:
    ConnectDialog(Table& table, QWidget* parent);

    // The "接続" button: opens the session and closes the dialog; false when nothing was opened.
    bool Connect();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    void Fill();
    void UpdateUsableBoxes();
    void ProbePorts();

    Table& table_;
    QLineEdit* host_ = nullptr;
    QLineEdit* nickname_ = nullptr;
    QLineEdit* port_ = nullptr;
    QRadioButton* asHost_ = nullptr;
    QRadioButton* asPlayer_ = nullptr;
    QRadioButton* asSpectator_ = nullptr;
    QCheckBox* relay_ = nullptr;
    QLineEdit* ownAddress_ = nullptr;
    QLineEdit* ownCode_ = nullptr;
    bool probing_ = false;
};
