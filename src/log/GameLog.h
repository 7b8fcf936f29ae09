#pragma once
#include "LogFile.h"
#include "Protocol.h"
#include "WireForms.h"
#include "base/Colour.h"

#include <QList>
#include <QString>

struct Table;

// One line of the log with its colour; the text carries its own CR LF.
struct LogLine {
    QString Text;
    Colour TextColour = 0;
};

struct GameLog {
    // The staging box: lines not yet shown, held back while the scroll stop is on.
    QList<LogLine> Staged;
    bool ScrollStop = false;
    LogFile File;
    // Lines the log file did not take since it last failed; 0 while it takes them.
    qint64 LinesLost = 0;
};

// Logs Nickname + ":" + text in the own colour, appends it to the log file, sends it to the peers
// and then sends the status line.
void Announce(Table& table, const QString& text);

// Log lines sent to the peers only (not shown here), kept in the host's log so far like every
// line that crossed the wire.
void SendLogLines(Table& table, const QStringList& texts);

// Logs a line that already ends with CR LF and sends nothing: a local note (own action colour)
// or a line received from a peer.
void WriteLogLine(Table& table, const QString& text, bool local);

// A fault the program works around (a recording or log file that cannot be written): a local note
// in the log, and told to the screen, which may say it elsewhere too. The caller says it once.
void NoteFault(Table& table, const QString& text);

// The scroll stop; switching it off shows everything staged meanwhile, in order.
void SetScrollStop(Table& table, bool on);

// Opens log/yymmdd.txt of the program folder for appending when logging is on: the file of the
// table's day, and after midnight the next day's.
void OpenLogFile(Table& table);

// menuLOG: switches logging and saves the view settings.
void SwitchLogging(Table& table);

// A counts caption: whose + "手札:…/デッキ:…/TMP:…/勝利点:…".
QString CountsCaption(const QString& whose, const StatusFields& status);
inline const QString OwnCountsWhose = QStringLiteral("自分");
inline const QString PeerCountsWhose = QStringLiteral("相手");
// "自分手札:…/デッキ:…/TMP:…/勝利点:…"
QString OwnCountsCaption(const Table& table);
// ">DATA, " with the own counts and field size, CR LF.
QString StatusLine(const Table& table);
