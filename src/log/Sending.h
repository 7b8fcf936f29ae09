#pragma once
#include <QString>

struct Session;

// One protocol line: the text followed by CR LF.
void SendLine(Session& session, const QString& text);
// The text exactly as given; the caller supplies the line ends.
void SendRaw(Session& session, const QString& text);
