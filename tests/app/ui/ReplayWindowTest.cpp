// The replay window as a viewer uses it: marks, the time line, playing, and what it says of odd
// files.

#include "app/ui/ReplayWindow.h"

#include "app/ui/ReplayTimeline.h"
#include "support/BrowserPage.h"
#include "support/DemoProgram.h"
#include "support/NetHarness.h"
#include "support/QuietUi.h"
#include "support/RecordedGame.h"
#include "support/TestFiles.h"
#include "web/WebView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSet>
#include <QTest>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A recording parsed from the bytes RecordedGameWriter writes for the given line count with the
// demo cards.
Recording Game(int lines) { return ParseRecording(RecordedGameWriter(DemoGameCards).Write(lines)); }

// What a fresh replay shows at that moment, drawn for the window's field.
QImage FieldAt(const Table& program, const Recording& recording, qint64 ms, QSize size)
{
    // A separate Replay seeked to ms gives the picture the window's field should show there. The
    // window is compared with a fresh replay rather than with its own state.
    Replay replay(program, recording);
    replay.SeekTo(ms);
    return replay.DrawField(size);
}

// The lines a log view shows after a jump or a step: the log's last ones.
qsizetype LogLinesShown(const ReplayWindow& window)
{
    // The log view keeps at most KeptLogLines lines; the checks add one for the empty block after
    // the final newline.
    return qsizetype(std::min<qint64>(window.Shown().Screen().LogCount, ReplayScreen::KeptLogLines));
}

// Until the window found its marks and the states along the recording.
void WaitUntilReady(const ReplayWindow& window)
{
    ASSERT_TRUE(WaitUntil([&] { return window.Ready(); }, 20000));
}

void Drag(QWidget* widget, QMouseEvent::Type type, int x)
{
    // The event is placed at x on the widget's vertical middle. The left button counts as held
    // except on release.
    QMouseEvent event(type, QPointF(x, widget->height() / 2), widget->mapToGlobal(QPointF(x, widget->height() / 2)),
                      Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(ReplayWindow, JumpsFromMarkToMarkAndShowsWhatPlayingUpToThereShows)
{
    DemoProgram program;
    const Recording game = Game(5000);
    ReplayWindow window(program.table, game, QStringLiteral("game.ovr"), nullptr);
    window.show();
    auto* field = window.findChild<ReplayFieldView*>(QStringLiteral("replayField"));
    auto* log = window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"));
    auto* next = window.findChild<QToolButton*>(QStringLiteral("replayNext"));
    auto* previous = window.findChild<QToolButton*>(QStringLiteral("replayPrevious"));
    ASSERT_TRUE(field && log && next && previous);
    WaitUntilReady(window);
    const QList<ReplayMark>& marks = window.Marks();
    ASSERT_GT(marks.size(), 50);
    EXPECT_FALSE(previous->isEnabled());
    // Opened, it shows the first moment: the field and counts the recording starts with.
    EXPECT_EQ(window.Shown().LinesApplied(), 2);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("相手手札:0/デッキ:0/TMP:0/勝利点:0"));

    // Through the first marks one by one (marks of one moment count once), then back.
    QList<qint64> visited;
    for (int step = 0; step < 12; ++step) {
        next->click();
        visited.append(window.Position());
        EXPECT_EQ(field->Picture(), FieldAt(program.table, game, window.Position(), field->size())) << "mark " << step;
        EXPECT_EQ(log->blockCount(), LogLinesShown(window) + 1);
    }
    // Every position visited is the time of some mark, and the positions rise strictly, so marks
    // sharing one moment take a single click.
    for (qsizetype i = 0; i < visited.size(); ++i) {
        EXPECT_TRUE(std::any_of(marks.cbegin(), marks.cend(), [&](const ReplayMark& m) { return m.Ms == visited[i]; }));
        if (i > 0) {
            EXPECT_GT(visited[i], visited[i - 1]);
        }
    }
    previous->click();
    EXPECT_EQ(window.Position(), visited[visited.size() - 2]);
    EXPECT_EQ(field->Picture(), FieldAt(program.table, game, window.Position(), field->size()));
    EXPECT_EQ(log->blockCount(), LogLinesShown(window) + 1);

    // A drag along the time line shows each moment it passes, back and forth.
    auto* timeline = window.findChild<ReplayTimeline*>(QStringLiteral("replayTimeline"));
    ASSERT_TRUE(timeline);
    // A press at three quarters of the time line jumps there. A move and release at one quarter
    // end the drag at that moment.
    const int quarter = timeline->width() / 4;
    Drag(timeline, QEvent::MouseButtonPress, quarter * 3);
    EXPECT_EQ(window.Position(), timeline->MsAt(quarter * 3));
    Drag(timeline, QEvent::MouseMove, quarter);
    Drag(timeline, QEvent::MouseButtonRelease, quarter);
    EXPECT_EQ(window.Position(), timeline->MsAt(quarter));
    EXPECT_EQ(field->Picture(), FieldAt(program.table, game, window.Position(), field->size()));
    EXPECT_EQ(log->blockCount(), LogLinesShown(window) + 1);
    // The time label ends with the clock of the recording's full length.
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("replayTime"))->text().endsWith(ReplayClock(game.Length())));

    // A jump shows the last lines of a long log up to the moment, the newest at the bottom.
    window.SeekTo(game.Length());
    ASSERT_GT(window.Shown().Screen().LogCount, 500);
    window.SeekTo(game.Length() - 1);
    EXPECT_EQ(log->blockCount(), 501);
    EXPECT_EQ(log->document()->lastBlock().previous().text() + u'\n', LogText({window.Shown().Screen().Log.last()}));
}

