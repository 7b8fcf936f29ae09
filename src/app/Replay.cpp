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

QList<ReplayMark> FindReplayMarks(const Recording& recording)
{
    QList<ReplayMark> marks;
    // A new game sends its field-removal lines and then announces the deck: one mark for both.
    bool inNewGame = false;
    // The log so far that a late spectator is sent right after being told to watch holds old
    // moments, not new ones: its lines, as many as its head says, and its end line are passed over.
    bool toldToWatch = false;
    int historyLeft = 0;
    std::optional<DeckLoad> load;
    for (int i = 0; i < recording.Size(); ++i) {
        const RecordedLine recorded = recording[i];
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
        const auto kind = text ? KindOfAnnouncement(*text) : std::nullopt;
        if (!kind)
            continue;
        switch (*kind) {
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
    Restart();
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
    // Nothing counted yet is nothing in either pile.
    ui_.OwnCounts = CountsCaption(OwnCountsWhose, {});
    ui_.PeerCounts = CountsCaption(PeerCountsWhose, {});
    applied_ = 0;
}

void Replay::SeekTo(qint64 ms) { SeekToLine(int(recording_.LinesUpTo(ms))); }

void Replay::SeekToLine(int count)
{
    count = std::clamp(count, 0, int(recording_.Size()));
    if (count < applied_)
        Restart();
    // The lines go to the dispatcher as the wire carried them, a bounded piece at a time.
    constexpr qsizetype kPiece = 1 << 20;
    // A host that played is shown from its own side, as its table showed the game.
    const bool hostsSide = recording_.Header && recording_.Header->View == RecordingView::Host;
    Connection& wire = table_.Net.Conn(HostConnection);
    while (applied_ < count) {
        QByteArray& piece = wire.RecvBuffer;
        for (; applied_ < count && piece.size() < kPiece; ++applied_) {
            const QByteArrayView line = recording_[applied_].Line;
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
    table_.PendingRepaint.Cancel();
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
