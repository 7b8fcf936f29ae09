/*
 * Tests how a game line is announced: on screen, in the day's log file and to the peers, followed
 * by a status line of pile counts. A failing log file is reported once and again on recovery. The
 * fixture gives a table recorded by fake UI and transport objects and a program folder whose log/
 * files can be read back. Announce prefixes the nickname and both shows and sends, while
 * WriteLogLine only shows and logs. SetScrollStop, OpenLogFile and SwitchLogging change where the
 * later lines go.
 */
#include "log/GameLog.h"

#include "support/RecordingUi.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using Write = RecordingTransport::Write;

// Combines gtest with TableFixture, which supplies the table, ui, wire and Folder used by every
// test.
struct GameLogTest : ::testing::Test, TableFixture {
    // The four colours differ, so each check on TextColour tells which of the four kinds a line
    // was given.
    GameLogTest()
    {
        // Colours apart from each other and from a LogLine's default.
        table.Colours = {0x000011, 0x000022, 0x000033, 0x000044};
    }

    // Fills the first slots of the hand, deck and temp piles, so the status line shows those
    // counts.
    void FillPiles(int hand, int deck, int temp)
    {
        for (int i = 0; i < hand; ++i)
            table.Zones.HandPile[std::size_t(i)] = Dragon;
        for (int i = 0; i < deck; ++i)
            table.Zones.DeckPile[std::size_t(i)] = Sword;
        for (int i = 0; i < temp; ++i)
            table.Zones.TempPile[std::size_t(i)] = Flash;
    }
};

// Named after the order of table.Colours: own remark, own action, peer remark, peer action.
constexpr Colour OwnRemark = 0x11, OwnAction = 0x22, PeerRemark = 0x33, PeerAction = 0x44;

// The largest file this process may write, for as long as it lives: a write past it fails as on a
// full disk (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard one. Ignoring SIGXFSZ makes an oversized write
    // fail with an error instead of ending the process.
    explicit FileSizeLimit(qint64 bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // The previous handler is kept so the destructor can restore it.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // The limit is restored before the signal, so no write in between can raise an ignored
        // SIGXFSZ.
        std::signal(SIGXFSZ, oldSignal_);
    }
    // Copying is forbidden, since a copy would restore the old limit and signal a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

} // namespace

TEST_F(GameLogTest, AnnounceLogsWritesSendsAndReportsTheCounts)
{
    // Seven cards in hand, thirty in the deck and two in temp give the 7, 30 and 2 of the status
    // line.
    FillPiles(7, 30, 2);
    table.Zones.TrashPile[0] = Dragon; // not counted anywhere
    table.VictoryPoints = 1;
    Announce(table, QStringLiteral("カードを１枚引きました"));

    ASSERT_EQ(ui.Shown.size(), 1);
    EXPECT_EQ(ui.Shown[0].Text, QStringLiteral("太郎:カードを１枚引きました\r\n"));
    EXPECT_EQ(ui.Shown[0].TextColour, OwnAction);
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:カードを１枚引きました\r\n")));
    // The log line, then the status line, each written as one piece.
    EXPECT_EQ(wire.Writes, (QList<Write>{{RecordingTransport::Host, Cp932(QStringLiteral(" <太郎:カードを１枚引きました\r\n"))},
                                         {RecordingTransport::Host, QByteArray(">DATA, 7,30,1,529,405,2\r\n")}}));
    // The counts label repeats the status line in words, with the victory points included.
    EXPECT_EQ(ui.Counts, QStringList{QStringLiteral("自分手札:7/デッキ:30/TMP:2/勝利点:1")});
    // With scroll stop off, nothing stays staged.
    EXPECT_TRUE(table.Log.Staged.isEmpty());
}

