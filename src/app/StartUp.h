#pragma once
#include <QString>
#include <cstdint>

struct Table;
class TableUi;

// The file and state steps of start-up, in their order: the program folder becomes the working
// directory, then the card database, the linked applications, both settings files and the
// pictures are read. Missing or bad files are skipped without a message.
void StartUp(Table& table, std::uint32_t seed);

// The reading steps alone, which change no file: the card database, the user's remarks, the
// linked applications, the settings files, the card and field pictures.
void ReadProgramFiles(Table& table);

// Writes ovtcg.ini from the current view settings; a failure is ignored.
void SaveViewSettings(const Table& table);

// Writes the program's own settings file; a failure is ignored.
void SaveOwnSettings(const Table& table);

// Asks "終了しますか？"; true when the program may close.
bool ConfirmShutdown(TableUi& ui);
