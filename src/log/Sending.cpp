#include "Sending.h"

#include "Session.h"
#include "base/CodePage932.h"

// A client writes to its host, a host to every live connection in number order; in every other
// role nothing leaves. Writes are buffered by the transport, so a send never runs other events.
void SendRaw(Session& session, const QString& text)
{
    if (session.Role == RoleClient) {
        const QByteArray bytes = EncodeCp932(text);
        if (session.Transport)
            session.Transport->SendToHost(bytes);
        if (session.Recorder)
            session.Recorder->AddOwn(bytes);
    } else if (session.Mode == ModeHost && (session.Role == RoleHost || session.Recorder || session.Tap)) {
        const QByteArray bytes = EncodeCp932(text);
        if (session.Transport)
            for (int j = 1; j <= session.ConnCount && j <= LastConnection; ++j)
                if (session.PeerClosed(j) == 0)
                    session.Transport->SendToConnection(j, bytes);
        // Recorded also while nobody is connected yet: a spectator would find it on the field.
        if (session.Recorder)
            session.Recorder->Add(bytes);
        if (session.Tap)
            session.Tap->PassOn(bytes);
    }
}

void SendLine(Session& session, const QString& text) { SendRaw(session, text + QStringLiteral("\r\n")); }
