#include "Replay.h"

#include "AppVersion.h"
#include "base/CodePage932.h"
#include "field/FieldRenderer.h"
#include "log/GameTexts.h"
#include "log/WireForms.h"
#include "net/Dispatcher.h"

#include <cstring>

#include <algorithm>

namespace {

bool IsStatusLine(QByteArrayView line) { return WithoutRelayPrefix(line).startsWith(StatusHead); }

// The text of a log line as the log shows it, or nothing for another line.
std::optional<QString> LoggedText(QByteArrayView line)
{
    line = WithoutRelayPrefix(line);
    if (!line.startsWith(" <"))
        return std::nullopt;
    return DecodeCp932(line.sliced(2));
}

// A deck file loaded into the deck, not into the temporary pile, leaves the temporary pile empty:
// the status line its sender sends after the announcement tells the two apart.
bool LoadedIntoDeck(QByteArrayView status)
{
    const QString payload = DecodeCp932(WithoutRelayPrefix(status).sliced(qsizetype(std::strlen(StatusHead))));
    const auto read = ParseStatus(QStringView(payload).mid(payload.startsWith(u',') ? 1 : 0));
    return read && read->Temp == 0;
}

// A deck-load announcement that waits for its sender's status line.
struct DeckLoad {
    int Line = 0;
    qint64 Ms = 0;
    bool Marked = false;
};

// A host's own lines are unmarked on the wire and its opponent's carry the relay prefix; seen
// from the host's side the two change places (lines without a relayed form stay as they are).
QByteArray FromHostsSide(QByteArrayView line)
{
    if (line.startsWith(RelayPrefix))
        return line.sliced(1).toByteArray();
    return HasRelayedForm(line) ? RelayPrefix + line.toByteArray() : line.toByteArray();
}

} // namespace

QList<ReplayMark> FindReplayMarks(const Recording& recording, const std::atomic<bool>* stop)
{
    QList<ReplayMark> marks;
    // A new game sends its field-removal lines and then announces the deck: one mark for both.
    bool inNewGame = false;
    // The log so far that a late spectator is sent right after being told to watch holds old
    // moments, not new ones: its lines, as many as its head says, and its end line are passed over.
    bool toldToWatch = false;
    int historyLeft = 0;
    std::optional<DeckLoad> load;
    constexpr int kStopLook = 4096;
    for (Recording::Reader reader = recording.From(0); !reader.AtEnd() && marks.size() < MostReplayMarks;) {
        const int i = int(reader.Index());
        if (stop && i % kStopLook == 0 && stop->load())
            break;
        const RecordedLine recorded = reader.Next();
        const QByteArrayView line = recorded.Line;
        if (historyLeft > 0) {
            --historyLeft;
            continue;
        }
        if (const auto length = toldToWatch ? HistoryFrameLength(line) : std::nullopt) {
            // The frame's lines and its end line.
            historyLeft = *length + 1;
            toldToWatch = false;
            continue;
        }
        toldToWatch = line.startsWith(NoBattleHead) || (toldToWatch && IsStatusLine(line));
        if (IsRemovalLine(line)) {
            if (!inNewGame)
                marks.append({i, recorded.Ms, ReplayMarkKind::Game});
            inNewGame = true;
            load.reset();
            continue;
        }
        if (inNewGame && IsStatusLine(line))
            continue;
        const bool newGameGoesOn = inNewGame;
        inNewGame = false;
        if (load && IsStatusLine(line) && line.startsWith(RelayPrefix) == load->Marked) {
            if (LoadedIntoDeck(line))
                marks.append({load->Line, load->Ms, ReplayMarkKind::Game});
            load.reset();
            continue;
        }
        const auto text = LoggedText(line);
        const auto said = text ? ReadAnnouncement(*text) : std::nullopt;
        if (!said)
            continue;
        switch (said->Kind) {
        case GameText::DeckLoaded:
            if (!newGameGoesOn)
                load = DeckLoad{i, recorded.Ms, line.startsWith(RelayPrefix)};
            break;
        case GameText::SideBoarding:
            if (!newGameGoesOn)
                marks.append({i, recorded.Ms, ReplayMarkKind::Game});
            break;
        case GameText::DiceRoll:
            marks.append({i, recorded.Ms, ReplayMarkKind::Dice});
            break;
        case GameText::CoinToss:
            marks.append({i, recorded.Ms, ReplayMarkKind::Coin});
            break;
        case GameText::Remark:
            marks.append({i, recorded.Ms, ReplayMarkKind::Remark});
            break;
        }
    }
    // A deck load is marked where it was announced, which may come before marks found meanwhile.
    std::stable_sort(marks.begin(), marks.end(), [](const ReplayMark& a, const ReplayMark& b) { return a.Line < b.Line; });
    return marks;
}

