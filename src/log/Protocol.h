#pragma once
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The parts of received lines, read as the senders build them. Numbers are read by their leading
// value and rounded to 16 bits; what cannot be read is 0, and a number beyond 16 bits makes the
// whole line unreadable (nothing).

// The six numbers of a status line ">DATA, hand,deck,points,width,height,temp"; missing ones are 0.
struct StatusFields {
    int Hand = 0;
    int Deck = 0;
    double VictoryPoints = 0;
    int Width = 0;
    int Height = 0;
    int Temp = 0;
};
std::optional<StatusFields> ParseStatus(QStringView payload);

// The head of a field line after ">FLD,": slot "(" number ["/" side] ")," attribute text.
struct FieldLineHead {
    int FieldNo = 0;
    std::optional<int> Side;
    // Everything after the comma that follows the parenthesis, e.g. "TEXT,消耗\r": a view into
    // the payload read.
    QStringView Attribute;
};
std::optional<FieldLineHead> ParseFieldLine(QStringView payload);

// The field number of ">SEL," slot "(" number ")".
std::optional<int> ParseSelectLine(QStringView payload);

// ">MAKE," card "," X "," Y "," doubled "," damage ",,,," comment ",,,," second comment.
struct ControlTransfer {
    int CardNo = 0;
    int X = 0;
    int Y = 0;
    int Doubled = 0;
    int Damage = 0;
    QString Comment;
    QString Comment2;
};
std::optional<ControlTransfer> ParseControlTransfer(QStringView payload);
QString ControlTransferLine(const ControlTransfer& transfer);

// The comma-separated card numbers of ">DECK," and ">DCWR," up to the first -1.
std::optional<QList<int>> ParseCardList(QStringView payload);
// keyword + each card + "," + "-1".
QString CardListLine(const QString& keyword, const QList<int>& cards);

// A 16-bit number read from the start of a field; 0 when it is none, nothing when too large.
std::optional<int> ReadInt16(QStringView field);

// Whether the line is one a program of the game sends: a log line or a command line (not, say, the
// request line of a web client that knocked on the game port).
bool IsClientLine(QByteArrayView line);

// Whether a host takes a line from one of its connections (and passes it on): never a line with
// a relay prefix or one that would make others watch, and from a spectator only talk, names,
// pings, the bell and the trash request. The heads are plain ASCII, so the bytes are tested.
bool HostAcceptsLine(QByteArrayView line, bool fromSpectator);
