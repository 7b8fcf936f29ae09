#include "GameRecording.h"

#include "Protocol.h"
#include "WireForms.h"
#include "base/CodePage932.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {

// What may wait in memory for a session's game; past it the file is made all the same (and
// removed again if no game comes).
constexpr qsizetype kMostWaiting = 8 << 20;
// Own lines a player sends before its host's first lines are few; a flood of them is not kept.
constexpr qsizetype kMostOwnWaiting = 1 << 20;
// The room kept for the next write between writes.
constexpr qsizetype kMostKeptRoom = 1 << 20;
// A name is found long before this; past it something else is wrong with the folder.
constexpr int kMostNameTries = 1000000;

// Calls `take` with each line of the bytes, its LF included; the last may lack one.
template <typename Take>
void ForEachLine(QByteArrayView lines, Take take)
{
    qsizetype start = 0;
    while (start < lines.size()) {
        qsizetype end = lines.indexOf('\n', start);
        end = end < 0 ? lines.size() : end + 1;
        take(lines.sliced(start, end - start));
        start = end;
    }
}

// A line a host sends as part of the field it sends a connection that joins.
bool IsFieldSnapshotLine(QByteArrayView line)
{
    line = WithoutRelayPrefix(line);
    return line.startsWith(ClearFieldHead) || line.startsWith(StatusHead) || line.startsWith(FieldHead);
}


// Makes a new file for a recording started at that moment; a second one in the same second, of
// this program or another in the same folder, gets a number after the name.
bool OpenNewFile(QFile& file, const QDir& folder, const QDateTime& start)
{
    const QString stem = start.toString(QStringLiteral("yyMMdd-HHmmss"));
    for (int n = 1; n <= kMostNameTries; ++n) {
        file.setFileName(folder.filePath(n == 1 ? stem + QStringLiteral(".ovr") : stem + QStringLiteral("-%1.ovr").arg(n)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!QFileInfo::exists(file.fileName()))
            return false;
    }
    return false;
}

} // namespace

bool IsRecordingName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{6}-\\d{6}(-\\d+)?\\.ovr$"));
    return pattern.match(name).hasMatch();
}

