#pragma once
#include "DeckFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <limits>

class RandomSource;

// What the sealed-deck editor saves; the writer adds the closing records and the empty line.
struct SealedDeckContent {
    QString CardTextVersion;
    double CreatedAt = 0; // date number: days since 1899-12-30, the time of day as the fraction
    double Money = 0;
    QList<DeckRecord> Deck;
    QList<DeckRecord> Pool;
};

// A sealed-deck file as read; both lists hold every record read, closing records included.
struct SealedDeckText {
    QString CardTextVersion;
    double CreatedAt = 0;
    // The money line as it stands, and its number.
    QString MoneyLine;
    double Money = 0;
    QList<DeckRecord> Deck;
    QList<DeckRecord> Pool;
    std::optional<RecordFault> Fault;
};

struct ByteRange {
    std::uint8_t Low;
    std::uint8_t High;
};

// Keys use only the low five bits, so a scrambled single byte never turns into a lead byte.
inline constexpr ByteRange ScrambleKeyRange{0x01, 0x1F};
// The key advances by this step after every character, wrapping inside ScrambleKeyRange.
inline constexpr int ScrambleStep = 3;
// The first byte of a file is drawn from the same range the key runs through.
inline constexpr ByteRange ScrambleStartRange = ScrambleKeyRange;
// A new game reads no more deck records than this before the empty line.
inline constexpr int MaxSealedDeckRecords = 2000;
// How many deck and pool records a reading takes; later ones are passed over.
struct SealedRecordLimits {
    qsizetype Deck = MaxSealedDeckRecords;
    qsizetype Pool = std::numeric_limits<qsizetype>::max();
};

// The plain text of a sealed-deck file in code page 932, CR LF line ends.
QByteArray SealedDeckPlainText(const SealedDeckContent& content);

// The stored file: the start byte, then the plain text with every single byte and every second
// byte of a double-byte character combined with the running key by exclusive-or.
QByteArray ScrambleSealedText(const QByteArray& plainCp932, std::uint8_t start);
// The plain text (code page 932) of a stored file; an empty file gives an empty text.
QByteArray UnscrambleSealedFile(const QByteArray& fileBytes);

std::uint8_t DrawScrambleStart(RandomSource& random);

// Reads the plain text: version, creation moment, money, deck records up to the empty line, then
// the pool records to the end.
SealedDeckText ReadSealedDeck(const QString& plainText, const SealedRecordLimits& limits = {});
// The same from the stored file's bytes.
SealedDeckText ReadSealedDeckFile(const QByteArray& fileBytes, const SealedRecordLimits& limits = {});

// A date number as the Japanese platform shows a date and time ("2025/12/09 12:00:00"); the time
// is left off at midnight and the date on day 0.
QString GeneralDateText(double dateNumber);
// The date number of a local date and time.
double DateNumberOf(const QDateTime& moment);
// A number as the platform's number-to-text form writes it: a blank or the minus sign first.
QString SignedNumberText(double value);
