#pragma once
#include "ChatLine.h"

#include <QPointer>
#include <QTextEdit>

// Text3: the log the user reads. Ctrl+C copies from it; any key without Ctrl goes on to the
// typing target (the chat line), so typing while the log has the focus types into the chat.
class LogView : public QTextEdit {
public:
    explicit LogView(QWidget* parent);

    RemarkKeys Keys;
    void SetTypingTarget(QLineEdit* target) { target_ = target; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QLineEdit> target_;
};
