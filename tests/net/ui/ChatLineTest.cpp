/*
 * Tests, by sending synthetic Qt key events, how a chat input line and a log view handle keys.
 * Enter announces the chat line's text, Up and Down recall earlier sends, and pasted text becomes
 * one remark per line. Function keys and Ctrl with a digit reach the same callbacks from both
 * boxes, and typing in the log goes into the chat line. The fixture puts both widgets in one shown
 * window and points the log at the chat line. Both boxes share one set of callbacks that record
 * their names into calls.
 */
#include "net/ui/ChatLine.h"
#include "net/ui/LogView.h"

#include "support/RecordingUi.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Sends a press and then a release, so a widget that acts on either event sees a whole keystroke.
void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Each character goes out with key code 0 and only its text, so the widget has to go by the event
// text.
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        Press(widget, 0, Qt::NoModifier, QString(c));
}

// Whether the widget keeps the key for itself instead of letting a window shortcut have it.
bool KeepsFromShortcuts(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
    // A QEvent is constructed accepted, so it is ignored first; isAccepted then shows only what
    // the widget decided.
    override.ignore();
    QApplication::sendEvent(widget, &override);
    return override.isAccepted();
}

struct ChatLineTest : ::testing::Test, TableFixture {
    QWidget window;
    // Members are built in declaration order, so the window exists before both children that are
    // parented to it.
    ChatLine* chat = new ChatLine(table, &window);
    LogView* log = new LogView(&window);
    QStringList calls;

    ChatLineTest()
    {
        // Links the log to the chat line, which lets characters typed in the log land in the chat
        // line.
        log->SetTypingTarget(chat);
        RemarkKeys keys;
        keys.OnShowUserRemarks = [this] { calls.append(QStringLiteral("user remarks")); };
        keys.OnShowCardNames = [this] { calls.append(QStringLiteral("card names")); };
        keys.OnShowLinkedApps = [this] { calls.append(QStringLiteral("linked apps")); };
        keys.OnUserRemark = [this](int index) { calls.append(QStringLiteral("remark %1").arg(index)); };
        chat->Keys = keys;
        log->Keys = keys;
        // The window is shown so that focusWidget reflects focus changes.
        window.show();
    }

    void Send(const QString& text)
    {
        Type(chat, text);
        Press(chat, Qt::Key_Return);
    }
};

} // namespace

TEST_F(ChatLineTest, EnterAnnouncesTheInputAndEmptiesIt)
{
    EXPECT_EQ(chat->objectName(), QStringLiteral("Text2"));
    Send(QStringLiteral("よろしく"));
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("発言「よろしく」")});
    EXPECT_EQ(chat->text(), QString());

    // With the line now empty, Enter announces nothing more and the count stays at 1.
    Press(chat, Qt::Key_Return);
    EXPECT_EQ(Announced().size(), 1);
}

