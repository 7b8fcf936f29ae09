/*
 * Tests the small comment dialog: its object names, its caption, its three-character limit and its
 * fixed size. Above all, it checks what pressing Return in the text box does. The dialog takes a
 * callback that gets the typed text and returns whether it was applied. A true answer accepts and
 * closes the dialog, while a false answer leaves it open with a Rejected result. Keys are sent as
 * real key events, so the text box's own filtering and the dialog's default button both take part.
 */
#include "field/ui/CommentDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Key presses through the application, so a key the text box ignores goes on to the dialog.
void Press(QWidget* widget, int key, const QString& text = QString())
{
    // Key code 0 with text mimics a typed character; a named key such as Return passes empty text.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// One press per QChar, so this covers only characters that fit in one UTF-16 unit, as all the kana
// and kanji used here do.
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        Press(widget, 0, QString(c));
}

// Records each text the callback receives and the answer it will give.
struct Applied {
    QStringList texts;
    bool answer = true;
};

} // namespace

TEST(CommentDialog, EnterInTheTextBoxAppliesTheText)
{
    struct Case {
        const char* what;
        bool taken;
        bool stillOpen;
    };
    const Case cases[] = {
        {"applied: closes", true, false},
        {"no card selected any more: stays open", false, true},
    };
    for (const Case& c : cases) {
        Applied applied;
        applied.answer = c.taken;
        // The callback captures applied by reference, so every call is visible to the checks
        // below.
        CommentDialog dialog(
            [&applied](const QString& text) {
                applied.texts.append(text);
                return applied.answer;
            },
            nullptr);
        // The dialog must be shown before focus and key events reach the text box as they would
        // for a user.
        dialog.show();
        auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
        ASSERT_NE(text, nullptr);
        text->setFocus();
        Type(text, QStringLiteral("能力"));
        Press(text, Qt::Key_Return);

        // In both cases the callback runs exactly once with the typed text.
        EXPECT_EQ(applied.texts, QStringList{QStringLiteral("能力")}) << c.what;
        EXPECT_EQ(dialog.isVisible(), c.stillOpen) << c.what;
        EXPECT_EQ(dialog.result(), c.taken ? QDialog::Accepted : QDialog::Rejected) << c.what;
    }
}

// Typing a four-character word keeps only the first three characters. The dialog's minimum and
// maximum sizes match, and both controls lie inside its rectangle.
TEST(CommentDialog, TakesAtMostThreeCharactersAndFitsItsContents)
{
    CommentDialog dialog([](const QString&) { return true; }, nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("Form12"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("コメント"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("実行"));

    // Shown before typing so that the size checks below see the laid-out dialog.
    dialog.show();
    Type(text, QStringLiteral("使用済み"));
    EXPECT_EQ(text->text(), QStringLiteral("使用済"));

    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
    EXPECT_GE(dialog.width(), 131);
    EXPECT_GE(dialog.height(), 86);
    for (QWidget* child : {static_cast<QWidget*>(text), static_cast<QWidget*>(button)})
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->objectName().toStdString();
}
