/*
 * Routes log lines to their destinations. Each line is staged and shown at once unless the scroll
 * stop is on, and it is written to the log file while logging is on. A line that crosses the wire
 * is also added to Net.History. Announce is the own-action path: unless the program is watching,
 * it also refreshes the own counts and sends a status line. Log file failures are reported through
 * NoteFault, which logs a local line itself.
 */
#include "GameLog.h"

#include "Sending.h"
#include "app/StartUp.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "base/Numbers.h"

#include <QDir>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A line containing this word takes a remark colour instead of an action colour.
bool IsRemark(const QString& text) { return text.contains(QStringLiteral("発言")); }

void ShowStaged(Table& table)
{
    if (table.Log.Staged.isEmpty())
        return;
    table.Ui->ShowLogLines(table.Log.Staged);
    table.Log.Staged.clear();
}

void Stage(Table& table, const QString& text, Colour colour)
{
    table.Log.Staged.append({text, colour});
    // The alert runs even while the scroll stop holds the line back.
    table.Ui->AlertIfInactive();
    if (!table.Log.ScrollStop)
        ShowStaged(table);
}

QString LogFilePath(const Table& table) { return QDir::toNativeSeparators(table.Log.File.Path()); }

// A log file that fails is said once, and once more when it takes lines again with room to go
// on. The count changes before the note, which goes to the log file as well: a note that fails
// too says nothing more.
void WriteToLogFile(Table& table, const QString& text)
{
    GameLog& log = table.Log;
    if (!table.View.WriteLog || !log.File.HasFolder())
        return;
    const bool written = log.File.WriteLine(text, table.Clock().date());
    // LinesLost++ == 0 holds only for the first failure since the last reset; later failures just
    // count. For example, after three lost lines a successful write with room reports 3 and resets
    // the count to 0.
    if (!written && log.LinesLost++ == 0)
        NoteFault(table, QStringLiteral("ログファイル（") + LogFilePath(table)
                             + QStringLiteral("）に書き込めません。書き込めるようになるまで、ログはファイルに残りません"));
    else if (written && log.LinesLost > 0 && log.File.HasRoom())
        NoteFault(table, QStringLiteral("ログファイル（") + LogFilePath(table)
                             + QStringLiteral("）にまた書き込めます（書き込めなかった行：%1）").arg(std::exchange(log.LinesLost, 0)));
}

} // namespace

void Announce(Table& table, const QString& text)
{
    const QString line = table.View.Nickname + u':' + text;
    // Only the staged text gets CR LF; the log file and the history take the line without it.
    Stage(table, line + kCrLf, IsRemark(text) ? table.Colours.OwnRemarkColour : table.Colours.OwnActionColour);
    WriteToLogFile(table, line);
    table.Net.History.Add(line);
    SendRaw(table.Net, PeerLogLine(line));
    // A watcher still logs and sends its line but sends no counts or status.
    if (table.Watching)
        return;
    table.Ui->ShowOwnCounts(OwnCountsCaption(table));
    SendRaw(table.Net, StatusLine(table));
}

// All lines are joined and go out in one SendRaw call.
void SendLogLines(Table& table, const QStringList& texts)
{
    QString lines;
    for (const QString& text : texts) {
        lines += PeerLogLine(text);
        table.Net.History.Add(text);
    }
    SendRaw(table.Net, lines);
}

void WriteLogLine(Table& table, const QString& text, bool local)
{
    const LogColours& colours = table.Colours;
    // A local line always takes the own action colour, whether or not it is a remark.
    const Colour colour = local ? colours.OwnActionColour
                                : (IsRemark(text) ? colours.PeerRemarkColour : colours.PeerActionColour);
    Stage(table, text, colour);
    WriteToLogFile(table, text);
    // Only what crossed the wire: a local note stays the host's own.
    if (!local)
        table.Net.History.Add(text.endsWith(kCrLf) ? text.chopped(2) : text);
}

void NoteFault(Table& table, const QString& text)
{
    // CR LF is appended because WriteLogLine expects it; as a local line the note never reaches
    // the history.
    WriteLogLine(table, text + kCrLf, true);
    table.Ui->FaultNoted(text);
}

void SetScrollStop(Table& table, bool on)
{
    table.Log.ScrollStop = on;
    // Turning the stop on only holds lines back; turning it off shows them.
    if (!on)
        ShowStaged(table);
}

void OpenLogFile(Table& table)
{
    if (!table.View.WriteLog)
        return;
    table.Log.File.Open(table.ProgramFolder + QStringLiteral("/log"), table.Clock().date());
}

void SwitchLogging(Table& table)
{
    if (table.View.WriteLog) {
        table.View.WriteLog = false;
        table.Log.File.Close();
        // The reset lets the first failure after logging is switched back on be noted again.
        table.Log.LinesLost = 0;
    } else {
        table.View.WriteLog = true;
        OpenLogFile(table);
    }
    SaveViewSettings(table);
}

QString CountsCaption(const QString& whose, const StatusFields& status)
{
    // Every status line makes one, so it is put together in one piece of memory.
    QString caption;
    // One reservation covers a typical caption, so the appends below do not reallocate.
    caption.reserve(48);
    caption.append(whose).append(u"手札:").append(QString::number(status.Hand)).append(u"/デッキ:");
    caption.append(QString::number(status.Deck)).append(u"/TMP:").append(QString::number(status.Temp));
    return caption.append(u"/勝利点:").append(FormatNumber(status.VictoryPoints));
}

QString OwnCountsCaption(const Table& table)
{
    const Piles& zones = table.Zones;
    StatusFields own;
    own.Hand = PileCount(zones.HandPile);
    own.Deck = PileCount(zones.DeckPile);
    own.Temp = PileCount(zones.TempPile);
    own.VictoryPoints = table.VictoryPoints;
    return CountsCaption(OwnCountsWhose, own);
}

QString StatusLine(const Table& table)
{
    const Piles& zones = table.Zones;
    // Peers always get full-size values: they outline this area on their field.
    const double scale = table.View.SmallCards ? 1.5 : 1.0;
    return QString::fromLatin1(StatusHead) + QStringLiteral(", %1,%2,%3,%4,%5,%6\r\n")
        .arg(PileCount(zones.HandPile))
        .arg(PileCount(zones.DeckPile))
        .arg(table.VictoryPoints)
        .arg(FormatNumber(table.FieldSize.width() * scale))
        .arg(FormatNumber(table.FieldSize.height() * scale))
        .arg(PileCount(zones.TempPile));
}
