#pragma once
#include "BlankUi.h"

#include <cstdio>
#include <functional>

// The screen of a program without one: every log line goes to standard output and every message
// to standard error, each as one UTF-8 line after the time; questions are declined, and no field
// is drawn.
class ConsoleUi : public BlankUi {
public:
    explicit ConsoleUi(std::FILE* out = stdout, std::FILE* err = stderr);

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
    void Print(std::FILE* to, const QString& text);

    std::FILE* out_;
    std::FILE* err_;
};
