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
    // From now on lines are recorded into folder/yymmdd-hhmmss.ovr (named after `start`).
    void Start(const QString& folder, const QDateTime& start, const RecordingHeader& header);
    // The session ended: the file is closed.
    void Stop();
    // The session never came about: the file, if made, goes again.
    void Discard();
    bool Recording() const { return recording_; }
    // The file of the recording running or last run; empty before its first line.
    QString FilePath() const { return path_; }

    // Lines as a spectator receives them, each ended by LF; the host's keep-alive lines, which
    // carry nothing of the game, are left out.
    void Add(QByteArrayView lines);

private:
    bool Open();

    bool recording_ = false;
    bool failed_ = false;
    QString folder_;
    QDateTime start_;
    RecordingHeader header_;
    QString path_;
    QFile file_;
    QElapsedTimer clock_;
};
