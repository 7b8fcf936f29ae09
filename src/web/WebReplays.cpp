#include "WebReplays.h"

#include "app/Replay.h"
#include "base/CodePage932.h"
#include "log/GameRecording.h"
#include "log/RecordingFormat.h"
#include "log/WireForms.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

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

std::optional<QString> WebReplays::Find(const QString& name) const
{
    if (!IsRecordingName(name))
        return std::nullopt;
    const QFileInfo file(QDir(folder_).filePath(name));
    if (!file.isFile())
        return std::nullopt;
    return file.filePath();
}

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
    return *known_.insert(path, read);
}

QByteArray WebReplays::ListPage()
{
    QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.ovr")}, QDir::Files, QDir::Name | QDir::Reversed);
    files.removeIf([](const QFileInfo& file) { return !IsRecordingName(file.fileName()); });
    QString rows;
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        const Known& known = Summary(file.filePath());
        rows += QStringLiteral("<tr><td><a href=\"/?replay=%1\">%1</a></td><td>%2</td><td>%3</td><td>%4</td><td>%5 KB</td></tr>\n")
                    .arg(name.toHtmlEscaped(), DateOfName(name), known.Players.join(QStringLiteral("、")).toHtmlEscaped(),
                         Clock(known.LengthMs))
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

std::optional<Recording> WebReplays::Read(const QString& name) const
{
    const auto path = Find(name);
    QString problem;
    return path ? ReadRecordingFile(*path, problem) : std::nullopt;
}

std::optional<QByteArray> WebReplays::RecordingText(const QString& name)
{
    const auto recording = Read(name);
    if (!recording)
        return std::nullopt;
    QByteArray text;
    if (recording->Header)
        text += DecodeCp932(WithoutLineEnd(RecordingHeaderLine(*recording->Header))).toUtf8();
    text += '\n';
    for (Recording::Reader reader = recording->From(0); !reader.AtEnd();) {
        const RecordedLine line = reader.Next();
        text += QByteArray::number(line.Ms) + '\t' + DecodeCp932(line.Line).toUtf8() + '\n';
    }
    return text;
}

std::optional<QByteArray> WebReplays::AboutJson(const QString& name, const QString& cardTextVersion)
{
    const auto recording = Read(name);
    if (!recording)
        return std::nullopt;
    const QJsonObject about{{QStringLiteral("View"), ReplayViewText(*recording)},
                            {QStringLiteral("Notes"), QJsonArray::fromStringList(ReplayNotes(*recording, cardTextVersion))}};
    return QJsonDocument(about).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> WebReplays::MarksJson(const QString& name)
{
    const auto recording = Read(name);
    if (!recording)
        return std::nullopt;
    QJsonArray marks;
    for (const ReplayMark& mark : FindReplayMarks(*recording))
        marks.append(QJsonObject{{QStringLiteral("Line"), mark.Line}, {QStringLiteral("Ms"), mark.Ms}, {QStringLiteral("Kind"), MarkKindName(mark.Kind)}});
    return QJsonDocument(marks).toJson(QJsonDocument::Compact);
}
