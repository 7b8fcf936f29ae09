#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <optional>

// A recording of a session holds what the session's spectators receive from the host, line by
// line, each with the milliseconds since the recording began. The file is code page 932 text
// with CR LF: a header line, then one line per recorded line, "ms<TAB>line".

struct RecordingHeader {
    QString ProgramVersion;
    QString CardTextVersion;
    // The file's layout is the one this program writes.
    bool KnownFormat = true;
};

// A line as it crossed the wire (code page 932), without its line end.
struct RecordedLine {
    qint64 Ms = 0;
    QByteArray Line;
};

struct Recording {
    // Nothing when the file does not start with a header line.
    std::optional<RecordingHeader> Header;
    QList<RecordedLine> Lines;
    // Lines of the file that are not recorded lines (garbled, or the last one cut off).
    int Skipped = 0;

    qint64 Length() const { return Lines.isEmpty() ? 0 : Lines.back().Ms; }
};

// A recording larger than this is not opened: a game of a whole day stays far below it, and a
// file that is not a game cannot make the viewer take all memory.
inline constexpr qint64 LargestRecording = qint64(64) << 20;

// Reads a recording file, or says why it cannot ("ファイルが見つかりません", or that it is too large).
std::optional<Recording> ReadRecordingFile(const QString& path, QString& problem);

QByteArray RecordingHeaderLine(const RecordingHeader& header);
QByteArray RecordedLineBytes(qint64 ms, QByteArrayView line);

// Reads a recording, keeping what can be read. Times never go back: a line stamped earlier
// than the one before it takes that one's time.
Recording ParseRecording(QByteArrayView bytes);

// What the host passes on to a spectator of the lines a program sent itself: the lines the
// host takes from such a sender, with the prefix "2" when the sender carries the mark.
QByteArray AsRelayedToSpectators(QByteArrayView lines, bool marked, bool fromSpectator);

// Writes a session's recording as it goes: the file is made at the first line and every line
// is written through at once, so a crash loses at most the line being written.
class GameRecorder {
public:
    // From now on lines are recorded into folder/yymmdd-hhmmss.ovr (named after `start`); false,
    // and nothing recorded, when the folder cannot be made.
    bool Start(const QString& folder, const QDateTime& start, const RecordingHeader& header);
    // The session ended: the file is closed.
    void Stop();
    // The session never came about: the file, if made, goes again.
    void Discard();
    bool Recording() const { return recording_; }
    // The file of the recording running or last run; empty before its first line.
    QString FilePath() const { return path_; }

    // Lines as a spectator receives them, each ended by LF; the host's keep-alive lines, which
    // carry nothing of the game, are left out. A clear-field line from the host that is held to
    // see whether a snapshot follows goes first.
    void Add(QByteArrayView lines);

    // A player's or spectator's line to its host is made (again): a new stream of bytes.
    void NewStreamFromHost();
    // Bytes from the host as they arrive, recorded line by line as soon as each is whole, so the
    // recording has them in the order they came, before what acting on them sends. A player
    // leaves out the field snapshot a host sends it alone when the line is made again or the field
    // is sent anew: the host's spectators never get it (the first one, at joining, is the start).
    void AddFromHost(QByteArrayView bytes, bool player);

private:
    bool Open();
    void Write(QByteArrayView lines);
    // False for a line of a snapshot a player leaves out.
    bool KeepsFromHost(QByteArrayView line, bool player, QByteArray& kept);

    bool recording_ = false;
    bool failed_ = false;
    QString folder_;
    QDateTime start_;
    RecordingHeader header_;
    QString path_;
    QFile file_;
    QElapsedTimer clock_;

    // What came from the host after its last whole line.
    QByteArray partial_;
    // Snapshots seen since the recording began; a ">FDCLR" held until the next line tells whether
    // a snapshot begins; where a left-out snapshot's field lines stand (-1: none is being left out).
    int snapshots_ = 0;
    bool heldClear_ = false;
    int snapshotLine_ = -1;
};
