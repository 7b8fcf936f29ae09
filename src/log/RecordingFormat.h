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

// A recording read: the file's bytes (mapped, or held, never copied) and a sparse index of them,
// the place and time of every 64th recorded line, so that a recording of any size takes little
// more memory than its file. Lines are read in order by a Reader, or one at a time by number.
class Recording {
public:
    // Nothing when the file does not start with a header line.
    std::optional<RecordingHeader> Header;
    // Lines of the file that are not recorded lines (garbled, or the last one cut off).
    int Skipped = 0;

    // Reads recorded lines in order from a given one.
    class Reader {
    public:
        bool AtEnd() const { return index_ >= recording_->size_; }
        qsizetype Index() const { return index_; }
        // The next recorded line; only before the end.
        RecordedLine Next();

    private:
        friend class Recording;
        Reader(const Recording& recording, qsizetype index);
        const Recording* recording_;
        qsizetype index_ = 0;
        // Where the reader's next file line begins, and the time of the line before it.
        qint64 offset_ = 0;
        qint64 lastMs_ = 0;
    };

    qsizetype Size() const { return size_; }
    bool IsEmpty() const { return size_ == 0; }
    Reader From(qsizetype index) const { return Reader(*this, index); }
    RecordedLine operator[](qsizetype i) const { return From(i).Next(); }
    qint64 Length() const { return length_; }
    // How many lines are stamped at or before `ms`.
    qsizetype LinesUpTo(qint64 ms) const;

private:
    friend Recording IndexRecording(std::shared_ptr<const void> owner, QByteArrayView bytes);
    static constexpr qsizetype kBlock = 64;
    // Where a block of recorded lines begins in the file, and the time of the line before it.
    struct Block {
        qint64 Offset = 0;
        qint64 MsBefore = 0;
    };
    // What keeps the bytes: the file's mapping, or the bytes themselves.
    std::shared_ptr<const void> owner_;
    QByteArrayView bytes_;
    QList<Block> blocks_;
    qsizetype size_ = 0;
    qint64 length_ = 0;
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
