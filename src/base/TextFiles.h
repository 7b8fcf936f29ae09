#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// A whole file decoded from code page 932; nothing when it cannot be read.
std::optional<QString> ReadTextFile(const QString& path);

// Replaces a file whole through a temporary file beside it, so that a crash never leaves half of
// it; false, with the old file kept, when it could not be written.
bool WriteFileWhole(const QString& path, const QByteArray& bytes);
