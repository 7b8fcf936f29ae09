#include "Replay.h"

#include "AppVersion.h"
#include "base/CodePage932.h"
#include "field/FieldRenderer.h"
#include "net/Dispatcher.h"

#include <algorithm>

namespace {

bool IsRemovalLine(QByteArrayView line) { return line.startsWith(">FLD,i(") || line.startsWith("2>FLD,i("); }
bool IsStatusLine(QByteArrayView line) { return line.startsWith(">DATA") || line.startsWith("2>DATA"); }

// The text of a log line as the log shows it, or nothing for another line.
std::optional<QString> LoggedText(QByteArrayView line)
{
    if (line.startsWith("2 "))
        line = line.sliced(1);
    if (!line.startsWith(" <"))
        return std::nullopt;
    return DecodeCp932(line.sliced(2));
}

// What an announcement is, by the text after the sender's name and colon (a name may hold a
// colon of its own, so the text is looked for after any of them).
std::optional<ReplayMarkKind> KindOfLogText(const QString& logged)
{
    static const std::pair<QString, ReplayMarkKind> kinds[] = {
        {QStringLiteral(":デッキファイルを読み込みました"), ReplayMarkKind::Game},
        {QStringLiteral(":シールド戦用デッキファイル（"), ReplayMarkKind::Game},
        {QStringLiteral(":サイドボーディングを行いました"), ReplayMarkKind::Game},
        {QStringLiteral(":ダイスロール・・・"), ReplayMarkKind::Dice},
        {QStringLiteral(":コイントス・・・"), ReplayMarkKind::Coin},
        {QStringLiteral(":発言「"), ReplayMarkKind::Remark},
    };
    std::optional<std::pair<qsizetype, ReplayMarkKind>> first;
    for (const auto& [text, kind] : kinds)
        if (const qsizetype at = logged.indexOf(text); at >= 0 && (!first || at < first->first))
            first = std::pair(at, kind);
    if (!first)
        return std::nullopt;
    return first->second;
}

} // namespace

QList<ReplayMark> FindReplayMarks(const Recording& recording)
{
    QList<ReplayMark> marks;
    // A new game sends its field-removal lines and then announces the deck: one mark for both.
    bool inNewGame = false;
    // The log so far that a late spectator is sent holds old moments, not new ones.
    bool inHistory = false;
    for (int i = 0; i < recording.Lines.size(); ++i) {
        const RecordedLine& recorded = recording.Lines[i];
        const QByteArrayView line = recorded.Line;
        if (IsRemovalLine(line)) {
            if (!inNewGame)
                marks.append({i, recorded.Ms, ReplayMarkKind::Game});
            inNewGame = true;
            continue;
        }
        if (inNewGame && IsStatusLine(line))
            continue;
        const bool newGameGoesOn = inNewGame;
        inNewGame = false;
        const auto text = LoggedText(line);
        if (!text)
            continue;
        if (text->startsWith(QStringLiteral("――これまでの記録（")))
            inHistory = true;
        else if (*text == QStringLiteral("――ここまで――"))
            inHistory = false;
        const auto kind = KindOfLogText(*text);
        if (!kind || inHistory || (*kind == ReplayMarkKind::Game && newGameGoesOn))
            continue;
        marks.append({i, recorded.Ms, *kind});
    }
    return marks;
}

Replay::Replay(const Table& program, Recording recording)
    : recording_(std::move(recording))
    , marks_(FindReplayMarks(recording_))
{
    table_.Ui = &ui_;
    table_.ProgramFolder = program.ProgramFolder;
    table_.Cards = program.Cards;
    table_.Pictures = program.Pictures;
    table_.Colours = program.Colours;
    table_.View = program.View;
    table_.View.WriteLog = false;
    table_.FieldSize = program.FieldSize;
    // Watching, as its spectators did: nothing is sent and nothing asked of the viewer.
    table_.Watching = true;
    table_.Net.Mode = ModeSpectator;
    starts_.reserve(recording_.Lines.size() + 1);
    for (const RecordedLine& line : recording_.Lines) {
        starts_.append(wire_.size());
        // Being told to watch only made the recording program a spectator; the replay is one.
        if (line.Line.startsWith(">NOBATTLE"))
            continue;
        wire_ += line.Line;
        wire_ += "\r\n";
    }
    starts_.append(wire_.size());
}

bool Replay::OtherVersion() const
{
    return recording_.Header && (recording_.Header->ProgramVersion != ProgramVersion() || !recording_.Header->KnownFormat);
}

bool Replay::OtherCardText() const
{
    return recording_.Header && recording_.Header->CardTextVersion != table_.Cards.CardTextVersion;
}

void Replay::Restart()
{
    table_.Field.Reset();
    table_.Zones.Clear();
    table_.VictoryPoints = 0;
    table_.PeerFieldWidth = UnknownPeerFieldSide;
    table_.PeerFieldHeight = UnknownPeerFieldSide;
    table_.Net.Conn(HostConnection) = Connection{};
    table_.Net.PingPending = false;
    table_.Log.Staged.clear();
    ui_ = ReplayUi{};
    applied_ = 0;
}

void Replay::SeekTo(qint64 ms)
{
    const auto after = std::upper_bound(recording_.Lines.cbegin(), recording_.Lines.cend(), ms,
                                        [](qint64 at, const RecordedLine& line) { return at < line.Ms; });
    SeekToLine(int(after - recording_.Lines.cbegin()));
}

void Replay::SeekToLine(int count)
{
    count = std::clamp(count, 0, int(recording_.Lines.size()));
    if (count < applied_)
        Restart();
    if (count == applied_)
        return;
    Connection& line = table_.Net.Conn(HostConnection);
    line.RecvBuffer = QByteArray::fromRawData(wire_.constData() + starts_[applied_], starts_[count] - starts_[applied_]);
    DispatchLines(table_, HostConnection);
    line.RecvBuffer.clear();
    table_.PendingRepaint.Cancel();
    applied_ = count;
}

QImage Replay::DrawField(QSize size) const { return ::DrawField(table_, size); }

QStringList ReplayNotes(const Replay& replay)
{
    const Recording& recording = replay.Lines();
    QStringList notes;
    if (recording.Skipped > 0)
        notes << QStringLiteral("読めない行を%1行飛ばしました").arg(recording.Skipped);
    if (!recording.Header)
        notes << QStringLiteral("記録したバージョンが書かれていません");
    else if (replay.OtherVersion())
        notes << QStringLiteral("別のバージョン（%1）で記録されたリプレイです。表示が記録時と異なることがあります").arg(recording.Header->ProgramVersion);
    if (replay.OtherCardText())
        notes << QStringLiteral("カードテキストのバージョン（%1）が異なります").arg(recording.Header->CardTextVersion);
    return notes;
}

QString LogText(const QList<LogLine>& log)
{
    QString text;
    for (const LogLine& line : log) {
        QString shown = line.Text;
        while (shown.endsWith(u'\n') || shown.endsWith(u'\r'))
            shown.chop(1);
        text += shown + u'\n';
    }
    return text;
}
