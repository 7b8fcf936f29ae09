// The replay: marks of a recorded game, seeking, and files cut off or garbled.

#include "app/AppVersion.h"
#include "app/Replay.h"
#include "base/CodePage932.h"
#include "log/GameTexts.h"
#include "log/WireForms.h"
#include "support/RecordedGame.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

namespace {

struct Line {
    qint64 ms;
    const char16_t* text;
};

// A game as a spectator received it: the host 花子 plays 太郎, whose lines carry the prefix "2".
const Line kGame[] = {
    {0, u">FDCLR"},                                   // 0
    {0, u">DATA, 0,0,0,529,405"},                      // 1
    {400, u"2 <太郎:デッキファイルを読み込みました"},        // 2  game
    {400, u"2>DATA, 0,40,0,529,405,0"},                 // 3
    {1000, u"2>LASTF"},                                // 4
    {1000, u"2>FLD,1024(1),VIEW,-1"},                  // 5
    {1000, u"2>FLD,1024(1),NO,12"},                    // 6
    {1000, u"2>FLD,1024(1),X,100"},                    // 7
    {1000, u"2>FLD,1024(1),Y,50"},                     // 8
    {1000, u"2 <太郎:[赤い竜]を場に出しました"},            // 9
    {2000, u">LASTF"},                                 // 10
    {2000, u">FLD,1024(1),VIEW,-1"},                   // 11
    {2000, u">FLD,1024(1),NO,34"},                     // 12
    {2000, u">FLD,1024(1),X,200"},                     // 13
    {3000, u" <花子:ダイスロール・・・ 3です"},              // 14 dice
    {3500, u"2 <太郎:コイントス・・・表です"},               // 15 coin
    {4000, u"2 <太郎:発言「アタック」"},                   // 16 remark
    {4500, u"2>FLD,1024(1/-1),TEXT,消耗"},             // 17
    {4600, u">DATA, 3,20,2,529,405,1"},               // 18
    {5000, u"2>FLD,i(1),VIEW,0"},                      // 19 game
    {5000, u"2>DATA, 0,0,2,529,405,0"},                // 20
    {5000, u"2 <太郎:デッキファイルを読み込みました"},        // 21
    {6000, u">NOBATTLE"},                              // 22
    {6000, u" <――これまでの記録（1行）――"},              // 23
    {6000, u" <花子:ダイスロール・・・ 6です"},              // 24 (old: no mark)
    {6500, u" <――ここまで――"},                        // 25
    {7000, u">FLD,i(1),VIEW,0"},                       // 26 game
    {7000, u" <花子:サイドボーディングを行いました"},          // 27
    {8000, u" <花子:発言「エンド」"},                      // 28 remark
    {8500, u"2 <太郎:デッキファイルを読み込みました"},        // 29 into the temporary pile: no mark
    {8500, u" <花子:ダイスロール・・・ 4です"},              // 30 dice
    {8500, u"2>DATA, 0,20,0,529,405,40"},              // 31
    {9000, u" <花子:シールド戦用デッキファイル（2026/12/13 10:00:00作成／所要金額￥3000）を読み込みました"}, // 32 game
    {9000, u">DATA, 0,40,0,529,405,0"},               // 33
};

QByteArray GameFile(const QString& version = ProgramVersion())
{
    QByteArray bytes = RecordingHeaderLine({version, QStringLiteral("テスト版")});
    for (const Line& line : kGame)
        bytes += RecordedLineBytes(line.ms, EncodeCp932(QStringView(line.text)));
    return bytes;
}

// A program's table with the fixture cards' names.
struct Program {
    RecordingUi ui;
    Table table;
    Program()
    {
        table.Ui = &ui;
        table.FieldSize = QSizeF(529, 405);
        table.Cards.Cards[Dragon] = CardRecord{};
        table.Cards.Cards[Dragon].NameHalf1 = QStringLiteral("赤い竜");
    }
};

// What a spectator's window shows of the table: every card in use, the log and the counts.
QStringList Shown(const Replay& replay)
{
    QStringList shown;
    const FieldTable& field = replay.State().Field;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        const FieldCard& c = field[slot];
        if (c.InUse)
            shown << QStringLiteral("%1:%2 no %3 side %4 at %5,%6 %7/%8 dmg %9")
                         .arg(slot).arg(c.FieldNo).arg(c.CardNo).arg(c.Side).arg(c.X).arg(c.Y)
                         .arg(c.Comment, c.Comment2).arg(c.Damage);
    }
    shown << LogText(replay.Screen().Log) << replay.Screen().OwnCounts << replay.Screen().PeerCounts
          << QStringLiteral("other field %1 x %2").arg(replay.State().PeerFieldWidth).arg(replay.State().PeerFieldHeight);
    return shown;
}

} // namespace