// Only connections with PeerClosed set to 0 get lines; connection 2 is left as the fixture set it
// and gets nothing. Every connection receives the log line before any of them receives the status
// line.
TEST_F(GameLogTest, AHostAnnouncesToEveryLiveConnection)
{
    table.Net.Role = RoleHost;
    table.Net.ConnCount = 3;
    table.Net.PeerClosed(1) = 0;
    table.Net.PeerClosed(3) = 0;
    Announce(table, QStringLiteral("発言「ようこそ」"));
    const QByteArray logLine = Cp932(QStringLiteral(" <太郎:発言「ようこそ」\r\n"));
    const QByteArray status(">DATA, 0,0,0,529,405,0\r\n");
    EXPECT_EQ(wire.Writes, (QList<Write>{{1, logLine}, {3, logLine}, {1, status}, {3, status}}));
}

// The status line reports the field size scaled by 1.5 for small cards (529 × 1.5 = 793.5, 405 ×
// 1.5 = 607.5), and negative victory points are printed with their sign.
TEST_F(GameLogTest, StatusLineGivesFullSizeFieldWithSmallCards)
{
    FillPiles(0, 0, 3);
    table.View.SmallCards = true;
    table.VictoryPoints = -2;
    Announce(table, QStringLiteral("デッキをシャッフルしました"));
    EXPECT_TRUE(wire.ToHost.endsWith(QByteArray("\r\n>DATA, 0,0,-2,793.5,607.5,3\r\n")));
    EXPECT_EQ(ui.Counts, QStringList{QStringLiteral("自分手札:0/デッキ:0/TMP:3/勝利点:-2")});
}

// A line is a remark when its text contains 発言 anywhere, at the start or not.
TEST_F(GameLogTest, RemarksAreTheLinesWhoseTextSaysSo)
{
    struct Case {
        QString nickname;
        QString text;
        Colour colour;
    };
    const Case cases[] = {
        {QStringLiteral("太郎"), QStringLiteral("発言「よろしく」"), OwnRemark},
        {QStringLiteral("太郎"), QStringLiteral("相手が発言しました"), OwnRemark},
        {QStringLiteral("太郎"), QStringLiteral("カードを１枚引きました"), OwnAction},
        // Only the text counts, not the name in front of it.
        {QStringLiteral("発言者"), QStringLiteral("カードを１枚引きました"), OwnAction},
    };
    for (const Case& c : cases) {
        ui.Shown.clear();
        table.View.Nickname = c.nickname;
        Announce(table, c.text);
        ASSERT_EQ(ui.Shown.size(), 1);
        EXPECT_EQ(ui.Shown[0].TextColour, c.colour) << c.text.toStdString();
    }
}

// Screen and file get the whole text. Peers get it only up to and including the first CR, followed
// by CR LF, so they see a doubled CR.
TEST_F(GameLogTest, PeersGetATextOnlyUpToItsFirstCarriageReturn)
{
    Announce(table, QStringLiteral("発言「一行目\r二行目\r三行目」"));
    EXPECT_EQ(ui.ShownTexts(), QStringList{QStringLiteral("太郎:発言「一行目\r二行目\r三行目」\r\n")});
    ASSERT_EQ(wire.Writes.size(), 2);
    EXPECT_EQ(wire.Writes[0].Bytes, Cp932(QStringLiteral(" <太郎:発言「一行目\r\r\n")));
    EXPECT_TRUE(wire.Writes[1].Bytes.startsWith(">DATA, "));
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:発言「一行目\r二行目\r三行目」\r\n")));
}

// Whichever of CR and LF comes first ends what is sent. A CR is kept but an LF is dropped, and in
// every case CR LF ends the line.
TEST_F(GameLogTest, ALineFeedInATextNeverStartsALineAtThePeers)
{
    // A remark file with line feeds as line ends could otherwise send ">FDCLR" as a command.
    const struct {
        QString text;
        QString sent;
    } cases[] = {
        {QStringLiteral("発言「よろしく\n>FDCLR」"), QStringLiteral(" <太郎:発言「よろしく\r\n")},
        {QStringLiteral("発言「一\n二\r三」"), QStringLiteral(" <太郎:発言「一\r\n")},
        {QStringLiteral("発言「一\r二\n三」"), QStringLiteral(" <太郎:発言「一\r\r\n")},
        {QStringLiteral("\n>FDCLR"), QStringLiteral(" <太郎:\r\n")},
    };
    for (const auto& c : cases) {
        wire.Writes.clear();
        Announce(table, c.text);
        ASSERT_FALSE(wire.Writes.isEmpty());
        EXPECT_EQ(wire.Writes[0].Bytes, Cp932(c.sent)) << c.text.toStdString();
    }
}

