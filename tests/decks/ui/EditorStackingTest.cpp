// The editors over the table under a real X server and window manager: a file dialog, a message
// or a question of an editor comes up over the editor and leaves it in front of the table.
//
// The test starts Xvfb and openbox itself and runs its own cases again in a child process on
// that display; every other window test stays on the offscreen platform.

#include "app/Table.h"
#include "app/ui/MainWindow.h"
#include "support/NetHarness.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kChildDisplay = "OVW32_STACKING_DISPLAY";

// Xvfb on a display it picks itself, with openbox managing it; gone with the object.
class WindowManagedDisplay {
public:
    // Empty when it could not be started; Problem() says why.
    QString Start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
            problem_ = QStringLiteral("Xvfb, openbox or xprop is not installed (scripts/install-deps)");
            return {};
        }
        // Xvfb writes the number of the display it took to its standard output.
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted() || !WaitUntil([this] { return server_.canReadLine(); }, 30000)) {
            problem_ = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_.readAllStandardError());
            return {};
        }
        display_ = u':' + QString::fromLatin1(server_.readLine().trimmed());
        if (!WaitUntil([this] { return Reachable(); }, 30000)) {
            problem_ = QStringLiteral("Xvfb does not answer on ") + display_ + QStringLiteral(": ")
                + QString::fromLocal8Bit(server_.readAllStandardError());
            return {};
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        manager_.setProcessEnvironment(environment);
        manager_.setProcessChannelMode(QProcess::MergedChannels);
        // The window manager is there once it names itself on the root window; one that gave up
        // at once is started again.
        for (int attempt = 0; attempt < 3 && Root(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty(); ++attempt) {
            manager_.start(openbox, {QStringLiteral("--sm-disable")});
            manager_.waitForStarted();
            WaitUntil([this] {
                return manager_.state() == QProcess::NotRunning || !Root(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty();
            }, 30000);
        }
        if (Root(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty()) {
            problem_ = QStringLiteral("openbox did not start on ") + display_ + QStringLiteral(": ")
                + QString::fromLocal8Bit(manager_.readAll());
            return {};
        }
        return display_;
    }
    QString Problem() const { return problem_; }

    ~WindowManagedDisplay()
    {
        for (QProcess* process : {&manager_, &server_}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }

    // The server takes connections.
    bool Reachable() const
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display_, QStringLiteral("-root"), QStringLiteral("-len"),
                                              QStringLiteral("1")});
        return xprop.waitForFinished(5000) && xprop.exitStatus() == QProcess::NormalExit && xprop.exitCode() == 0;
    }

    // A property of the root window as xprop prints it, or empty.
    QString Root(const QString& property) const { return RootProperty(display_, property); }

    static QString RootProperty(const QString& display, const QString& property)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-root"), property});
        xprop.waitForFinished(5000);
        const QString text = QString::fromLocal8Bit(xprop.readAllStandardOutput());
        return text.contains(QStringLiteral("not found")) || text.contains(QStringLiteral("no such")) ? QString() : text;
    }

private:
    QProcess server_;
    QProcess manager_;
    QString display_;
    QString problem_;
};

// The client windows from the bottom of the stack to the top, as the window manager keeps them.
QList<WId> Stacking()
{
    const QString text = WindowManagedDisplay::RootProperty(qEnvironmentVariable("DISPLAY"), QStringLiteral("_NET_CLIENT_LIST_STACKING"));
    QList<WId> windows;
    const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = id.globalMatch(text); match.hasNext();)
        windows.append(WId(match.next().captured().toULongLong(nullptr, 16)));
    return windows;
}

// The modal windows that come up are answered in turn by the functions given, from the event
// loop that shows them, once the window manager has put them on the screen.
class ModalAnswers {
public:
    void Next(std::function<void(QWidget*)> answer)
    {
        answers_.append(std::move(answer));
        if (!timer_.isActive()) {
            QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
            timer_.start(50);
        }
    }
    // The window each modal window belonged to, by name.
    QStringList Owners;
    bool AllAnswered() const { return answers_.isEmpty(); }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || answers_.isEmpty() || modal == answered_ || !modal->windowHandle() || !modal->windowHandle()->isExposed())
            return;
        answered_ = modal;
        Owners.append(modal->parentWidget() ? modal->parentWidget()->window()->objectName() : QStringLiteral("(none)"));
        answers_.takeFirst()(modal);
    }

    QTimer timer_;
    QList<std::function<void(QWidget*)>> answers_;
    QPointer<QWidget> answered_;
};

void Press(QWidget* modal, QMessageBox::StandardButton button)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box) << modal->metaObject()->className();
    box->button(button)->click();
}

void Choose(QWidget* modal, const QString& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_TRUE(dialog) << modal->metaObject()->className();
    // Typed into the name box and confirmed, as a person does it.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(name && buttons);
    name->setText(path);
    buttons->buttons().first()->click();
}

// The main window on a folder with the demo cards, shown and left to the window manager.
struct ManagedTable {
    TestFolder folder;
    Table table;
    std::unique_ptr<MainWindow> window;

    ManagedTable()
    {
        QFile::copy(QStringLiteral(OVW32_DEMO_FOLDER "/card.txt"), folder.FilePath(QStringLiteral("card.txt")));
        table.ProgramFolder = folder.Path();
        window = std::make_unique<MainWindow>(table);
        window->Load();
        window->show();
        RunEvents(300);
    }
    ~ManagedTable()
    {
        // Closing the table asks first; the test ends it without the question.
        window.reset();
    }