// A deck loaded into the deck starts a game, one loaded into the temporary pile does not: both
// say the same, the status line after it tells them apart.
TEST(ReplayMarks, FindTheNewGamesDiceCoinsAndRemarksButNotTheLogSoFar)
{
    const QList<ReplayMark> marks = FindReplayMarks(ParseRecording(GameFile()));
    using K = ReplayMarkKind;
    const std::pair<int, K> expected[] = {{2, K::Game},  {14, K::Dice},   {15, K::Coin}, {16, K::Remark}, {19, K::Game},
                                          {26, K::Game}, {28, K::Remark}, {30, K::Dice}, {32, K::Game}};
    ASSERT_EQ(marks.size(), std::size(expected));
    for (qsizetype i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].Line, expected[i].first);
        EXPECT_EQ(marks[i].Kind, expected[i].second);
        EXPECT_EQ(marks[i].Ms, kGame[expected[i].first].ms);
    }
}

TEST(ReplayMarks, FindTheTextAfterANameThatHoldsAColon)
{
    QByteArray bytes;
    for (const char16_t* line : {u" <花:子:ダイスロール・・・ 2です", u"2 <太郎:発言「a:ダイスロール・・・ 1です」", u" <x:y:コイントス・・・裏です",
                                 u" <花子:カードを場に出しました"})
        bytes += RecordedLineBytes(0, EncodeCp932(QStringView(line)));
    const QList<ReplayMark> marks = FindReplayMarks(ParseRecording(bytes));
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks[0].Kind, ReplayMarkKind::Dice);
    EXPECT_EQ(marks[1].Kind, ReplayMarkKind::Remark);
    EXPECT_EQ(marks[2].Kind, ReplayMarkKind::Coin);
}

// The marks are found in what the commands write: the sentences and lines come from the same
// definitions.
TEST(ReplayMarks, FindWhatTheCommandsWrite)
{
    QByteArray bytes;
    const QStringList lines{QStringLiteral(" <花子:") + DeckLoadedText(3), QStringLiteral(">DATA, 0,40,0,529,405,0"),
                            QStringLiteral(" <花子:") + DiceRollText(5), QStringLiteral("2 <太郎:") + CoinTossText(false),
                            QStringLiteral(" <花子:") + RemarkText(QStringLiteral("はい")), QStringLiteral("2") + RemovalLine(3),
                            QStringLiteral("2 <太郎:") + SideBoardingText(), QStringLiteral(">NOBATTLE"),
                            PeerLogLine(HistoryFrameHead(1)).chopped(2),
                            QStringLiteral(" <花子:") + DiceRollText(1), PeerLogLine(HistoryFrameEnd()).chopped(2)};
    for (const QString& line : lines)
        bytes += RecordedLineBytes(0, EncodeCp932(line));
    using K = ReplayMarkKind;
    QList<K> kinds;
    for (const ReplayMark& mark : FindReplayMarks(ParseRecording(bytes)))
        kinds << mark.Kind;
    EXPECT_EQ(kinds, (QList<K>{K::Game, K::Dice, K::Coin, K::Remark, K::Game}));
}

// Who played: the host of its own recording, who loaded a deck, who joined and did not watch; the
// sentences as the commands write them, a remark that quotes one counts for nothing.
TEST(ReplayPlayers, AreTheHostTheDeckLoadersAndWhoJoinedToPlay)
{
    struct Case {
        RecordingView view;
        QStringList lines;
        QStringList players;
    };
    const QString joined = JoinedText(QStringLiteral("一郎"), QStringLiteral("1.0"), QStringLiteral("第１版"));
    const Case cases[] = {
        // A relay's recording: the relay speaks, two join to play, one to watch.
        {RecordingView::Relay,
         {QStringLiteral(" <中継:回線を接続します"), QStringLiteral(" <一郎:") + joined,
          QStringLiteral("2 <二郎:") + JoinedText(QStringLiteral("二郎"), QStringLiteral("1.0"), QString()),
          QStringLiteral(" <観:客:") + JoinedText(QStringLiteral("観:客"), QString(), QString()),
          QStringLiteral(" <観:客:") + WatchingText(), QStringLiteral(" <観:客:") + RemarkText(joined)},
         {QStringLiteral("一郎"), QStringLiteral("二郎")}},
        // A player's recording of a direct game: the host only loads its deck.
        {RecordingView::Player,
         {QStringLiteral(" <花子:") + DeckLoadedText(), QStringLiteral("2 <太郎:") + JoinedText(QStringLiteral("太郎"), QString(), QString()),
          QStringLiteral("2 <太郎:") + SideBoardingText()},
         {QStringLiteral("花子"), QStringLiteral("太郎")}},
        // The host's own: its nickname first.
        {RecordingView::Host, {QStringLiteral("2 <太郎:") + JoinedText(QStringLiteral("太郎"), QString(), QString())},
         {QStringLiteral("主"), QStringLiteral("太郎")}},
    };
    for (const Case& c : cases) {
        QByteArray bytes = RecordingHeaderLine({QStringLiteral("1.0"), QStringLiteral("第１版"), c.view, QStringLiteral("主")});
        for (const QString& line : c.lines)
            bytes += RecordedLineBytes(0, EncodeCp932(line));
        EXPECT_EQ(RecordingPlayers(ParseRecording(bytes)), c.players) << c.lines.join(u'|').toStdString();
    }
}

