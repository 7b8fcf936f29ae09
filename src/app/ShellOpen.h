#pragma once
#include <QString>

// Opens a file the way the desktop's "open" does: a program is started with the parameters,
// any other file or address goes to the application the desktop assigns to it. Relative names
// are taken from the working directory. False when nothing could be started.
bool ShellOpen(const QString& file, const QString& parameters = {});
