/*
 * Splits text into items and lines and writes item lines back. ItemReader walks one QString with a
 * single position and two line counters: the line the scan has reached and the line on which the
 * last item began. Next and NextLine both end through SkipDelimiter, which consumes one comma or
 * one line end.
 */
#include "DelimitedItems.h"

#include "CodePage932.h"

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
} // namespace

ItemReader::ItemReader(QString text)
    : text_(std::move(text))
{
}

// A text that ends in a comma still owes one empty item: "a," gives "a", then "", then nothing,
// while "a\n" gives only "a".
bool ItemReader::AtEnd() const { return pos_ >= text_.size() && !afterComma_; }

std::optional<QString> ItemReader::Next()
{
    if (AtEnd())
        return std::nullopt;
    afterComma_ = false;
    const QString& text = text_;
    while (pos_ < text.size() && IsBlank(text[pos_]))
        ++pos_;
    itemLine_ = line_;
    QString item;
    if (pos_ < text.size() && text[pos_] == u'"') {
        // With no closing quote, the item runs to the end of the text.
        const qsizetype close = text.indexOf(u'"', pos_ + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        item = text.mid(pos_ + 1, end - pos_ - 1);
        // MoveTo rather than an assignment, so line ends inside the quotes still advance the line
        // count.
        MoveTo(close < 0 ? text.size() : close + 1);
        // Whatever stands between the closing quote and the delimiter is not part of the item.
        while (pos_ < text.size() && text[pos_] != u',' && !IsLineEnd(text[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text.size() && text[pos_] != u',' && !IsLineEnd(text[pos_]))
            ++pos_;
        // Trailing blanks stay in the item; an empty line yields "" here, and its line end is
        // consumed below.
        item = text.mid(start, pos_ - start);
    }
    SkipDelimiter();
    return item;
}

std::optional<QString> ItemReader::NextLine()
{
    if (AtEnd())
        return std::nullopt;
    afterComma_ = false;
    itemLine_ = line_;
    const QString& text = text_;
    const qsizetype start = pos_;
    while (pos_ < text.size() && !IsLineEnd(text[pos_]))
        ++pos_;
    const QString line = text_.mid(start, pos_ - start);
    SkipDelimiter();
    return line;
}

void ItemReader::SkipDelimiter()
{
    const QString& text = text_;
    if (pos_ >= text.size())
        return;
    if (text[pos_] == u',') {
        ++pos_;
        // Only a comma that is the text's last character leaves an item pending; a line end never
        // does.
        afterComma_ = pos_ >= text.size();
        return;
    }
    if (text[pos_] == u'\r' && pos_ + 1 < text.size() && text[pos_ + 1] == u'\n')
        ++pos_;
    ++pos_;
    ++line_;
}

void ItemReader::MoveTo(qsizetype pos)
{
    for (; pos_ < pos; ++pos_) {
        // A CR that comes right before an LF is counted at the LF, so the pair counts as one line.
        const bool crBeforeLf = text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n';
        if (IsLineEnd(text_[pos_]) && !crBeforeLf)
            ++line_;
    }
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsLineEnd(text[i]))
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end forms the last line; a final line end adds no empty line and
    // empty text gives none, so "a\n\nb\n" gives "a", "", "b".
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QStringList AllItems(const QString& line)
{
    QStringList items;
    ItemReader reader(line);
    while (auto item = reader.Next())
        items.append(*item);
    return items;
}

QString QuotedItem(const QString& text)
{
    QString inner = text;
    inner.remove(u'"').remove(u'\r').remove(u'\n');
    return u'"' + inner + u'"';
}

QByteArray ItemLinesFile(const QStringList& items)
{
    QString text;
    for (const QString& item : items)
        text += item + QStringLiteral("\r\n");
    return EncodeCp932(text);
}
