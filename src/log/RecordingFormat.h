#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A recording file is code page 932 text with CR LF: a header line
// "OVR<TAB>1<TAB>program version<TAB>card text version<TAB>view<TAB>nickname", then one line per
// recorded line, "ms<TAB>line", the milliseconds counted from the start of the recording.

// Whose recording it is, which decides from which side it is shown.
enum class RecordingView {
    Unknown,   // a file that does not say
    Host,      // a host that played: its own lines unmarked, its opponent's with the relay prefix
    Player,    // a player: its own lines marked, as the host passes them on
    Spectator, // a spectator, or a program its host told to watch
    Relay,     // a host that only relayed
};

struct RecordingHeader {
    QString ProgramVersion;
    QString CardTextVersion;
    RecordingView View = RecordingView::Unknown;
    // The nickname of the program that recorded.
    QString Nickname;
    // The file's layout is the one this program writes.
    bool KnownFormat = true;
};

// A line as it crossed the wire (code page 932), without its line end; it lives as long as the
// recording it was read from.
struct RecordedLine {
    qint64 Ms = 0;
    QByteArrayView Line;
};

// A recording read: the file's bytes (mapped, or held, never copied line by line) and where each
// recorded line is, so that a recording of any size takes little more memory than an index.
class Recording {
public:
    // Nothing when the file does not start with a header line.
    std::optional<RecordingHeader> Header;
    // Lines of the file that are not recorded lines (garbled, or the last one cut off).
    int Skipped = 0;

    qsizetype Size() const { return ms_.size(); }
    bool IsEmpty() const { return ms_.isEmpty(); }
    RecordedLine operator[](qsizetype i) const;
    qint64 Length() const { return ms_.isEmpty() ? 0 : ms_.back(); }
    // How many lines are stamped at or before `ms`.
    qsizetype LinesUpTo(qint64 ms) const;

private:
    friend Recording IndexRecording(std::shared_ptr<const void> owner, QByteArrayView bytes);
    // What keeps the bytes: the file's mapping, or the bytes themselves.
    std::shared_ptr<const void> owner_;
    QByteArrayView bytes_;
    // Where each line's text begins in the bytes, and its time.
    QList<qint64> starts_;
    QList<qint64> ms_;
};

inline const QString NotARecordingMessage = QStringLiteral("リプレイファイルではありません");

// Whether a file read as a recording is one: it starts with the header line or holds at least one
// recorded line. An empty file, a picture, NUL bytes or text of another kind (lines ended by CR
// alone among them) is none, and is refused rather than replayed as an empty game.
inline bool IsRecording(const Recording& recording) { return recording.Header || !recording.IsEmpty(); }

// Reads a recording file, or says why it cannot ("ファイルが見つかりません", or that it is none).
std::optional<Recording> ReadRecordingFile(const QString& path, QString& problem);

QByteArray RecordingHeaderLine(const RecordingHeader& header);
QByteArray RecordedLineBytes(qint64 ms, QByteArrayView line);

// Reads a recording, keeping what can be read. Times never go back: a line stamped earlier
// than the one before it takes that one's time.
Recording ParseRecording(QByteArray bytes);
