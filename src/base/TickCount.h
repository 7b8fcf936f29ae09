#pragma once
#include <QtGlobal>
#include <chrono>

// Milliseconds of a clock that only runs forward: a change of the wall clock cannot make a time
// measured with it negative.
inline qint64 TickCount()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
