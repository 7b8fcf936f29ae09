#include "LogView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool IsCopyKey(const QKeyEvent& key) { return key.modifiers() == Qt::ControlModifier && key.key() == Qt::Key_C; }

} // namespace

LogView::LogView(QWidget* parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("Text3"));
    setReadOnly(true);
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
    return QTextEdit::event(event);
}

void LogView::keyPressEvent(QKeyEvent* event)
{
    if (Keys.Handle(*event)) {
        event->accept();
        return;
    }
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        if (event->key() == Qt::Key_C)
            QTextEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    if (!target_) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    target_->setFocus(Qt::OtherFocusReason);
    // Only keys that type something follow the focus; arrows and the like just move it.
    if (!event->text().isEmpty()) {
        QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                        event->count());
        QApplication::sendEvent(target_, &typed);
    }
    event->accept();
}
