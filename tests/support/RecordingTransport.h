#pragma once
#include "log/Session.h"

#include <QByteArray>
#include <QList>
#include <QMap>

// Keeps every write in the order it was made: the bytes for the host, and those for each of the
// host's connections.
class RecordingTransport : public LineTransport {
public:
    // Destination of a write: 0 the host, otherwise the connection number.
    static constexpr int Host = 0;

    struct Write {
        int To = Host;
        QByteArray Bytes;
        bool operator==(const Write&) const = default;
    };

    QList<Write> Writes;
    QByteArray ToHost;
    QMap<int, QByteArray> ToConnection;

    void SendToHost(const QByteArray& bytes) override
    {
        Writes.append({Host, bytes});
        ToHost += bytes;
    }
    void SendToConnection(int number, const QByteArray& bytes) override
    {
        Writes.append({number, bytes});
        ToConnection[number] += bytes;
    }

    void Clear()
    {
        Writes.clear();
        ToHost.clear();
        ToConnection.clear();
    }
};