void PruneRecordings(const RecordingPlace& place, const QString& keep, const QDateTime& now)
{
    if (place.MostBytes <= 0 && place.MostDays <= 0)
        return;
    QFileInfoList files = QDir(place.Folder).entryInfoList({QStringLiteral("*.ovr")}, QDir::Files, QDir::Time | QDir::Reversed);
    files.removeIf([](const QFileInfo& file) { return !IsRecordingName(file.fileName()); });
    qint64 total = 0;
    for (const QFileInfo& file : std::as_const(files))
        total += file.size();
    const QDateTime oldest = now.addDays(-place.MostDays);
    for (const QFileInfo& file : std::as_const(files)) {
        const bool tooOld = place.MostDays > 0 && file.lastModified() < oldest;
        const bool tooMuch = place.MostBytes > 0 && total > place.MostBytes;
        if (!tooOld && !tooMuch)
            break;
        if (file.absoluteFilePath() == QFileInfo(keep).absoluteFilePath())
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
}

QByteArray AsRelayedToSpectators(QByteArrayView lines, bool marked, bool fromSpectator)
{
    QByteArray relayed;
    ForEachLine(lines, [&](QByteArrayView line) {
        if (!HostAcceptsLine(line, fromSpectator))
            return;
        if (marked)
            relayed += RelayPrefix;
        relayed += line;
    });
    return relayed;
}

GameRecorder::GameRecorder(RecordingPlace place, const QDateTime& start, RecordingHeader header, FaultReport fault)
    : place_(std::move(place))
    , start_(start)
    , header_(std::move(header))
    , fault_(std::move(fault))
    , spectator_(header_.View == RecordingView::Spectator)
    , watcher_(spectator_)
{
    clock_.start();
}

GameRecorder::~GameRecorder() { Finish(); }

void GameRecorder::MarkPlayed()
{
    if (played_)
        return;
    played_ = true;
    Write({});
}

void GameRecorder::Finish()
{
    file_.close();
    if (!played_ && !path_.isEmpty())
        QFile::remove(path_);
    waiting_.clear();
    // Nothing more is written by a finished recorder.
    failed_ = true;
}

void GameRecorder::Fail(const QString& text)
{
    failed_ = true;
    file_.close();
    waiting_.clear();
    if (fault_)
        fault_(text);
}

bool GameRecorder::Open()
{
    if (file_.isOpen())
        return true;
    const QDir folder(place_.Folder);
    if (!folder.mkpath(QStringLiteral(".")) || !OpenNewFile(file_, folder, start_)) {
        Fail(QStringLiteral("対戦の記録を%1に作れないため、対戦を記録しません").arg(QDir::toNativeSeparators(place_.Folder)));
        return false;
    }
    path_ = file_.fileName();
    PruneRecordings(place_, path_, QDateTime::currentDateTime());
    waiting_.prepend(RecordingHeaderLine(header_));
    return true;
}

void GameRecorder::Write(QByteArrayView lines)
{
    if (failed_)
        return;
    // The lines of one call share their time; a host records every line it relays this way.
    char stamp[24];
    const int stampSize = std::snprintf(stamp, sizeof stamp, "%lld\t", static_cast<long long>(clock_.elapsed()));
    // Made in one piece: a host records every line it relays, one call for each batch.
    QByteArray& bytes = written_;
    bytes.resize(0);
    bytes.reserve(lines.size() + std::count(lines.begin(), lines.end(), '\n') * (stampSize + 1) + stampSize + 2);
    ForEachLine(lines, [&](QByteArrayView line) {
        if (!line.startsWith(HostPingHead))
            bytes.append(stamp, stampSize).append(WithoutLineEnd(line)).append("\r\n", 2);
    });
    if (!played_ && waiting_.size() + bytes.size() <= kMostWaiting) {
        waiting_ += bytes;
        return;
    }
    if (!Open())
        return;
    if (!waiting_.isEmpty()) {
        bytes.prepend(waiting_);
        waiting_ = QByteArray();
    }
    if (bytes.isEmpty())
        return;
    const bool written = file_.write(bytes) == bytes.size() && file_.flush();
    // The room of an unusually large write is not kept.
    if (bytes.capacity() > kMostKeptRoom)
        bytes = QByteArray();
    if (!written)
        Fail(QStringLiteral("対戦の記録（%1）を書き込めないため、ここで記録をやめます").arg(QDir::toNativeSeparators(path_)));
}

void GameRecorder::Add(QByteArrayView lines)
{
    if (!lines.isEmpty())
        Write(lines);
}

void GameRecorder::NewStreamFromHost()
{
    partial_.clear();
    settled_ = false;
    // Whether this program only watches, its host says anew.
    spectator_ = watcher_;
    ownWaiting_.clear();
    toldToWatch_ = false;
    frame_.clear();
    frameLeft_ = -1;
    // What this program's own joining lines add from here on is no part of the host's log so far.
    logBeforeBreak_ = recentLog_;
}

void GameRecorder::Settle(QByteArray& kept)
{
    settled_ = true;
    if (!played_) {
        header_.View = spectator_ ? RecordingView::Spectator : RecordingView::Player;
        MarkPlayed();
    }
    const QByteArray own = AsRelayedToSpectators(ownWaiting_, !spectator_, spectator_);
    NoteLogLines(own);
    kept += own;
    ownWaiting_.clear();
}

void GameRecorder::AddFromHost(QByteArrayView bytes)
{
    partial_.append(bytes);
    const qsizetype end = partial_.lastIndexOf('\n');
    if (end < 0)
        return;
    QByteArray kept;
    ForEachLine(QByteArrayView(partial_).first(end + 1), [&](QByteArrayView withEnd) {
        if (TakeFrameLine(withEnd, kept))
            return;
        const QByteArrayView line = WithoutLineEnd(withEnd);
        if (line.startsWith(NoBattleHead))
            spectator_ = true;
        // The log so far follows being told to watch, after the players' counts.
        toldToWatch_ = line.startsWith(NoBattleHead) || (toldToWatch_ && WithoutRelayPrefix(line).startsWith(StatusHead));
        kept += withEnd;
        NoteLogLines(withEnd);
        // The first line after the field shows how the host takes this program.
        if (!settled_ && !IsFieldSnapshotLine(line))
            Settle(kept);
    });
    partial_.remove(0, end + 1);
    Write(kept);
}

bool GameRecorder::TakeFrameLine(QByteArrayView withEnd, QByteArray& kept)
{
    const QByteArrayView line = WithoutLineEnd(withEnd);
    if (frameLeft_ < 0) {
        const auto length = toldToWatch_ ? HistoryFrameLength(line) : std::nullopt;
        if (!length)
            return false;
        toldToWatch_ = false;
        frame_.clear();
        frameLeft_ = *length;
        return true;
    }
    if (frameLeft_ > 0) {
        frame_ << line.toByteArray();
        --frameLeft_;
        return true;
    }
    // The frame's lines are all there with its end line; a line that is not its end ends the
    // frame all the same, and is taken as any other.
    frameLeft_ = -1;
    KeepNewFrameLines(kept);
    frameRecorded_ = true;
    frame_.clear();
    return IsHistoryFrameEnd(line);
}

void GameRecorder::KeepNewFrameLines(QByteArray& kept)
{
    qsizetype from = 0;
    if (frameRecorded_) {
        // After the last run of the frame's lines that the recording ended with: a run as long as
        // the lines remembered, or one that reaches back to the frame's first line.
        for (qsizetype at = frame_.size() - 1; at >= 0; --at) {
            qsizetype matched = 0;
            while (matched < logBeforeBreak_.size() && at - matched >= 0
                   && frame_[at - matched] == logBeforeBreak_[logBeforeBreak_.size() - 1 - matched])
                ++matched;
            if (matched > 0 && (matched == logBeforeBreak_.size() || at - matched < 0)) {
                from = at + 1;
                break;
            }
        }
        if (from >= frame_.size())
            return;
    }
    kept += EncodeCp932(PeerLogLine(HistoryFrameHead(int(frame_.size() - from))));
    for (qsizetype i = from; i < frame_.size(); ++i) {
        kept += frame_[i] + "\r\n";
        NoteLogLines(frame_[i]);
    }
    kept += EncodeCp932(PeerLogLine(HistoryFrameEnd()));
}

void GameRecorder::NoteLogLines(QByteArrayView lines)
{
    // Enough lines that a run of them says where in a log so far the recording stands.
    constexpr qsizetype kRemembered = 8;
    ForEachLine(lines, [this](QByteArrayView withEnd) {
        const QByteArrayView line = WithoutRelayPrefix(WithoutLineEnd(withEnd));
        if (!line.startsWith(" <"))
            return;
        recentLog_ << line.toByteArray();
        if (recentLog_.size() > kRemembered)
            recentLog_.removeFirst();
    });
}

void GameRecorder::AddOwn(QByteArrayView bytes)
{
    if (settled_) {
        const QByteArray relayed = AsRelayedToSpectators(bytes, !spectator_, spectator_);
        NoteLogLines(relayed);
        Write(relayed);
        return;
    }
    if (ownWaiting_.size() + bytes.size() <= kMostOwnWaiting)
        ownWaiting_ += bytes;
}