// A peer's words that look like the head of the log so far hide nothing: a frame counts only
// right after being told to watch, and holds as many lines as its head says.
TEST(ReplayMarks, APeersWordsBeginNoLogSoFar)
{
    QByteArray bytes;
    for (const char16_t* line : {u" <――これまでの記録（5行）――", u" <花子:ダイスロール・・・ 3です", u">NOBATTLE", u">DATA, 0,0,0,0,0",
                                 u" <――これまでの記録（1行）――", u" <花子:ダイスロール・・・ 4です", u" <――ここまで――",
                                 u" <花子:コイントス・・・表です"})
        bytes += RecordedLineBytes(0, EncodeCp932(QStringView(line)));
    using K = ReplayMarkKind;
    QList<std::pair<int, K>> found;
    for (const ReplayMark& mark : FindReplayMarks(ParseRecording(bytes)))
        found << std::pair(mark.Line, mark.Kind);
    EXPECT_EQ(found, (QList<std::pair<int, K>>{{1, K::Dice}, {7, K::Coin}}));
}

// A host's own recording shows the game from its side, as its table did: its cards and counts
// its own, the opponent's on the other side.
TEST(ReplaySeek, AHostsRecordingIsShownFromTheHostsSide)
{
    Program program;
    QByteArray bytes = GameFile();
    bytes.replace("OVR\t1\t", "");
    bytes = RecordingHeaderLine({ProgramVersion(), QStringLiteral("テスト版"), RecordingView::Host, QStringLiteral("花子")})
        + bytes.mid(bytes.indexOf('\n') + 1);
    Replay replay(program.table, ParseRecording(bytes));
    replay.SeekTo(4600);
    const QStringList shown = Shown(replay);
    EXPECT_TRUE(shown.contains(QStringLiteral("0:1 no 12 side 1 at 100,50 消耗/ dmg 0"))) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1024:1 no 34 side 0 at 200,50 / dmg 0"))) << shown.join(u'\n').toStdString();
    EXPECT_EQ(replay.Screen().OwnCounts, QStringLiteral("自分手札:3/デッキ:20/TMP:1/勝利点:2"));
    EXPECT_EQ(replay.Screen().PeerCounts, QStringLiteral("相手手札:0/デッキ:40/TMP:0/勝利点:0"));
}

TEST(ReplaySeek, ShowsAtEveryMomentWhatPlayingUpToItShows)
{
    Program program;
    Replay played(program.table, ParseRecording(GameFile()));
    Replay jumping(program.table, ParseRecording(GameFile()));
    jumping.SeekToLine(int(std::size(kGame)));
    for (int line = 0; line <= int(std::size(kGame)); ++line) {
        SCOPED_TRACE(line);
        played.SeekToLine(line);
        // Backwards from wherever it stands, or forwards from the start.
        jumping.SeekToLine(line);
        EXPECT_EQ(Shown(jumping), Shown(played));
        Replay fresh(program.table, ParseRecording(GameFile()));
        fresh.SeekToLine(line);
        EXPECT_EQ(Shown(fresh), Shown(played));
    }
}

// A long game of every kind of line: at each of its marks, reached by a jump from wherever the
// replay stood, it shows what playing it through up to there shows.
TEST(ReplaySeek, EveryMarkOfALongGameShowsWhatPlayingUpToItShows)
{
    Program program;
    const Recording game = ParseRecording(RecordedGameWriter({Dragon, Sword, Kingdom, Flash, 5000}).Write(4000));
    Replay played(program.table, game);
    Replay jumping(program.table, game);
    const QList<ReplayMark>& marks = played.Marks();
    ASSERT_GT(marks.size(), 100);
    for (qsizetype i = 0; i < marks.size(); ++i) {
        played.SeekTo(marks[i].Ms);
        // Every other mark from the end back, the rest forward from the mark before.
        jumping.SeekTo(i % 2 ? game.Length() : marks[std::max<qsizetype>(i - 1, 0)].Ms);
        jumping.SeekTo(marks[i].Ms);
        ASSERT_EQ(Shown(jumping), Shown(played)) << "mark " << i;
        EXPECT_GT(jumping.LinesApplied(), marks[i].Line);
        if (i % 10 == 0) {
            EXPECT_EQ(jumping.DrawField(QSize(400, 300)), played.DrawField(QSize(400, 300))) << "mark " << i;
        }
    }
}

