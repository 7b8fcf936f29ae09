/*
 * Shows the game log read-only. It appends coloured lines in a single edit and keeps at most
 * MaximumLines blocks, dropping the oldest. Key handling follows the chat line: the remark keys
 * and Ctrl+C are claimed during ShortcutOverride, and the other menu Ctrl+letters go to the
 * window. A key that types text moves the focus to the typing target, and a copy of the key is
 * sent on to it.
 */
#include "LogView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace {

bool IsCopyKey(const QKeyEvent& key) { return key.modifiers() == Qt::ControlModifier && key.key() == Qt::Key_C; }

} // namespace

LogView::LogView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text3"));
    setReadOnly(true);
    document()->setMaximumBlockCount(MaximumLines);
}

void LogView::AppendLines(const QList<LogLine>& lines)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // One edit: the lines are laid out once, however many come.
    cursor.beginEditBlock();
    for (const LogLine& line : lines) {
        QTextCharFormat format;
        format.setForeground(ToQColor(line.TextColour));
        QString text = line.Text;
        // CR LF is replaced first and a lone CR after it, so "a\r\nb" gives one line break, not
        // two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        cursor.insertText(text, format);
    }
    cursor.endEditBlock();
    // The log never ends with more than the one empty line its last line break leaves.
    const QTextBlock last = document()->lastBlock();
    // Example: "x\n" followed by "\n" leaves the blocks "x", "", "". The last two are empty, so
    // one break is deleted. With two blocks or fewer, nothing is removed.
    if (document()->blockCount() > 2 && last.text().isEmpty() && last.previous().text().isEmpty()) {
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

bool LogView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Keys.Wants(*key) || IsCopyKey(*key)) {
            key->accept();
            return true;
        }
        if (IsWindowShortcut(*key)) {
            key->ignore();
            return false;
        }
    }
    return QPlainTextEdit::event(event);
}

void LogView::keyPressEvent(QKeyEvent* event)
{
    if (Keys.Handle(*event)) {
        event->accept();
        return;
    }
    // Every other Ctrl key is swallowed here, so keys such as Ctrl+V reach neither the read-only
    // log nor the chat line.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        if (event->key() == Qt::Key_C)
            QPlainTextEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    // With no target set, or once QPointer has cleared a deleted one, the log handles its own
    // keys.
    if (!target_) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    target_->setFocus(Qt::OtherFocusReason);
    // Only keys that type something follow the focus; arrows and the like just move it.
    if (!event->text().isEmpty()) {
        // The copy carries the same key, modifiers, text, repeat flag and count. sendEvent
        // delivers it before returning, after the focus has moved, so the character lands in the
        // target at once.
        QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                        event->count());
        QApplication::sendEvent(target_, &typed);
    }
    event->accept();
}