QStringList RecordingPlayers(const Recording& recording)
{
    QStringList players;
    if (recording.Header && recording.Header->View == RecordingView::Host && !recording.Header->Nickname.isEmpty())
        players << recording.Header->Nickname;
    QStringList watchers;
    for (Recording::Reader reader = recording.From(0); !reader.AtEnd();) {
        const auto text = LoggedText(reader.Next().Line);
        if (!text)
            continue;
        const auto said = ReadAnnouncement(*text);
        const bool loadsADeck = said && (said->Kind == GameText::DeckLoaded || said->Kind == GameText::SideBoarding);
        const auto joined = loadsADeck ? std::optional(said->Sender.toString()) : JoinedName(*text);
        if (joined && !players.contains(*joined))
            players << *joined;
        else if (const auto watcher = WatcherName(*text))
            watchers << *watcher;
    }
    players.removeIf([&](const QString& name) { return watchers.contains(name); });
    return players;
}

void ReplayUi::ShowLogLines(const QList<LogLine>& lines)
{
    Shown.LogCount += lines.size();
    if (OnLogLines)
        OnLogLines(lines);
    Shown.Log += lines;
    // Trimmed now and then rather than at every line.
    if (Shown.Log.size() > 2 * ReplayScreen::KeptLogLines)
        Shown.Log.remove(0, Shown.Log.size() - ReplayScreen::KeptLogLines);
}

const ReplayCheckpoint* ReplayCheckpoints::Before(int count) const
{
    const auto after = std::upper_bound(kept_.cbegin(), kept_.cend(), count,
                                        [](int wanted, const auto& kept) { return wanted < kept->Line; });
    return after == kept_.cbegin() ? nullptr : (after - 1)->get();
}

bool ReplayCheckpoints::Wants(int count) const { return count > Furthest() && count % interval_ == 0; }

void ReplayCheckpoints::Keep(ReplayCheckpoint checkpoint)
{
    kept_.push_back(std::make_unique<const ReplayCheckpoint>(std::move(checkpoint)));
    if (qsizetype(kept_.size()) <= MostKept)
        return;
    interval_ *= 2;
    std::erase_if(kept_, [this](const auto& kept) { return kept->Line % interval_ != 0; });
}

Replay::Replay(const Table& program, Recording recording)
    : recording_(std::move(recording))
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
    Restart();
}

const QList<ReplayMark>& Replay::Marks() const
{
    if (!marks_)
        marks_ = FindReplayMarks(recording_);
    return *marks_;
}

namespace {

bool RecordedByAnotherVersion(const Recording& recording)
{
    return recording.Header && (recording.Header->ProgramVersion != ProgramVersion() || !recording.Header->KnownFormat);
}

} // namespace

bool Replay::OtherVersion() const { return RecordedByAnotherVersion(recording_); }

void Replay::Restart()
{
    ReplayCheckpoint start;
    // Nothing counted yet is nothing in either pile.
    start.Screen.OwnCounts = CountsCaption(OwnCountsWhose, {});
    start.Screen.PeerCounts = CountsCaption(PeerCountsWhose, {});
    Restore(start);
}

ReplayCheckpoint Replay::Checkpoint() const
{
    return {applied_,
            table_.Field,
            table_.Zones,
            table_.VictoryPoints,
            table_.PeerFieldWidth,
            table_.PeerFieldHeight,
            table_.Net.Conn(HostConnection),
            table_.Net.PingPending,
            table_.Net.PeerDeckTop,
            table_.AwaitingDeckOrder,
            table_.Log.Staged,
            ui_.Shown};
}

void Replay::Restore(const ReplayCheckpoint& checkpoint)
{
    applied_ = checkpoint.Line;
    table_.Field = checkpoint.Field;
    table_.Zones = checkpoint.Zones;
    table_.VictoryPoints = checkpoint.VictoryPoints;
    table_.PeerFieldWidth = checkpoint.PeerFieldWidth;
    table_.PeerFieldHeight = checkpoint.PeerFieldHeight;
    table_.Net.Conn(HostConnection) = checkpoint.Wire;
    table_.Net.PingPending = checkpoint.PingPending;
    table_.Net.PeerDeckTop = checkpoint.PeerDeckTop;
    table_.AwaitingDeckOrder = checkpoint.AwaitingDeckOrder;
    table_.Log.Staged = checkpoint.Staged;
    ui_.Shown = checkpoint.Screen;
}

void Replay::SeekTo(qint64 ms) { SeekToLine(int(recording_.LinesUpTo(ms))); }

