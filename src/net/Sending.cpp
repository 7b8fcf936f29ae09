#include "Sending.h"

#include "Session.h"
#include "base/CodePage932.h"

// A client writes to its host, a host to every live connection in number order; in every other
// role nothing leaves. Writes are buffered by the transport, so a send never runs other events.
void SendRaw(Session& session, const QString& text)
{
    if (!session.Transport)
        return;
    if (session.Role == RoleClient) {
        session.Transport->SendToHost(EncodeCp932(text));
    } else if (session.Role == RoleHost) {
        const QByteArray bytes = EncodeCp932(text);
        for (int j = 1; j <= session.ConnCount && j <= LastConnection; ++j)
            if (session.PeerClosed(j) == 0)
                session.Transport->SendToConnection(j, bytes);
    }
}

void SendLine(Session& session, const QString& text) { SendRaw(session, text + QStringLiteral("\r\n")); }