TEST(ReplayWindow, PlaysAtTheChosenSpeedAndStopsAtTheEnd)
{
    DemoProgram program;
    ReplayWindow window(program.table, Game(400), QStringLiteral("game.ovr"), nullptr);
    window.show();
    auto* play = window.findChild<QToolButton*>(QStringLiteral("replayPlay"));
    auto* speed = window.findChild<QComboBox*>(QStringLiteral("replaySpeed"));
    ASSERT_TRUE(play && speed);
    // Five speeds, the fifth being ×16, which the test picks.
    EXPECT_EQ(speed->count(), 5);
    EXPECT_EQ(speed->itemText(4), QStringLiteral("×16"));
    speed->setCurrentIndex(4);
    play->click();
    EXPECT_TRUE(window.Playing());
    EXPECT_EQ(play->text(), QStringLiteral("❚❚ 一時停止"));
    // 400 ms of events at ×16 must reach between 16 × 300 = 4800 and 16 × 1500 = 24000 ms of the
    // game, which leaves room for slow timers.
    RunEvents(400);
    play->click();
    EXPECT_FALSE(window.Playing());
    // At sixteen times the pace 0.4 s of play cover several seconds of the game.
    const qint64 reached = window.Position();
    EXPECT_GE(reached, 16 * 300);
    EXPECT_LT(reached, 16 * 1500);
    EXPECT_EQ(window.Shown().LinesApplied(), window.Shown().Lines().LinesUpTo(reached));
    // Once paused, another 100 ms of events leaves the position where it was.
    RunEvents(100);
    EXPECT_EQ(window.Position(), reached);

    // Started 500 ms before the end, playing stops by itself exactly at the length, restores the
    // play caption and disables the next-mark button.
    window.SeekTo(window.Shown().Lines().Length() - 500);
    play->click();
    EXPECT_TRUE(WaitUntil([&] { return !window.Playing(); }));
    EXPECT_EQ(window.Position(), window.Shown().Lines().Length());
    EXPECT_EQ(play->text(), QStringLiteral("▶ 再生"));
    EXPECT_FALSE(window.findChild<QToolButton*>(QStringLiteral("replayNext"))->isEnabled());
}

