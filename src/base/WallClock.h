#pragma once
#include <QDateTime>
#include <functional>

// The local date and time of day as the program reads them: the system's, or one a test sets.
using WallClock = std::function<QDateTime()>;

inline QDateTime SystemTime() { return QDateTime::currentDateTime(); }
