#pragma once
#include "log/RecordingFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

// The recordings of a replay folder for the web page. Only files of this program's names in that
// folder are ever read: a name from a request is looked up among them, never used as a path.
//
// A recording is made into what the page gets (its text, marks, header) once for each size and time
// its file has, and kept with the others made last up to MostKeptBytes; a file larger than
// MostServedFileBytes is listed but not served (the replay window plays any size).
class WebReplays {
public:
    static constexpr qint64 MostServedFileBytes = 32 << 20;
    static constexpr qint64 MostKeptBytes = 96 << 20;

    explicit WebReplays(QString folder);

    // The page at /replays: every recording, newest first, with its date, players and length, each
    // a link that plays it in the game's page.
    QByteArray ListPage();
    // A recording as the page plays it: UTF-8 text, its header line, then one "ms<TAB>line" per
    // recorded line, each ended by a line feed; nothing when there is no such recording.
    std::optional<QByteArray> RecordingText(const QString& name);
    // Its jump marks as JSON: [{"Line": n, "Ms": ms, "Kind": "game"|"dice"|"coin"|"remark"}, …].
    std::optional<QByteArray> MarksJson(const QString& name);
    // What the replay window says of it, as JSON: {"View": whose view, "Notes": [notes for the
    // viewer, against the card text the program has]}.
    std::optional<QByteArray> AboutJson(const QString& name, const QString& cardTextVersion);
    // A recording of that name too large to be served.
    bool TooLarge(const QString& name) const;

private:
    // The path of a recording of the folder with that name, when there is one.
    std::optional<QString> Find(const QString& name) const;
    // What the page gets of a recording, made or found kept; nothing when there is no such
    // recording or it is too large.
    struct Served {
        qint64 Size = 0;
        QDateTime Modified;
        QByteArray Text;
        QByteArray Marks;
        std::optional<RecordingHeader> Header;
        int Skipped = 0;
        quint64 Used = 0;
    };
    const Served* Serve(const QString& name);
    // What the list says of a recording, read once for each size and time the file has.
    struct Known {
        qint64 Size = 0;
        QDateTime Modified;
        qint64 LengthMs = 0;
        QStringList Players;
    };
    const Known& Summary(const QString& path);

    QString folder_;
    QHash<QString, Known> known_;
    QHash<QString, Served> served_;
    quint64 uses_ = 0;
};
