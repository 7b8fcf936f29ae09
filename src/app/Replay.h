#pragma once
#include "BlankUi.h"
#include "Table.h"
#include "log/GameLog.h"
#include "log/GameRecording.h"

#include <QImage>
#include <QList>
#include <QSize>

// Moments worth jumping to: a new game (its field-removal lines, a deck loaded, side-boarding),
// a dice roll, a coin toss, a remark.
enum class ReplayMarkKind { Game, Dice, Coin, Remark };

struct ReplayMark {
    int Line = 0; // index of the recorded line
    qint64 Ms = 0;
    ReplayMarkKind Kind = ReplayMarkKind::Game;
};

QList<ReplayMark> FindReplayMarks(const Recording& recording);

// The screen of a replay's table: it keeps what a spectator's window would show.
class ReplayUi : public BlankUi {
public:
    QList<LogLine> Log;
    QString OwnCounts;
    QString PeerCounts;

    bool DrawsField() const override { return false; }
    void ShowLogLines(const QList<LogLine>& lines) override { Log += lines; }
    void ShowOwnCounts(const QString& caption) override { OwnCounts = caption; }
    void ShowPeerCounts(const QString& caption) override { PeerCounts = caption; }
};

// A recorded game and a table without a screen that shows it at any moment: the recorded lines
// are applied to the table by the dispatcher a spectator uses, from the start or, going
// forward, from where it stands.
class Replay {
public:
    // Cards, pictures, colours and view settings are taken from the program's table.
    Replay(const Table& program, Recording recording);
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    const Recording& Lines() const { return recording_; }
    const QList<ReplayMark>& Marks() const { return marks_; }
    // The recording was made by another version of the program (or in a layout of another), or
    // with another card text than the program's.
    bool OtherVersion() const;
    bool OtherCardText() const;

    // The table as it stood after every line recorded at or before `ms`.
    void SeekTo(qint64 ms);
    // The table after the first `count` lines.
    void SeekToLine(int count);
    int LinesApplied() const { return applied_; }

    const Table& State() const { return table_; }
    const ReplayUi& Screen() const { return ui_; }
    QImage DrawField(QSize size) const;

private:
    void Restart();

    ReplayUi ui_;
    Table table_;
    Recording recording_;
    QList<ReplayMark> marks_;
    int applied_ = 0;
};

// From whose side the replay shows the game, for the viewer: a host's or player's recording from
// its own side ("自分" is the recorder), any other as its spectators saw it.
QString ReplayViewText(const Recording& recording);

// What a viewer is told of the recording: lines skipped, another program version, another card
// text, no version at all.
QStringList ReplayNotes(const Replay& replay);

// The log as text: each line as shown, ended by a line feed.
QString LogText(const QList<LogLine>& log);