TEST_F(ChatLineTest, UpAndDownBringBackSentInputs)
{
    Send(QStringLiteral("最初"));
    Send(QStringLiteral("次"));
    // Trace: Up gives the newest send "次", then "最初". Down goes back to "次", then past the newest
    // to an empty line, and it stays empty.
    const QStringList expected{"次", "最初", "次", "", ""};
    const int keys[] = {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down};
    QStringList shown;
    for (int key : keys) {
        Press(chat, key);
        shown.append(chat->text());
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(ChatLineTest, APastedTwoLineTextBecomesTwoRemarks)
{
    // The clipboard holds two lines split by CRLF; one paste and one Enter should announce each
    // line separately.
    QApplication::clipboard()->setText(QStringLiteral("一行目\r\n二行目"));
    Press(chat, Qt::Key_V, Qt::ControlModifier);
    Press(chat, Qt::Key_Return);
    EXPECT_EQ(Announced(), (QStringList{QStringLiteral("発言「一行目」"), QStringLiteral("発言「二行目」")}));
}

TEST_F(ChatLineTest, RemarkKeysReachTheWindowFromBothBoxes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList calls;
    };
    // Ctrl+3 gives index 2 and Ctrl+9 gives 8, so digit n maps to n-1. Ctrl+0 and the keypad 3
    // call nothing.
    const Case cases[] = {
        {Qt::Key_F2, Qt::NoModifier, {"user remarks"}},
        {Qt::Key_F3, Qt::NoModifier, {"card names"}},
        {Qt::Key_F12, Qt::NoModifier, {"linked apps"}},
        {Qt::Key_3, Qt::ControlModifier, {"remark 2"}},
        {Qt::Key_9, Qt::ControlModifier, {"remark 8"}},
        {Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier, {}},
        {Qt::Key_0, Qt::ControlModifier, {}},
    };
    for (QWidget* box : {static_cast<QWidget*>(chat), static_cast<QWidget*>(log)}) {
        for (const Case& c : cases) {
            calls.clear();
            const QString what = box->objectName() + u' ' + QKeySequence(c.key | c.modifiers).toString();
            // A box should keep a key from window shortcuts exactly when that key fires a
            // callback.
            EXPECT_EQ(KeepsFromShortcuts(box, c.key, c.modifiers), !c.calls.isEmpty()) << what.toStdString();
            Press(box, c.key, c.modifiers);
            EXPECT_EQ(calls, c.calls) << what.toStdString();
        }
    }
    // None of the Ctrl+digit presses may leave a digit in the chat line.
    EXPECT_EQ(chat->text(), QString());
}

TEST_F(ChatLineTest, MenuShortcutsAreNotKeptByTheBoxes)
{
    struct Case {
        QWidget* box;
        int key;
        bool kept;
    };
    // The chat line leaves Ctrl+A, Z and Y to window shortcuts but keeps cut, copy and paste. The
    // log keeps only copy.
    const Case cases[] = {
        {chat, Qt::Key_A, false}, {chat, Qt::Key_Z, false}, {chat, Qt::Key_Y, false},
        {chat, Qt::Key_C, true},  {chat, Qt::Key_V, true},  {chat, Qt::Key_X, true},
        {log, Qt::Key_A, false},  {log, Qt::Key_C, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepsFromShortcuts(c.box, c.key, Qt::ControlModifier), c.kept)
            << c.box->objectName().toStdString() << " Ctrl+" << QKeySequence(c.key).toString().toStdString();
}

TEST_F(ChatLineTest, TypingInTheLogTypesIntoTheChatLine)
{
    log->setPlainText(QStringLiteral("太郎:発言「よろしく」"));
    log->setFocus();
    Type(log, QStringLiteral("は"));
    // The first character typed in the log moves focus to the chat line.
    EXPECT_EQ(window.focusWidget(), chat);
    Type(log, QStringLiteral("い"));
    EXPECT_EQ(chat->text(), QStringLiteral("はい"));

    // Keys that type nothing only move the focus; Enter typed in the log sends the chat line.
    Press(log, Qt::Key_Up);
    EXPECT_EQ(chat->text(), QStringLiteral("はい"));
    Press(log, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(Announced(), QStringList{QStringLiteral("発言「はい」")});
    // Enter sent through the log must not change the log's own text.
    EXPECT_EQ(log->toPlainText(), QStringLiteral("太郎:発言「よろしく」"));
}

TEST_F(ChatLineTest, CtrlKeysInTheLogCopyAndNothingElse)
{
    log->setPlainText(QStringLiteral("太郎:発言「よろしく」"));
    log->selectAll();
    log->setFocus();
    // Ctrl+A in the log neither moves focus nor types anything into the chat line, and the
    // selection stays for the copy.
    Press(log, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.focusWidget(), log);
    EXPECT_EQ(chat->text(), QString());
    Press(log, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("太郎:発言「よろしく」"));
}
