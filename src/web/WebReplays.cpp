/*
 * Serves a replay folder's recordings to the web routes. Find checks a requested name and resolves
 * it to a file, Serve reads that file into the page's text and marks JSON, and Summary reads a
 * file's length and players for the list. Both caches are keyed by path and reused only while the
 * file's size and modification time still match, so an edited file is read again. RecordingText,
 * MarksJson and AboutJson all go through Serve, so any one of them fills the cache for the others.
 */
#include "WebReplays.h"

#include "app/Replay.h"
#include "base/CodePage932.h"
#include "log/GameRecording.h"
#include "log/RecordingFormat.h"
#include "log/WireForms.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A value outside the four listed kinds falls through to an empty string, which then becomes the
// mark's Kind in the JSON.
QString MarkKindName(ReplayMarkKind kind)
{
    switch (kind) {
    case ReplayMarkKind::Game: return QStringLiteral("game");
    case ReplayMarkKind::Dice: return QStringLiteral("dice");
    case ReplayMarkKind::Coin: return QStringLiteral("coin");
    case ReplayMarkKind::Remark: return QStringLiteral("remark");
    }
    return {};
}

// "yymmdd-hhmmss…" as "20yy/mm/dd hh:mm:ss".
QString DateOfName(const QString& name)
{
    return QStringLiteral("20%1/%2/%3 %4:%5:%6")
        .arg(name.mid(0, 2), name.mid(2, 2), name.mid(4, 2), name.mid(7, 2), name.mid(9, 2), name.mid(11, 2));
}

// Hours are not wrapped, and minutes and seconds are padded to two digits: 3723500 ms is 3723 s,
// shown as "1:02:03".
QString Clock(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

WebReplays::WebReplays(QString folder)
    : folder_(std::move(folder))
{
}

// Nothing comes back for a name that IsRecordingName rejects, or for a path that is not a regular
// file, such as a directory or a missing entry.
std::optional<QString> WebReplays::Find(const QString& name) const
{
    if (!IsRecordingName(name))
        return std::nullopt;
    const QFileInfo file(QDir(folder_).filePath(name));
    if (!file.isFile())
        return std::nullopt;
    return file.filePath();
}

// A recording that cannot be read is still cached, with zero length and no players. The list then
// shows 0:00:00 for it and does not read it again until its size or time changes.
const WebReplays::Known& WebReplays::Summary(const QString& path)
{
    const QFileInfo file(path);
    const auto known = known_.constFind(path);
    if (known != known_.cend() && known->Size == file.size() && known->Modified == file.lastModified())
        return *known;
    QString problem;
    const auto recording = ReadRecordingFile(path, problem);
    Known read{file.size(), file.lastModified(), 0, {}};
    if (recording) {
        read.LengthMs = recording->Length();
        read.Players = RecordingPlayers(*recording);
    }
    // The reference points into known_, so the list uses it before its next call to Summary.
    return *known_.insert(path, read);
}

QByteArray WebReplays::ListPage()
{
    // Reversed name order puts the newest first, because the names begin with their date.
    QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.ovr")}, QDir::Files, QDir::Name | QDir::Reversed);
    files.removeIf([](const QFileInfo& file) { return !IsRecordingName(file.fileName()); });
    QString rows;
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        const Known& known = Summary(file.filePath());
        // A file over MostServedFileBytes is still listed, but as plain text with a note instead
        // of a link, the same way Serve refuses it.
        const QString shownName = file.size() > MostServedFileBytes
            ? QStringLiteral("%1（ページで再生するには大きすぎます）").arg(name.toHtmlEscaped())
            : QStringLiteral("<a href=\"/?replay=%1\">%1</a>").arg(name.toHtmlEscaped());
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5 KB</td></tr>\n")
                    .arg(shownName, DateOfName(name), known.Players.join(QStringLiteral("、")).toHtmlEscaped(), Clock(known.LengthMs))
                    .arg((file.size() + 1023) / 1024);
    }
    return (QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>リプレイ</title>\n"
                           "<style>body { font-family: \"Noto Sans CJK JP\", sans-serif; margin: 8px 12px; }"
                           " th, td { text-align: left; padding: 2px 14px 2px 0; }</style></head>\n"
                           "<body><h1>リプレイ</h1>\n<p><a href=\"/\">観戦中のゲームへ</a></p>\n<table>\n<tr><th>記録</th><th>日時</th><th>対戦者</th><th>長さ</th><th>大きさ</th></tr>\n")
            + rows + QStringLiteral("</table></body></html>\n"))
        .toUtf8();
}