// While watching, no status line goes out and the counts label stays untouched; the log line is
// still shown, logged and sent.
TEST_F(GameLogTest, WithTheHandListDisabledOnlyTheLogLineGoesOut)
{
    FillPiles(1, 1, 1);
    table.Watching = true;
    Announce(table, QStringLiteral("観戦を始めます"));
    EXPECT_EQ(wire.ToHost, Cp932(QStringLiteral(" <太郎:観戦を始めます\r\n")));
    EXPECT_TRUE(ui.Counts.isEmpty());
    EXPECT_EQ(ui.Shown.size(), 1);
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:観戦を始めます\r\n")));
}

// Own lines always get the own-action colour, even when they contain 発言. Peer lines are coloured
// as a remark or an action by the 発言 test.
TEST_F(GameLogTest, WriteLogLineColoursByOriginAndSendsNothing)
{
    WriteLogLine(table, QStringLiteral("手札をログに送ります\r\n"), true);
    WriteLogLine(table, QStringLiteral("次郎:発言「どうも」\r\n"), false);
    WriteLogLine(table, QStringLiteral("次郎:カードを１枚引きました\r\n"), false);
    WriteLogLine(table, QStringLiteral("発言を記録\r\n"), true); // a local note is never a remark

    ASSERT_EQ(ui.Shown.size(), 4);
    EXPECT_EQ(ui.ShownTexts(), (QStringList{QStringLiteral("手札をログに送ります\r\n"), QStringLiteral("次郎:発言「どうも」\r\n"),
                                            QStringLiteral("次郎:カードを１枚引きました\r\n"),
                                            QStringLiteral("発言を記録\r\n")}));
    EXPECT_EQ(ui.Shown[0].TextColour, OwnAction);
    EXPECT_EQ(ui.Shown[1].TextColour, PeerRemark);
    EXPECT_EQ(ui.Shown[2].TextColour, PeerAction);
    EXPECT_EQ(ui.Shown[3].TextColour, OwnAction);
    EXPECT_TRUE(wire.Writes.isEmpty());
    EXPECT_TRUE(ui.Counts.isEmpty());
    // Each line already ends with CR LF and gets one more, so an empty line follows it.
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("手札をログに送ります\r\n\r\n次郎:発言「どうも」\r\n\r\n"
                                               "次郎:カードを１枚引きました\r\n\r\n発言を記録\r\n\r\n")));
}

// While the stop is on, lines are staged with their colours rather than shown. Switching it off
// shows them in order and empties the stage; switching it off a second time adds nothing.
TEST_F(GameLogTest, ScrollStopHoldsLinesUntilItIsSwitchedOff)
{
    Announce(table, QStringLiteral("前"));
    ui.Shown.clear();
    SetScrollStop(table, true);
    Announce(table, QStringLiteral("発言「一」"));
    WriteLogLine(table, QStringLiteral("次郎:二\r\n"), false);
    Announce(table, QStringLiteral("三"));
    EXPECT_TRUE(ui.Shown.isEmpty());
    EXPECT_EQ(table.Log.Staged.size(), 3);
    // Held lines still reach the file and the wire at once, and every one flashes the window.
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:前\r\n太郎:発言「一」\r\n次郎:二\r\n\r\n太郎:三\r\n")));
    EXPECT_TRUE(wire.ToHost.contains(Cp932(QStringLiteral(" <太郎:三\r\n"))));
    // Four alerts: one for each of the four lines, counting the one written before the stop.
    EXPECT_EQ(ui.Alerts, 4);

    SetScrollStop(table, false);
    ASSERT_EQ(ui.Shown.size(), 3);
    EXPECT_EQ(ui.ShownTexts(), (QStringList{QStringLiteral("太郎:発言「一」\r\n"), QStringLiteral("次郎:二\r\n"),
                                            QStringLiteral("太郎:三\r\n")}));
    EXPECT_EQ(ui.Shown[0].TextColour, OwnRemark);
    EXPECT_EQ(ui.Shown[1].TextColour, PeerAction);
    EXPECT_EQ(ui.Shown[2].TextColour, OwnAction);
    EXPECT_TRUE(table.Log.Staged.isEmpty());

    SetScrollStop(table, false);
    EXPECT_EQ(ui.Shown.size(), 3);
}

