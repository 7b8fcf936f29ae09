#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A host's log of the session so far, as the peers got it, for spectators who join late: the
// last lines only, up to a count and a number of bytes, whichever is reached first.
class LogHistory {
public:
    static constexpr int MostLines = 2000;
    static constexpr qsizetype MostBytes = 1 << 20;

    // A new session: kept from here on, empty.
    void Start();
    // The session ended: nothing more is kept until the next starts.
    void Stop();
    bool Keeping() const { return keeping_; }

    // A line of the log as it stands there, without its line end.
    void Add(const QString& line);

    int Lines() const { return int(lines_.size()); }
    qsizetype Bytes() const { return bytes_; }
    // The kept lines as log lines of the wire (" <" + line + CR LF, code page 932), between
    // " <――これまでの記録（N行）――" and " <――ここまで――"; empty when no line is kept.
    QByteArray Framed() const;

private:
    QList<QByteArray> lines_;
    qsizetype bytes_ = 0;
    bool keeping_ = false;
};
