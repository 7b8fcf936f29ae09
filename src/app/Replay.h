#pragma once
#include "BlankUi.h"
#include "Table.h"
#include "log/GameLog.h"
#include "log/GameRecording.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Moments worth jumping to: a new game (its field-removal lines, a deck loaded, side-boarding),
// a dice roll, a coin toss, a remark.
enum class ReplayMarkKind { Game, Dice, Coin, Remark };

struct ReplayMark {
    int Line = 0; // index of the recorded line
    qint64 Ms = 0;
    ReplayMarkKind Kind = ReplayMarkKind::Game;
};

// Marks past this many are left out: a timeline cannot show more, and a crafted file of
// nothing but dice rolls must not fill the memory with them.
inline constexpr qsizetype MostReplayMarks = 100000;

// The marks of a recording. `stop`, when given, ends the search early (its marks are then partial).
QList<ReplayMark> FindReplayMarks(const Recording& recording, const std::atomic<bool>* stop = nullptr);

// Who played in a recording, in the order they came: its host when it is the host's own, those who
// loaded a deck, and those who joined the host and did not say they watch.
QStringList RecordingPlayers(const Recording& recording);

// What a spectator's window would show at a moment: the log's last lines, how many lines the log
// holds in all, and the two counts captions.
struct ReplayScreen {
    // Enough of the log's end for any view of it after a jump; older lines are let go.
    static constexpr qsizetype KeptLogLines = 500;
    QList<LogLine> Log;
    qint64 LogCount = 0;
    QString OwnCounts;
    QString PeerCounts;
};

// The screen of a replay's table.
class ReplayUi : public BlankUi {
public:
    ReplayScreen Shown;
    // Every log line as it is shown, for a program that wants the whole log.
    std::function<void(const QList<LogLine>&)> OnLogLines;

    bool DrawsField() const override { return false; }
    void ShowLogLines(const QList<LogLine>& lines) override;
    void ShowOwnCounts(const QString& caption) override { Shown.OwnCounts = caption; }
    void ShowPeerCounts(const QString& caption) override { Shown.PeerCounts = caption; }
};

// The table of a replay as it stood after a number of lines: what applying lines changes.
struct ReplayCheckpoint {
    int Line = 0;
    FieldTable Field;
    Piles Zones;
    std::int16_t VictoryPoints = 0;
    double PeerFieldWidth = UnknownPeerFieldSide;
    double PeerFieldHeight = UnknownPeerFieldSide;
    Connection Wire;
    bool PingPending = false;
    QList<int> PeerDeckTop;
    bool AwaitingDeckOrder = false;
    QList<LogLine> Staged;
    ReplayScreen Screen;
};

// Table states kept along a recording, at every `Interval()` lines, so that any moment is reached
// from the nearest one before it. Their number is bounded: when there would be more, every other
// one is let go and the interval doubles.
class ReplayCheckpoints {
public:
    static constexpr qsizetype MostKept = 256;
    int Interval() const { return interval_; }
    // The last state at or before line `count`, or nothing.
    const ReplayCheckpoint* Before(int count) const;
    // Whether the state after `count` lines is one to keep and is not kept yet.
    bool Wants(int count) const;
    void Keep(ReplayCheckpoint checkpoint);
    int Furthest() const { return kept_.empty() ? 0 : kept_.back()->Line; }

private:
    int interval_ = 1024;
    // Each state on its own: a table is large, and a growing list moves only pointers.
    std::vector<std::unique_ptr<const ReplayCheckpoint>> kept_;
};

// A recorded game and a table without a screen that shows it at any moment: the recorded lines
// are applied to the table by the dispatcher a spectator uses, from the nearest kept state before
// the moment.
class Replay {
public:
    // Cards, pictures, colours and view settings are taken from the program's table.
    Replay(const Table& program, Recording recording);
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    const Recording& Lines() const { return recording_; }
    // Found on first use (a window gets them from its groundwork instead).
    const QList<ReplayMark>& Marks() const;
    // The recording was made by another version of the program (or in a layout of another).
    bool OtherVersion() const;

    // The table as it stood after every line recorded at or before `ms`.
    void SeekTo(qint64 ms);
    // The table after the first `count` lines; `stop`, when given, may end the way early.
    void SeekToLine(int count, const std::atomic<bool>* stop = nullptr);
    int LinesApplied() const { return applied_; }

    // States found elsewhere (a groundwork's), taken when they reach further than the own.
    void Adopt(ReplayCheckpoints checkpoints);
    const ReplayCheckpoints& Checkpoints() const { return checkpoints_; }
    ReplayCheckpoints TakeCheckpoints() { return std::move(checkpoints_); }
    // A replay that goes to one moment only keeps no states on its way.
    void KeepNoStates() { keepsStates_ = false; }
    // Every log line as it is shown from now on.
    void FollowLog(std::function<void(const QList<LogLine>&)> follow) { ui_.OnLogLines = std::move(follow); }

    const Table& State() const { return table_; }
    const ReplayScreen& Screen() const { return ui_.Shown; }
    QImage DrawField(QSize size) const;

private:
    void Restart();
    void Restore(const ReplayCheckpoint& checkpoint);
    ReplayCheckpoint Checkpoint() const;
    // Applies the lines up to `end`, which lies no further than the next state to keep.
    void ApplyUpTo(int end);

    ReplayUi ui_;
    Table table_;
    Recording recording_;
    mutable std::optional<QList<ReplayMark>> marks_;
    ReplayCheckpoints checkpoints_;
    bool keepsStates_ = true;
    int applied_ = 0;
};

// What a replay window needs beyond the first moment, made on a thread of its own while the window
// is already shown: the marks, and the table's states along the whole recording.
class ReplayGroundwork {
public:
    ReplayGroundwork(const Table& program, const Recording& recording);
    ~ReplayGroundwork();
    ReplayGroundwork(const ReplayGroundwork&) = delete;
    ReplayGroundwork& operator=(const ReplayGroundwork&) = delete;

    // How far it has got, from 0 to 1.
    double Progress() const;
    bool Done() const { return done_.load(); }
    // Once done.
    QList<ReplayMark> TakeMarks() { return std::move(marks_); }
    ReplayCheckpoints TakeCheckpoints() { return std::move(checkpoints_); }

private:
    void Run();

    Table source_;
    Recording recording_;
    QList<ReplayMark> marks_;
    ReplayCheckpoints checkpoints_;
    std::atomic<qint64> linesDone_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::unique_ptr<QThread> thread_;
};

// From whose side the replay shows the game, for the viewer: a host's or player's recording from
// its own side ("自分" is the recorder), any other as its spectators saw it.
QString ReplayViewText(const Recording& recording);

// What a viewer is told of the recording: lines skipped, another program version, a card text
// other than the program's, no version at all.
QStringList ReplayNotes(const Recording& recording, const QString& cardTextVersion);

// The log as text: each line as shown, ended by a line feed.
QString LogText(const QList<LogLine>& log);
