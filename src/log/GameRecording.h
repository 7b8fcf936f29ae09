#pragma once
#include "RecordingFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <functional>

// Where recordings go, and how much of the folder the old ones may take (0: no bound).
struct RecordingPlace {
    QString Folder;
    qint64 MostBytes = 0;
    int MostDays = 0;
};

// The names this program gives its recordings: yymmdd-hhmmss.ovr, with -2, -3, … after a second
// one of the same second.
bool IsRecordingName(const QString& name);

// Old recordings of the folder are removed, oldest first, until they take no more than the
// place allows; `keep` (the one being written) is never removed. Only this program's files are
// looked at.
void PruneRecordings(const RecordingPlace& place, const QString& keep, const QDateTime& now);

// What the host passes on to a spectator of the lines a program sent itself: the lines the
// host takes from such a sender, with the prefix "2" when the sender carries the mark.
QByteArray AsRelayedToSpectators(QByteArrayView lines, bool marked, bool fromSpectator);

// One session's recording of what its spectators receive from the host, line by line. The
// session makes it when it opens and ends it when it closes. Until the session has a game (a
// player took a seat at the host; a player or spectator has learnt how its host takes it) the
// lines wait in memory, so a session that never had one leaves no file; from then on every line
// is written through at once, and a crash loses at most the line being written.
class GameRecorder {
public:
    // A failure to write, said once; the game goes on unrecorded.
    using FaultReport = std::function<void(const QString&)>;

    // `header.View` says whose recording it is: a host's (Host or Relay) or a player's or
    // spectator's, which records the host's bytes and its own lines.
    GameRecorder(RecordingPlace place, const QDateTime& start, RecordingHeader header, FaultReport fault = {});
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;
    ~GameRecorder();

    // The session has a game: what waited goes into the file, and so does all that follows.
    void MarkPlayed();
    bool Played() const { return played_; }
    // The file, once made.
    QString FilePath() const { return path_; }
    // The session ends: the file is closed. A session that never had a game leaves none; the
    // recorder removes only the file it made itself.
    void Finish();

    // A host's lines as a spectator receives them, each ended by LF; the host's keep-alive
    // lines, which carry nothing of the game, are left out.
    void Add(QByteArrayView lines);

    // A player's or spectator's line to its host is made (again): a new stream of bytes, which
    // begins with the host's field.
    void NewStreamFromHost();
    // Bytes from the host as they arrive, recorded line by line as soon as each is whole. A field
    // sent anew on joining again is recorded too (the replay takes it up), the log so far is
    // recorded only the first time.
    void AddFromHost(QByteArrayView bytes);
    // This program's own lines, as the host passes them on to spectators: marked from a player,
    // only what a host takes from a spectator. Until the host's first line after its field shows
    // how the host takes this program (told to watch, or not), they wait.
    void AddOwn(QByteArrayView bytes);

private:
    void Write(QByteArrayView lines);
    bool Open();
    void Fail(const QString& text);
    void Settle(QByteArray& kept);
    // Takes a line of the host while a log so far comes; false for a line that is none of it.
    bool TakeFrameLine(QByteArrayView withEnd, QByteArray& kept);
    // Keeps the frame's lines that the recording does not have yet, framed anew; all of the first.
    void KeepNewFrameLines(QByteArray& kept);
    // The log lines recorded last (a host's log so far holds them without the relay prefix).
    void NoteLogLines(QByteArrayView lines);

    RecordingPlace place_;
    QDateTime start_;
    RecordingHeader header_;
    FaultReport fault_;
    QElapsedTimer clock_;
    QFile file_;
    QString path_;
    // Stamped lines waiting for the session's game.
    QByteArray waiting_;
    // The bytes of the last write, kept for their room.
    QByteArray written_;
    bool played_ = false;
    bool failed_ = false;

    // A player's or spectator's stream from its host: what came after its last whole line,
    // whether the host has shown how it takes this program, and its own lines meanwhile.
    QByteArray partial_;
    bool settled_ = false;
    bool spectator_ = false;
    // The program connected as a spectator (a player may yet be told to watch).
    bool watcher_ = false;
    QByteArray ownWaiting_;

    // The log so far a host sends right after telling this program to watch: whether one is
    // coming, its lines while they come (and how many are still to come), whether one was
    // recorded already, and the last log lines recorded, which tell what of a later one is new.
    bool toldToWatch_ = false;
    QList<QByteArray> frame_;
    int frameLeft_ = -1;
    bool frameRecorded_ = false;
    QList<QByteArray> recentLog_;
    QList<QByteArray> logBeforeBreak_;
};
