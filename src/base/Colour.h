#pragma once
#include <QColor>
#include <cstdint>

// Colours are kept as the settings files write them: 0x00BBGGRR.
using Colour = std::int32_t;

inline QColor ToQColor(Colour bgr)
{
    const auto value = static_cast<std::uint32_t>(bgr);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
