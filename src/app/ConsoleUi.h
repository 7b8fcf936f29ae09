#pragma once
#include "BlankUi.h"
#include "base/NonBlockingOutput.h"

#include <functional>

// The screen of a program without one: every log line goes to standard output and every message
// to standard error, each as one UTF-8 line after the time; questions are declined, and no field
// is drawn. Neither output ever holds the program back: what their readers do not take in time is
// kept up to a bound, and past it left out and counted.
class ConsoleUi : public BlankUi {
public:
    explicit ConsoleUi(int out = 1, int err = 2);

    void ShowMessage(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    void ShowLogLines(const QList<LogLine>& lines) override;
    void FaultNoted(const QString& text) override;
    bool DrawsField() const override { return false; }
    void ConnectionListChanged(const QStringList& entries) override;

    // Called with the connection list's entries whenever they change.
    std::function<void(const QStringList&)> OnConnectionsChanged;

private:
    NonBlockingOutput out_;
    NonBlockingOutput err_;
};
