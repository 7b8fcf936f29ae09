#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The lines that more than one part of the program writes or looks for, each defined once here.

// The host passes a marked connection's lines on with this in front.
inline constexpr char RelayPrefix = '2';
inline constexpr char ClearFieldHead[] = ">FDCLR";
inline constexpr char StatusHead[] = ">DATA";
inline constexpr char FieldHead[] = ">FLD";
inline constexpr char NoBattleHead[] = ">NOBATTLE";
inline constexpr char HostPingHead[] = ">HostPing";

// The line without its LF and the CR before it.
QByteArrayView WithoutLineEnd(QByteArrayView line);
// The line without the host's relay prefix.
QByteArrayView WithoutRelayPrefix(QByteArrayView line);

// ">FLD," + slot + "(" + FieldNo + "/" + side + ")," + attribute + "," + value
QString SideFieldLine(int slot, int fieldNo, int side, const QString& attribute, const QString& value);
// ">FLD," + slot + "(" + FieldNo + ")," + attribute + "," + value
QString PlainFieldLine(int slot, int fieldNo, const QString& attribute, const QString& value);
// ">FLD,i(" + FieldNo + "),VIEW,0": a new game or side-boarding takes an own card off the field.
QString RemovalLine(int fieldNo);
// Such a line as it crossed the wire, relayed or not.
bool IsRemovalLine(QByteArrayView line);

// A log line as the peers get it: " <" + the text + CR LF, the text only up to its first carriage
// return (kept, as peers have always seen it) or line feed (left out: it would end the line there
// and make the rest a line of its own).
QString PeerLogLine(const QString& line);

// The frame around the log so far that a host sends a spectator who joins: log lines of the wire
// " <――これまでの記録（N行）――" and " <――ここまで――".
QString HistoryFrameHead(int lines);
QString HistoryFrameEnd();
// The number of lines a frame's head line announces, or nothing for any other line (the whole line
// must be the head: a peer's words cannot begin a frame).
std::optional<int> HistoryFrameLength(QByteArrayView line);
bool IsHistoryFrameEnd(QByteArrayView line);
