/*
 * Routes keys in the chat input box. The shared remark keys run the window's callbacks, the menus'
 * Ctrl+letters are passed up to the window, Enter sends the text, and Up and Down recall earlier
 * inputs. event() decides during ShortcutOverride who gets a key, and keyPressEvent() then acts on
 * it. Both go through RemarkKeys::Action, so the box claims a key exactly when that key has a
 * callback.
 */
#include "ChatLine.h"

#include "app/Fonts.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

// Ctrl+1 … Ctrl+9 of the main keyboard as 0 … 8; -1 for any other key.
int UserRemarkIndex(const QKeyEvent& key)
{
    // Digits from the number pad carry KeypadModifier and are left to the widget; Shift and the
    // other modifiers are not checked.
    if (!key.modifiers().testFlag(Qt::ControlModifier) || key.modifiers().testFlag(Qt::KeypadModifier))
        return -1;
    if (key.key() < Qt::Key_1 || key.key() > Qt::Key_9)
        return -1;
    // Key_1..Key_9 are consecutive, so Ctrl+1 gives 0 and Ctrl+9 gives 8.
    return key.key() - Qt::Key_1;
}

} // namespace

std::function<void()> RemarkKeys::Action(const QKeyEvent& key) const
{
    switch (key.key()) {
    case Qt::Key_F2:
        // An F-key's callback is returned as it is; an empty one leaves the key to the widget.
        return OnShowUserRemarks;
    case Qt::Key_F3:
        return OnShowCardNames;
    case Qt::Key_F12:
        return OnShowLinkedApps;
    default:
        break;
    }
    const int index = UserRemarkIndex(key);
    if (index < 0 || !OnUserRemark)
        return {};
    // The callback is copied, so the returned action still runs even if OnUserRemark is replaced
    // before it is called.
    return [callback = OnUserRemark, index] { callback(index); };
}

bool RemarkKeys::Handle(const QKeyEvent& key) const
{
    const auto action = Action(key);
    if (!action)
        return false;
    action();
    return true;
}

bool RemarkKeys::Wants(const QKeyEvent& key) const { return bool(Action(key)); }

bool IsWindowShortcut(const QKeyEvent& key)
{
    static constexpr Qt::Key menuKeys[] = {Qt::Key_A, Qt::Key_B, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G,
                                           Qt::Key_H, Qt::Key_I, Qt::Key_K, Qt::Key_L, Qt::Key_N, Qt::Key_P,
                                           Qt::Key_R, Qt::Key_S, Qt::Key_T, Qt::Key_Y, Qt::Key_Z};
    // Must be exactly Ctrl, so Ctrl+Shift+letter stays with the text box.
    if (key.modifiers() != Qt::ControlModifier)
        return false;
    return std::find(std::begin(menuKeys), std::end(menuKeys), key.key()) != std::end(menuKeys);
}

ChatLine::ChatLine(Table& table, QWidget* parent)
    : QLineEdit(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("Text2"));
    setFont(ProportionalGothicFont(11.25));
}

bool ChatLine::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting ShortcutOverride makes Qt deliver the key to this widget as a key press
        // instead of firing a window shortcut. Ignoring a menu Ctrl+letter lets the window's
        // shortcut run even though a line edit would otherwise keep that key.
        if (Keys.Wants(*key)) {
            key->accept();
            return true;
        }
        if (IsWindowShortcut(*key)) {
            key->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void ChatLine::keyPressEvent(QKeyEvent* event)
{
    if (Keys.Handle(*event)) {
        event->accept();
        return;
    }
    std::optional<QString> shown;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The box is cleared only when SendChatInput reports success; otherwise the text stays for
        // editing. Enter is accepted either way, so it does not go on to the parent widgets.
        if (SendChatInput(table_, history_, text()))
            clear();
        event->accept();
        return;
    case Qt::Key_Up:
        shown = history_.Up();
        break;
    case Qt::Key_Down:
        shown = history_.Down();
        break;
    default:
        break;
    }
    // When Up or Down give no entry, the text stays and QLineEdit handles the key.
    if (shown) {
        setText(*shown);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
