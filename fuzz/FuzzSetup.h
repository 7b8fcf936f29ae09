#pragma once
// What the fuzz targets share: the application the drawing needs, the demo cards, and a table
// that shows nothing and keeps what it sends.
#include "app/CardDatabase.h"
#include "app/Table.h"
#include "support/QuietUi.h"
#include "support/RecordingTransport.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// A GUI application on the offscreen platform, made once: the field is drawn with fonts.
void EnsureApplication();

// The cards of the demo program folder, read once.
CardData& DemoCards();

// A table with the demo cards (lent to it, not copied, so that a table costs little), a small
// field in an empty program folder, seeded randomness and a recording wire. One at a time.
struct FuzzTable {
    QuietUi ui;
    RecordingTransport wire;
    Table table;

    FuzzTable();
    ~FuzzTable();
    FuzzTable(const FuzzTable&) = delete;
    FuzzTable& operator=(const FuzzTable&) = delete;
};

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