TEST(ReplayWindow, SpaceAndThePageKeysWorkWhereverTheFocusIs)
{
    DemoProgram program;
    ReplayWindow window(program.table, Game(2000), QStringLiteral("game.ovr"), nullptr);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    WaitUntilReady(window);
    // The moments of the marks after the start, each once.
    QList<qint64> moments;
    // The moments of marks after the start, each listed once, are the targets that PageDown should
    // reach in turn.
    for (const ReplayMark& mark : window.Marks())
        if (mark.Ms > 0 && !moments.contains(mark.Ms))
            moments.append(mark.Ms);
    ASSERT_GT(moments.size(), 2);
    for (const char* name : {"ReplayWindow", "Text3", "replaySpeed", "replayPlay", "replayNext", "replayPrevious"}) {
        SCOPED_TRACE(name);
        // The window itself is the focus when its own object name is the one listed; otherwise a
        // child of that name is used.
        QWidget* focus = window.objectName() == QLatin1String(name) ? &window : window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(focus);
        focus->setFocus();
        // Every round starts from 0, so the first PageDown lands on the first moment whatever the
        // previous round left.
        window.SeekTo(0);
        QTest::keyClick(focus, Qt::Key_PageDown);
        EXPECT_TRUE(WaitUntil([&] { return window.Position() == moments[0]; }, 1000));
        QTest::keyClick(focus, Qt::Key_PageDown);
        EXPECT_TRUE(WaitUntil([&] { return window.Position() == moments[1]; }, 1000));
        QTest::keyClick(focus, Qt::Key_PageUp);
        EXPECT_TRUE(WaitUntil([&] { return window.Position() == moments[0]; }, 1000));
        QTest::keyClick(focus, Qt::Key_Space);
        EXPECT_TRUE(WaitUntil([&] { return window.Playing(); }, 1000));
        QTest::keyClick(focus, Qt::Key_Space);
        EXPECT_TRUE(WaitUntil([&] { return !window.Playing(); }, 1000));
    }
    // The speed combo still shows its first entry, so the keys never reached it even when it had
    // the focus.
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("replaySpeed"))->currentIndex(), 0) << "the keys stay the window's";
}

