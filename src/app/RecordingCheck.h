#pragma once
#include "log/GameRecording.h"

#include <QString>

inline const QString NotARecordingMessage = QStringLiteral("リプレイファイルではありません");

// Whether a file read as a recording is one: it starts with the header line or holds at least one
// recorded line. An empty file, a picture, NUL bytes or text of another kind (lines ended by CR
// alone among them) is none, and is refused rather than replayed as an empty game.
inline bool IsRecording(const Recording& recording) { return recording.Header || !recording.Lines.isEmpty(); }