void Replay::SeekToLine(int count, const std::atomic<bool>* stop)
{
    count = std::clamp(count, 0, int(recording_.Size()));
    // From the nearest state before the moment, when going back or when it lies ahead.
    const ReplayCheckpoint* nearest = checkpoints_.Before(count);
    if (count < applied_ || (nearest && nearest->Line > applied_)) {
        if (nearest)
            Restore(*nearest);
        else
            Restart();
    }
    while (applied_ < count && !(stop && stop->load())) {
        const int interval = checkpoints_.Interval();
        ApplyUpTo(std::min(count, (applied_ / interval + 1) * interval));
        if (keepsStates_ && checkpoints_.Wants(applied_))
            checkpoints_.Keep(Checkpoint());
    }
    table_.PendingRepaint.Cancel();
}

void Replay::ApplyUpTo(int end)
{
    // The lines go to the dispatcher as the wire carried them, a bounded piece at a time.
    constexpr qsizetype kPiece = 1 << 16;
    // A host that played is shown from its own side, as its table showed the game.
    const bool hostsSide = recording_.Header && recording_.Header->View == RecordingView::Host;
    Connection& wire = table_.Net.Conn(HostConnection);
    Recording::Reader reader = recording_.From(applied_);
    while (applied_ < end) {
        QByteArray& piece = wire.RecvBuffer;
        for (; applied_ < end && piece.size() < kPiece; ++applied_) {
            const QByteArrayView line = reader.Next().Line;
            // Being told to watch only made the recording program a spectator; the replay is one.
            if (line.startsWith(NoBattleHead))
                continue;
            if (hostsSide)
                piece += FromHostsSide(line);
            else
                piece += line;
            piece += "\r\n";
        }
        DispatchLines(table_, HostConnection);
        piece.clear();
    }
}

void Replay::Adopt(ReplayCheckpoints checkpoints)
{
    if (checkpoints.Furthest() > checkpoints_.Furthest())
        checkpoints_ = std::move(checkpoints);
}

ReplayGroundwork::ReplayGroundwork(const Table& program, const Recording& recording)
    : recording_(recording)
{
    // What applying lines reads of the program; no pictures, which only drawing needs.
    source_.ProgramFolder = program.ProgramFolder;
    source_.Cards = program.Cards;
    source_.Colours = program.Colours;
    source_.View = program.View;
    source_.FieldSize = program.FieldSize;
    thread_.reset(QThread::create([this] { Run(); }));
    thread_->start(QThread::LowPriority);
}

ReplayGroundwork::~ReplayGroundwork()
{
    stop_ = true;
    thread_->wait();
}

double ReplayGroundwork::Progress() const
{
    // The marks are one quick pass; applying every line is most of the work.
    const qint64 lines = recording_.Size();
    return lines == 0 ? 1.0 : std::min(1.0, double(linesDone_.load()) / double(lines));
}

void ReplayGroundwork::Run()
{
    marks_ = FindReplayMarks(recording_, &stop_);
    Replay replay(source_, recording_);
    const int lines = int(recording_.Size());
    const int step = std::max(1, replay.Checkpoints().Interval());
    for (int count = 0; count < lines && !stop_.load();) {
        count = std::min(lines, count + step);
        replay.SeekToLine(count, &stop_);
        linesDone_ = count;
    }
    checkpoints_ = replay.TakeCheckpoints();
    done_ = true;
}

QImage Replay::DrawField(QSize size) const { return ::DrawField(table_, size); }

QString ReplayViewText(const Recording& recording)
{
    const QString spectators = QStringLiteral("観戦者の視点：「自分」は接続した対戦者（中継では先手）");
    if (!recording.Header)
        return spectators;
    const QString& name = recording.Header->Nickname;
    switch (recording.Header->View) {
    case RecordingView::Host:
        return QStringLiteral("%1（ホスト）の視点").arg(name);
    case RecordingView::Player:
        return QStringLiteral("%1（対戦者）の視点").arg(name);
    case RecordingView::Spectator:
        return QStringLiteral("%1（観戦者）の記録・").arg(name) + spectators;
    case RecordingView::Relay:
        return QStringLiteral("%1（中継）の記録・").arg(name) + spectators;
    case RecordingView::Unknown:
        break;
    }
    return spectators;
}

QStringList ReplayNotes(const Recording& recording, const QString& cardTextVersion)
{
    QStringList notes;
    if (recording.Skipped > 0)
        notes << QStringLiteral("読めない行を%1行飛ばしました").arg(recording.Skipped);
    if (!recording.Header)
        notes << QStringLiteral("記録したバージョンが書かれていません");
    else if (RecordedByAnotherVersion(recording))
        notes << QStringLiteral("別のバージョン（%1）で記録されたリプレイです。表示が記録時と異なることがあります").arg(recording.Header->ProgramVersion);
    if (recording.Header && recording.Header->CardTextVersion != cardTextVersion)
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