// A game long enough that the states kept along it are thinned out: a jump back from the end
// to any moment starts from a kept state and shows what playing up to it shows.
TEST(ReplaySeek, AJumpBackFromAKeptStateShowsWhatPlayingUpToItShows)
{
    Program program;
    const Recording game = ParseRecording(RecordedGameWriter({Dragon, Sword, Kingdom, Flash, 5000}).Write(300000));
    Replay jumping(program.table, game);
    jumping.SeekTo(game.Length());
    ASSERT_GT(jumping.Checkpoints().Interval(), 1024);
    Replay played(program.table, game);
    for (const int line : {1, 1023, 1024, 1025, 4096, 77777, 150000, 262144, 299999}) {
        played.SeekToLine(line);
        jumping.SeekToLine(int(game.Size()));
        jumping.SeekToLine(line);
        ASSERT_EQ(Shown(jumping), Shown(played)) << "line " << line;
        EXPECT_EQ(jumping.DrawField(QSize(400, 300)), played.DrawField(QSize(400, 300))) << "line " << line;
    }
}

TEST(ReplaySeek, AMomentTakesEveryLineStampedUpToIt)
{
    Program program;
    Replay replay(program.table, ParseRecording(GameFile()));
    const std::pair<qint64, int> cases[] = {{-1, 0}, {0, 2}, {999, 4}, {1000, 10}, {4599, 18}, {8000, 29}, {99999, 34}};
    for (const auto& [ms, lines] : cases) {
        replay.SeekTo(ms);
        EXPECT_EQ(replay.LinesApplied(), lines) << ms;
    }
    // At 4.5 s: 太郎's dragon, exhausted, on the spectator's own side; 花子's card on the other.
    replay.SeekTo(4500);
    const QStringList shown = Shown(replay);
    EXPECT_TRUE(shown.contains(QStringLiteral("0:1 no 12 side 0 at 100,50 消耗/ dmg 0"))) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1024:1 no 34 side 1 at 200,50 / dmg 0"))) << shown.join(u'\n').toStdString();
    EXPECT_EQ(replay.Screen().OwnCounts, QStringLiteral("自分手札:0/デッキ:40/TMP:0/勝利点:0"));
    EXPECT_TRUE(LogText(replay.Screen().Log).endsWith(QStringLiteral("太郎:発言「アタック」\n")));
}

TEST(ReplayFile, ACutOffOrGarbledRecordingOpensWithWhatCanBeRead)
{
    Program program;
    QByteArray bytes = GameFile(QStringLiteral("0.1"));
    bytes.insert(bytes.indexOf("2000\t"), "garbage line\r\n\xff\xff\t>FDCLR\r\n");
    bytes.chop(5);
    Replay replay(program.table, ParseRecording(bytes));
    EXPECT_TRUE(replay.OtherVersion());
    EXPECT_EQ(replay.Lines().Skipped, 3);
    EXPECT_EQ(replay.Lines().Size(), int(std::size(kGame)) - 1);
    replay.SeekTo(99999);
    EXPECT_EQ(replay.LinesApplied(), int(std::size(kGame)) - 1);
    // 太郎's card went at his new game, 花子's at her side-boarding.
    EXPECT_FALSE(Shown(replay).first().contains(QStringLiteral(" no ")));
    EXPECT_FALSE(Replay(program.table, ParseRecording(GameFile())).OtherVersion());
}

TEST(ReplayFile, SaysWhatTheViewerShouldKnowOfIt)
{
    Program program;
    program.table.Cards.CardTextVersion = QStringLiteral("テスト版");
    const auto notes = [&program](const QByteArray& bytes) { return ReplayNotes(ParseRecording(bytes), program.table.Cards.CardTextVersion); };
    EXPECT_EQ(notes(GameFile()), QStringList());
    EXPECT_EQ(notes(GameFile(QStringLiteral("0.1")) + "x\r\n"),
              (QStringList{QStringLiteral("読めない行を1行飛ばしました"),
                           QStringLiteral("別のバージョン（0.1）で記録されたリプレイです。表示が記録時と異なることがあります")}));
    QByteArray otherLayout = GameFile();
    otherLayout.replace("OVR\t1\t", "OVR\t2\t");
    EXPECT_EQ(notes(otherLayout).size(), 1);
    program.table.Cards.CardTextVersion = QStringLiteral("第２版");
    EXPECT_EQ(notes(GameFile()), QStringList{QStringLiteral("カードテキストのバージョン（テスト版）が異なります")});
    EXPECT_EQ(notes(GameFile().mid(GameFile().indexOf('\n') + 1)), QStringList{QStringLiteral("記録したバージョンが書かれていません")});
}
