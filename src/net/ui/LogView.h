#pragma once
#include "ChatLine.h"

#include "log/GameLog.h"

#include <QPointer>
#include <QPlainTextEdit>

// Text3: the log the user reads. Ctrl+C copies from it; any key without Ctrl goes on to the
// typing target (the chat line), so typing while the log has the focus types into the chat.
class LogView : public QPlainTextEdit {
public:
    explicit LogView(QWidget* parent);

    // The log shows this many lines at most, the oldest giving way; the day's log file keeps them
    // all. A session of hours would otherwise grow the window without end.
    static constexpr int MaximumLines = 10000;

    RemarkKeys Keys;
    void SetTypingTarget(QLineEdit* target) { target_ = target; }

    // Adds lines at the end in their colours and shows the newest.
    void AppendLines(const QList<LogLine>& lines);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QLineEdit> target_;
};
