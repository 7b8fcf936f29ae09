#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Reads a text item by item, the way card.txt and the settings files are written: an item ends
// at a comma or a line end, an empty line is one empty item, blanks before an item are skipped,
// and an item that begins with a double quote runs to the next double quote (commas and line
// breaks included) without the quotes.
class ItemReader {
public:
    explicit ItemReader(QString text);

    bool AtEnd() const;
    // The next item, or nothing once the text is used up.
    std::optional<QString> Next();
    // The rest of the current line as it stands (blanks and commas kept), or nothing once the
    // text is used up; the reader goes on at the next line.
    std::optional<QString> NextLine();
    // The line, counted from 1, on which the item or line last read begins.
    int Line() const { return itemLine_; }

private:
    void SkipDelimiter();
    // Moves on to the position, counting the line ends passed.
    void MoveTo(qsizetype pos);

    QString text_;
    qsizetype pos_ = 0;
    bool afterComma_ = false;
    int line_ = 1;
    int itemLine_ = 1;
};

// Splits a text into its lines (CR LF, LF or CR end a line).
QStringList SplitLines(const QString& text);

// Every item of a text, read with ItemReader.
QStringList AllItems(const QString& line);

// An item enclosed in double quotes; quotes and line breaks inside it could not be read back,
// so they are left out.
QString QuotedItem(const QString& text);

// One item per line, each line ended by CR LF, in code page 932.
QByteArray ItemLinesFile(const QStringList& items);
