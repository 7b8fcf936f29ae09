#pragma once
#include "net/Chat.h"

#include <QLineEdit>
#include <functional>

class QKeyEvent;
struct Table;

// The remark keys the chat line, the log, the staging box and the connection list share; the
// window decides what each one shows or says. A key without a callback is left to the widget.
struct RemarkKeys {
    std::function<void()> OnShowUserRemarks; // F2
    std::function<void()> OnShowCardNames;   // F3
    std::function<void()> OnShowLinkedApps;  // F12
    std::function<void(int index)> OnUserRemark; // Ctrl+1 … Ctrl+9 on the main keyboard: 0 … 8

    // Runs the key's callback; false when the key has none.
    bool Handle(const QKeyEvent& key) const;
    // The key has a callback, so the widget must see it before any window shortcut does.
    bool Wants(const QKeyEvent& key) const;

private:
    std::function<void()> Action(const QKeyEvent& key) const;
};

// A Ctrl+letter of the window's menus that a text box would otherwise keep for itself.
bool IsWindowShortcut(const QKeyEvent& key);

// Text2: the chat input. Enter sends it as remarks; Up and Down walk the sent inputs. A pasted
// text keeps its line feeds, so each pasted line becomes a remark of its own.
class ChatLine : public QLineEdit {
public:
    ChatLine(Table& table, QWidget* parent);

    RemarkKeys Keys;
    const ChatHistory& History() const { return history_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Table& table_;
    ChatHistory history_;
};