bool WebReplays::TooLarge(const QString& name) const
{
    const auto path = Find(name);
    return path && QFileInfo(*path).size() > MostServedFileBytes;
}

const WebReplays::Served* WebReplays::Serve(const QString& name)
{
    const auto path = Find(name);
    if (!path)
        return nullptr;
    const QFileInfo file(*path);
    if (file.size() > MostServedFileBytes)
        return nullptr;
    // A kept entry is reused only while its size and time match the file, and it is stamped again
    // so it counts as the most recently used.
    const auto kept = served_.find(*path);
    if (kept != served_.end() && kept->Size == file.size() && kept->Modified == file.lastModified()) {
        kept->Used = ++uses_;
        return &*kept;
    }
    QString problem;
    const auto recording = ReadRecordingFile(*path, problem);
    // A file that fails to read gives nothing and is not cached, so every request tries it again.
    if (!recording)
        return nullptr;
    Served made{file.size(), file.lastModified(), {}, {}, recording->Header, recording->Skipped, ++uses_};
    if (recording->Header)
        made.Text += DecodeCp932(WithoutLineEnd(RecordingHeaderLine(*recording->Header))).toUtf8();
    // This line feed always ends the first line, even when there is no header, so the recorded
    // lines always start on the second line.
    made.Text += '\n';
    for (Recording::Reader reader = recording->From(0); !reader.AtEnd();) {
        const RecordedLine line = reader.Next();
        made.Text += QByteArray::number(line.Ms) + '\t' + DecodeCp932(line.Line).toUtf8() + '\n';
    }
    QJsonArray marks;
    for (const ReplayMark& mark : FindReplayMarks(*recording))
        marks.append(QJsonObject{{QStringLiteral("Line"), mark.Line}, {QStringLiteral("Ms"), mark.Ms}, {QStringLiteral("Kind"), MarkKindName(mark.Kind)}});
    made.Marks = QJsonDocument(marks).toJson(QJsonDocument::Compact);
    // The ones used longest ago make room.
    qint64 keptBytes = made.Text.size() + made.Marks.size();
    for (const Served& other : std::as_const(served_))
        keptBytes += other.Text.size() + other.Marks.size();
    // The new entry is held outside served_ while others are evicted, so it is never evicted
    // itself. The loop also stops once nothing else is kept, which leaves an oversized recording
    // cached on its own.
    served_.remove(*path);
    while (keptBytes > MostKeptBytes && !served_.isEmpty()) {
        const auto oldest = std::min_element(served_.begin(), served_.end(), [](const Served& a, const Served& b) { return a.Used < b.Used; });
        keptBytes -= oldest->Text.size() + oldest->Marks.size();
        served_.erase(oldest);
    }
    // The pointer is into served_, so a caller reads it before the next Serve can insert or evict.
    return &*served_.insert(*path, std::move(made));
}

std::optional<QByteArray> WebReplays::RecordingText(const QString& name)
{
    const Served* served = Serve(name);
    return served ? std::optional(served->Text) : std::nullopt;
}

std::optional<QByteArray> WebReplays::AboutJson(const QString& name, const QString& cardTextVersion)
{
    const Served* served = Serve(name);
    if (!served)
        return std::nullopt;
    // The about answer is built from the kept header and skip count alone, so the file is not read
    // again for it.
    Recording said;
    said.Header = served->Header;
    said.Skipped = served->Skipped;
    const QJsonObject about{{QStringLiteral("View"), ReplayViewText(said)},
                            {QStringLiteral("Notes"), QJsonArray::fromStringList(ReplayNotes(said, cardTextVersion))}};
    return QJsonDocument(about).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> WebReplays::MarksJson(const QString& name)
{
    const Served* served = Serve(name);
    return served ? std::optional(served->Marks) : std::nullopt;
}