    QWidget* Open(const char* item, const char* name)
    {
        window->Menus().Item(QString::fromLatin1(item))->trigger();
        QWidget* editor = window->findChild<QWidget*>(QString::fromLatin1(name));
        RunEvents(300);
        return editor;
    }
};

// The editor lies above the table in the window manager's stack.
::testing::AssertionResult InFront(QWidget* editor, QWidget* table)
{
    RunEvents(400);
    const QList<WId> stack = Stacking();
    const qsizetype editorAt = stack.indexOf(editor->winId());
    const qsizetype tableAt = stack.indexOf(table->winId());
    if (editorAt >= 0 && tableAt >= 0 && editorAt > tableAt)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << editor->objectName().toStdString() << " at " << editorAt << ", the table at "
                                         << tableAt << " of " << stack.size() << " (bottom first)";
}

bool UnderTheWindowManager() { return qEnvironmentVariableIsSet(kChildDisplay); }

} // namespace

// Runs the cases below in a child on a display with a window manager.
TEST(EditorStacking, TheCasesRunUnderARealWindowManager)
{
    if (UnderTheWindowManager())
        GTEST_SKIP() << "the child runs the cases themselves";
    WindowManagedDisplay display;
    const QString name = display.Start();
    if (name.isEmpty())
        GTEST_SKIP() << display.Problem().toStdString();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name);
    environment.insert(QStringLiteral("OVW32_TEST_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(kChildDisplay), name);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EditorsOverTheTable.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << output.toStdString();
}

TEST(EditorsOverTheTable, TheDeckEditorStaysInFrontThroughSaveOpenExportAndThePrintQuestions)
{
    if (!UnderTheWindowManager())
        GTEST_SKIP() << "runs under the window manager the case above starts";
    ManagedTable managed;
    QWidget* editor = managed.Open("menuEDIT", "Form8");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(InFront(editor, managed.window.get()));
    auto* cards = editor->findChild<QListWidget*>(QStringLiteral("List1"));
    cards->setCurrentRow(0);
    editor->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
    const QString deck = managed.folder.FilePath(QStringLiteral("built.dec"));
    const auto tool = [editor](const char* name) { editor->findChild<QAbstractButton*>(QString::fromLatin1(name))->click(); };

    ModalAnswers answers;
    // 保存: the file dialog, then "保存しました".
    answers.Next([&](QWidget* modal) { Choose(modal, deck); });
    answers.Next([](QWidget* modal) { Press(modal, QMessageBox::Ok); });
    tool("Image2");
    EXPECT_TRUE(QFile::exists(deck));
    EXPECT_TRUE(InFront(editor, managed.window.get())) << "after 保存";

    // 開く the file just saved.
    answers.Next([&](QWidget* modal) { Choose(modal, deck); });
    tool("Image3");
    EXPECT_TRUE(InFront(editor, managed.window.get())) << "after 開く";

    // The text export over an existing file: the dialog, "上書きしますか？", "書き込みました".
    const QString text = managed.folder.FilePath(QStringLiteral("built.txt"));
    QFile(text).open(QIODevice::WriteOnly);
    answers.Next([&](QWidget* modal) { Choose(modal, text); });
    answers.Next([](QWidget* modal) { Press(modal, QMessageBox::Ok); });
    answers.Next([](QWidget* modal) { Press(modal, QMessageBox::Ok); });
    tool("Image4");
    EXPECT_TRUE(InFront(editor, managed.window.get())) << "after the text export";

    // The sheet's questions: the side board too? and the short deck, declined.
    answers.Next([](QWidget* modal) { Press(modal, QMessageBox::No); });
    answers.Next([](QWidget* modal) { Press(modal, QMessageBox::Cancel); });
    tool("Image5");
    EXPECT_TRUE(InFront(editor, managed.window.get())) << "after the print questions";

    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Owners.join(u' ').toStdString(), QStringList(8, QStringLiteral("Form8")).join(u' ').toStdString());
}

TEST(EditorsOverTheTable, TheSealedDeckEditorStaysInFrontThroughSaveAndThePrintQuestion)
{
    if (!UnderTheWindowManager())
        GTEST_SKIP() << "runs under the window manager the case above starts";
    ManagedTable managed;
    managed.window->ShowSealedEditor();
    RunEvents(300);
    QWidget* editor = managed.window->findChild<QWidget*>(QStringLiteral("Form11"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(InFront(editor, managed.window.get()));
    const auto tool = [editor](const char* name) { editor->findChild<QAbstractButton*>(QString::fromLatin1(name))->click(); };

    ModalAnswers answers;
    answers.Next([&](QWidget* modal) { Choose(modal, managed.folder.FilePath(QStringLiteral("pool.sdc"))); });
    answers.Next([](QWidget* modal) { Press(modal, QMessageBox::Ok); });
    tool("Image2");
    EXPECT_TRUE(InFront(editor, managed.window.get())) << "after 保存";

    answers.Next([](QWidget* modal) { Press(modal, QMessageBox::Cancel); });
    tool("Image5");
    EXPECT_TRUE(InFront(editor, managed.window.get())) << "after the print question";

    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Owners.join(u' ').toStdString(), QStringList(3, QStringLiteral("Form11")).join(u' ').toStdString());
}
