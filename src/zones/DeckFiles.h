#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class CardTable;

// One line of a deck or sealed-deck file: a card number and its number of copies. A record with
// count 0 closes a section.
struct DeckRecord {
    int CardNo = 0;
    int Count = 0;

    friend bool operator==(const DeckRecord&, const DeckRecord&) = default;
};

// What the deck editor saves: the writer adds the layout marker and the closing records.
struct DeckFileContent {
    QString CardTextVersion;
    QString Comment;
    QList<DeckRecord> Main;
    QList<DeckRecord> Side;
};

// The first record of a file that is not what the writers write, two whole numbers from 0 up to
// 2147483647: the line it begins on and what is wrong. The game and the editors read past it;
// the command-line tools refuse the file.
struct RecordFault {
    enum class Kind { CardNo, Count, NoCount };
    int Line = 0;
    Kind What = Kind::CardNo;
    QString Item; // the item at fault as it stands; empty for a missing count
};

// A deck file as read, before the caller splits the records into main deck and side board.
struct DeckFileText {
    QString CardTextVersion;
    QString LayoutMarker; // empty for a file of the old layout
    QString EncodedComment;
    QList<DeckRecord> Records; // every record in file order, closing records included
    std::optional<RecordFault> Fault;
};

inline constexpr char16_t CurrentLayoutMarker[] = u"VER2";
// Two hexadecimal digits give the length, and the editor's comment box holds no more.
inline constexpr int MaxCommentLength = 128;

// The deck file in the current layout, code page 932 with CR LF line ends.
QByteArray WriteDeckFile(const DeckFileContent& content);

// Reads a deck file of either layout; an odd item at the end is no record and is dropped.
DeckFileText ReadDeckFile(const QString& text);

// Old files carry no layout marker, and their record numbers are serial numbers.
bool IsOldDeckLayout(const DeckFileText& file);
// The records with card numbers: those of an old file mapped from their serial numbers.
QList<DeckRecord> RecordsByCardNumber(const DeckFileText& file, const CardTable& cards);

// The comment as the deck file stores it: its length in two hex digits, then each character's
// code page 932 code in hex, preceded by the number of hex digits.
QString EncodeDeckComment(const QString& comment);
QString DecodeDeckComment(const QString& encoded);

// Helpers the deck and sealed-deck files share.

// A record's number: its leading numeric value, halves to even, held to the 32-bit range (a
// count too large for it is still too many copies, never none).
int DeckNumber(QStringView item);
// Notes the record as the file's fault unless one was noted before or its items are plain
// numbers; `count` is nothing for a card number left without its count at the end of the file.
void NoteRecordFault(std::optional<RecordFault>& fault, int line, QStringView cardNo, const std::optional<QString>& count);
// A text as one line that reads back as the same single item.
QString ItemLine(const QString& text);
// Records with copies as "n,k" lines, closed by "0,0".
QString SectionLines(const QList<DeckRecord>& records);