// The file stays empty, but both lines are still shown and the announcement is still sent.
TEST_F(GameLogTest, LoggingOffWritesNoFileLine)
{
    table.View.WriteLog = false;
    Announce(table, QStringLiteral("カードを１枚引きました"));
    WriteLogLine(table, QStringLiteral("メモ\r\n"), true);
    EXPECT_EQ(LogBytes(), QByteArray());
    EXPECT_EQ(ui.Shown.size(), 2);
    EXPECT_TRUE(wire.ToHost.startsWith(Cp932(QStringLiteral(" <太郎:カードを１枚引きました\r\n"))));
}

// Writing after the file was closed elsewhere reopens it and keeps every line, with no fault
// reported.
TEST_F(GameLogTest, AFailedWriteReopensTheFileOnce)
{
    Announce(table, QStringLiteral("一"));
    table.Log.File.Close(); // closed behind the log's back
    Announce(table, QStringLiteral("二"));
    WriteLogLine(table, QStringLiteral("三\r\n"), true);
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:一\r\n太郎:二\r\n三\r\n\r\n")));
    EXPECT_TRUE(ui.Faults.isEmpty());
}

// A file that takes no more lines (a full disk, here the file size limit) is said once, in the log
// and on the screen; the table goes on, and says so again when the file takes lines again. The file
// holds whole lines only.
TEST_F(GameLogTest, ALogFileThatFailsIsSaidOnceAndAgainWhenItTakesLinesAgain)
{
    // Only this first line is in the file before the limit is imposed.
    Announce(table, QStringLiteral("一"));
    const QByteArray before = LogBytes();
    const QString path = QDir::toNativeSeparators(Folder.FilePath(LogName));
    const QString failed = QStringLiteral("ログファイル（") + path + QStringLiteral("）に書き込めません。書き込めるようになるまで、ログはファイルに残りません");
    const QString again = QStringLiteral("ログファイル（") + path + QStringLiteral("）にまた書き込めます（書き込めなかった行：3）");
    {
        // Room for part of the next line only.
        const FileSizeLimit full(before.size() + 5);
        // The limit leaves room for five more bytes only, so this line fails. The file keeps no
        // part of it, yet it is still shown and sent.
        Announce(table, QStringLiteral("二は入りきらない"));
        WriteLogLine(table, QStringLiteral("次郎:三\r\n"), false);
        EXPECT_EQ(LogBytes(), before);
        EXPECT_EQ(ui.Faults, QStringList{failed});
        EXPECT_EQ(ui.ShownTexts().mid(1), (QStringList{QStringLiteral("太郎:二は入りきらない\r\n"), failed + QStringLiteral("\r\n"),
                                                       QStringLiteral("次郎:三\r\n")}));
        EXPECT_TRUE(wire.ToHost.contains(Cp932(QStringLiteral(" <太郎:二は入りきらない\r\n"))));
    }
    // After the limit is lifted, the next line is written first, and then the recovery message.
    // The message counts three unwritten lines: the line that failed, the failure message itself
    // and the peer line. Like a WriteLogLine line, it ends with an extra CR LF.
    Announce(table, QStringLiteral("四"));
    EXPECT_EQ(LogBytes(), before + Cp932(QStringLiteral("太郎:四\r\n") + again + QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(ui.Faults, (QStringList{failed, again}));
    // A second good line adds no new fault.
    Announce(table, QStringLiteral("五"));
    EXPECT_EQ(ui.Faults.size(), 2);

    // A folder that is gone is such a fault as well.
    table.Log.File.Close();
    // With the log folder removed and the file closed, the next line cannot reopen the file. That
    // counts as a third fault and shows no message box.
    ASSERT_TRUE(QDir(Folder.FilePath(QStringLiteral("log"))).removeRecursively());
    Announce(table, QStringLiteral("六"));
    EXPECT_FALSE(Folder.Exists(LogName));
    EXPECT_EQ(ui.Faults.size(), 3);
    EXPECT_TRUE(ui.Messages.isEmpty());
}

TEST_F(GameLogTest, OpenLogFileAppendsToTheDaysFile)
{
    Announce(table, QStringLiteral("一回目"));
    table.Log.File.Close();

    // A second session of the same day.
    TableFixture second;
    // A second table on the same program folder opens the same day's file and appends to it rather
    // than replacing it.
    second.table.ProgramFolder = Folder.Path();
    OpenLogFile(second.table);
    Announce(second.table, QStringLiteral("二回目"));
    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:一回目\r\n太郎:二回目\r\n")));

    // A new clock date makes OpenLogFile switch to the file under log/ named by that date as
    // two-digit year, month and day.
    table.Clock = [] { return QDateTime(QDate(2009, 1, 2), QTime(8, 0)); };
    OpenLogFile(table);
    Announce(table, QStringLiteral("翌年"));
    EXPECT_EQ(Folder.Read(QStringLiteral("log/090102.txt")), Cp932(QStringLiteral("太郎:翌年\r\n")));

    // With logging off, OpenLogFile creates no file for the new date.
    table.View.WriteLog = false;
    table.Clock = [] { return QDateTime(QDate(2010, 3, 4), QTime(8, 0)); };
    OpenLogFile(table);
    EXPECT_FALSE(Folder.Exists(QStringLiteral("log/100304.txt")));
}

// A table that runs for days writes each line into the file of the day it is written on.
TEST_F(GameLogTest, EachLineGoesToTheFileOfTheDayItIsWrittenOn)
{
    // One second before midnight, so the next line falls on the following date and goes into that
    // day's file.
    QDateTime now(Today, QTime(23, 59, 59));
    table.Clock = [&now] { return now; };
    Announce(table, QStringLiteral("前の日"));
    now = now.addSecs(1);
    Announce(table, QStringLiteral("次の日"));
    WriteLogLine(table, QStringLiteral("次郎:零時\r\n"), false);
    // Thirty days later, the line goes into yet another file, named after the new date.
    now = now.addDays(30);
    Announce(table, QStringLiteral("ひと月後"));

    EXPECT_EQ(LogBytes(), Cp932(QStringLiteral("太郎:前の日\r\n")));
    EXPECT_EQ(Folder.Read(QStringLiteral("log/240518.txt")), Cp932(QStringLiteral("太郎:次の日\r\n次郎:零時\r\n\r\n")));
    EXPECT_EQ(Folder.Read(QStringLiteral("log/240617.txt")), Cp932(QStringLiteral("太郎:ひと月後\r\n")));
    EXPECT_TRUE(ui.Faults.isEmpty());
}

// Each call flips WriteLog and saves the setting to ovtcg.ini. Turning logging off stops file
// lines, and turning it back on opens the file again so that new lines reach it.
TEST_F(GameLogTest, SwitchingLoggingClosesAndReopensTheFile)
{
    SwitchLogging(table);
    EXPECT_FALSE(table.View.WriteLog);
    Announce(table, QStringLiteral("記録しない"));
    EXPECT_EQ(LogBytes(), QByteArray());
    EXPECT_TRUE(Folder.Read(QStringLiteral("ovtcg.ini")).contains("\r\nFalse\r\nFalse\r\n1\r\n"));

    SwitchLogging(table);
    EXPECT_TRUE(table.View.WriteLog);
    Announce(table, QStringLiteral("記録する"));
    EXPECT_TRUE(LogBytes().endsWith(Cp932(QStringLiteral("太郎:記録する\r\n"))));
}
