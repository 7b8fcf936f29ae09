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

bool ItemReader::AtEnd() const { return pos_ >= text_.size() && !afterComma_; }

std::optional<QString> ItemReader::Next()
{
    if (AtEnd())
        return std::nullopt;
    afterComma_ = false;
    while (pos_ < text_.size() && IsBlank(text_[pos_]))
        ++pos_;
    QString item;
    if (pos_ < text_.size() && text_[pos_] == u'"') {
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        const qsizetype end = close < 0 ? text_.size() : close;
        item = text_.mid(pos_ + 1, end - pos_ - 1);
        pos_ = close < 0 ? text_.size() : close + 1;
        // Whatever stands between the closing quote and the delimiter is not part of the item.
        while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_]))
            ++pos_;
        item = text_.mid(start, pos_ - start);
    }
    SkipDelimiter();
    return item;
}

std::optional<QString> ItemReader::NextLine()
{
    if (AtEnd())
        return std::nullopt;
    afterComma_ = false;
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_]))
        ++pos_;
    const QString line = text_.mid(start, pos_ - start);
    SkipDelimiter();
    return line;
}

void ItemReader::SkipDelimiter()
{
    if (pos_ >= text_.size())
        return;
    if (text_[pos_] == u',') {
        ++pos_;
        afterComma_ = pos_ >= text_.size();
        return;
    }
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n')
        ++pos_;
    ++pos_;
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