TEST(ReplayWindow, SaysWhatItSkippedAndWhenAnotherVersionRecordedIt)
{
    DemoProgram program;
    QByteArray bytes = RecordedGameWriter({1, 12}).Write(100);
    // The header's version is changed, one junk line is inserted after the header, and three bytes
    // are cut from the end. The junk line and the cut last line are the two lines the status
    // counts as skipped.
    bytes.replace("\t0.9.96\t", "\t0.8.0\t");
    bytes.insert(bytes.indexOf("\r\n") + 2, "what is this\r\n");
    bytes.chop(3);
    ReplayWindow window(program.table, ParseRecording(bytes), QStringLiteral("cut.ovr"), nullptr);
    const QString status = window.findChild<QLabel*>(QStringLiteral("replayStatus"))->text();
    EXPECT_TRUE(status.contains(QStringLiteral("読めない行を2行飛ばしました"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("別のバージョン（0.8.0）で記録されたリプレイです"))) << status.toStdString();
    window.SeekTo(window.Shown().Lines().Length());
    // Seeking to the end applies every line that was parsed.
    EXPECT_EQ(window.Shown().LinesApplied(), window.Shown().Lines().Size());
}

TEST(ReplayClock, ShowsMinutesAndFromAnHourOnHours)
{
    // Milliseconds are cut down to whole seconds, so 59999 shows 0:59. Hours appear only from
    // 3600000: 3600000 + 62000 shows 1:01:02.
    EXPECT_EQ(ReplayClock(0), QStringLiteral("0:00"));
    EXPECT_EQ(ReplayClock(59999), QStringLiteral("0:59"));
    EXPECT_EQ(ReplayClock(61000), QStringLiteral("1:01"));
    EXPECT_EQ(ReplayClock(3599999), QStringLiteral("59:59"));
    EXPECT_EQ(ReplayClock(3600000 + 62000), QStringLiteral("1:01:02"));
}

// A host's own recording, opened: from the first moment both counts show, the host's under
// "自分" as its table showed them, and the window says whose view it is.
TEST(ReplayWindow, ShowsBothCountsFromTheFirstMomentAndWhoseViewItIs)
{
    DemoProgram program;
    QByteArray bytes = RecordingHeaderLine({QStringLiteral("0.9.96"), {}, RecordingView::Host, QStringLiteral("花子")});
    // The two lines at time 0 set the host's counts before any seek. The line at 900 ms, with its
    // 2 prefix, fills the opponent's label once the window has seeked there.
    bytes += RecordedLineBytes(0, ">FDCLR") + RecordedLineBytes(0, ">DATA, 3,40,1,529,405");
    bytes += RecordedLineBytes(900, "2>DATA, 5,34,0,529,405,2");
    ReplayWindow window(program.table, ParseRecording(bytes), QStringLiteral("host.ovr"), nullptr);
    window.show();
    const auto text = [&window](const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("Label1"), QStringLiteral("自分手札:3/デッキ:40/TMP:0/勝利点:1"));
    EXPECT_EQ(text("Label2"), QStringLiteral("相手手札:0/デッキ:0/TMP:0/勝利点:0"));
    EXPECT_EQ(text("replayView"), QStringLiteral("花子（ホスト）の視点"));
    window.SeekTo(900);
    EXPECT_EQ(text("Label2"), QStringLiteral("相手手札:5/デッキ:34/TMP:2/勝利点:0"));
}

// A window closed while it still prepares a long recording closes at once, its thread stopped.
TEST(ReplayWindow, ClosedWhilePreparingALongRecordingItStopsItsThread)
{
    DemoProgram program;
    // A recording of 400000 lines keeps the window preparing long enough to be destroyed before it
    // is ready.
    auto window = std::make_unique<ReplayWindow>(program.table, Game(400000), QStringLiteral("game.ovr"), nullptr);
    window->show();
    RunEvents(50);
    EXPECT_FALSE(window->Ready());
    EXPECT_NE(window->findChild<QLabel*>(QStringLiteral("replayStatus"))->text().indexOf(QStringLiteral("印を探しています")), -1);
    // Destroying the window while it still prepares must return, with its preparing thread
    // stopped.
    window.reset();
}

// A recording played in a real browser's page reaches, at each jump mark, the moment and the field
// the replay window shows there.
TEST(ReplayWindow, APageInABrowserShowsTheWindowsFieldAtEveryMark)
{
    if (BrowserPage::Chromium().isEmpty())
        GTEST_SKIP() << "no chromium to open the page in";
    DemoProgram program;
    const QByteArray file = RecordedGameWriter(DemoGameCards).Write(3000);
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("replay")));
    folder.WriteBytes(QStringLiteral("replay/261214-101500.ovr"), file);
    QuietUi serverUi;
    Table server;
    server.Ui = &serverUi;
    // A second table serves the replay folder over HTTP, with its own quiet UI so that no windows
    // open.
    server.ProgramFolder = folder.Path();
    WebView web(server);
    // Listening on 0 takes any free port; Port() reports it for the page's address.
    ASSERT_TRUE(web.Listen(0));

    ReplayWindow window(program.table, ParseRecording(file), QStringLiteral("261214-101500.ovr"), nullptr);
    window.show();
    WaitUntilReady(window);
    auto* next = window.findChild<QToolButton*>(QStringLiteral("replayNext"));
    auto* time = window.findChild<QLabel*>(QStringLiteral("replayTime"));
    ASSERT_TRUE(next && time);
    BrowserPage page(QStringLiteral("http://127.0.0.1:%1/?replay=261214-101500.ovr").arg(web.Port()));
    ASSERT_TRUE(page.Open()) << page.Trouble().toStdString();
    ASSERT_TRUE(page.WaitFor(QStringLiteral("document.getElementById('state').textContent === 'リプレイ「261214-101500.ovr」'")));
    EXPECT_EQ(page.Evaluate(QStringLiteral("document.getElementById('view').textContent")).toString(),
              window.findChild<QLabel*>(QStringLiteral("replayView"))->text());
    // The page's size line must give the same line count and mark count as the window.
    EXPECT_EQ(page.Evaluate(QStringLiteral("document.getElementById('size').textContent")).toString(),
              QStringLiteral("%1行・印%2個").arg(window.Shown().Lines().Size()).arg(window.Marks().size()));

    const QString shown = QStringLiteral("document.getElementById('time').textContent + ' ' + document.getElementById('field').dataset.cards");
    int marks = 0;
    // Each step clicks next in both the window and the page. The page must then show the window's
    // time label and the cards on the window's field.
    while (next->isEnabled()) {
        next->click();
        ASSERT_TRUE(page.Evaluate(QStringLiteral("document.getElementById('next').click(), true")).toBool());
        const QString expected = time->text() + u' ' + PageCardsOf(window.Shown().State().Field);
        EXPECT_TRUE(page.WaitFor(QStringLiteral("%1 === %2").arg(shown, JsString(expected))))
            << "mark " << marks << ": the window shows " << expected.toStdString() << "\nthe page "
            << page.Evaluate(shown).toString().toStdString();
        ++marks;
    }
    QSet<qint64> moments;
    for (const ReplayMark& mark : window.Marks())
        moments.insert(mark.Ms);
    ASSERT_GT(moments.size(), 20);
    // One click per distinct moment: marks sharing a time count once. At the end, the page's next
    // button is disabled too.
    EXPECT_EQ(marks, moments.size());
    EXPECT_TRUE(page.Evaluate(QStringLiteral("document.getElementById('next').disabled")).toBool());
}
