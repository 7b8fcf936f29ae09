#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;

// Form12: asks for the comment of a field card, at most three characters. The button hands the
// text to apply; the dialog closes when apply took it and stays open when it did not.
class CommentDialog : public QDialog {
public:
    CommentDialog(std::function<bool(const QString&)> apply, QWidget* parent);

private:
    void Execute();

    std::function<bool(const QString&)> apply_;
    QLineEdit* text_ = nullptr;
};
