#pragma once
#include <QString>
#include <QStringView>

struct Table;

// Takes every complete line from the front of the connection's receive buffer, acts on it and
// lets a host pass it on; lines that change the field ask for one repaint at the end. A dispatch
// of the same connection already running picks up what arrives meanwhile.
void DispatchLines(Table& table, int connection);

// The other player handed one of its field cards over: it becomes an own, selected card.
void TakeControl(Table& table, QStringView payload);

// Whether the line, passed on with the relay prefix "2", is still one a receiver acts on (the log,
// field, status, selection, compaction and clearing lines).
bool HasRelayedForm(QByteArrayView line);

// Whether a host takes a line from one of its connections: spectators may only talk, ping, ring
// and ask for the trash, and nobody but the host sends prefixed lines or ">NOBATTLE".
bool HostAccepts(const Table& table, int connection, QByteArrayView line);
