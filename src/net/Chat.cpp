/*
 * Holds the chat input history, splits a sent input into remarks, and reads the user's remark
 * file. It also supplies the fixed remark table. ChatHistory keeps five slots, newest first. Push
 * shifts the slots down and resets the walk position, which Up and Down then move between -1 and
 * 4.
 */
#include "Chat.h"

#include "log/GameLog.h"
#include "log/GameTexts.h"
#include "base/DelimitedItems.h"
#include "base/TextFiles.h"

void ChatHistory::Push(const QString& input)
{
    // Slots move down one place from the oldest, so the fifth entry is lost.
    for (int i = Size - 1; i > 0; --i)
        entries_[std::size_t(i)] = entries_[std::size_t(i - 1)];
    entries_[0] = input;
    position_ = -1;
}

std::optional<QString> ChatHistory::Up()
{
    // Up walks through all five slots even before five inputs were pushed, giving empty text for
    // the unfilled ones.
    if (position_ >= Size - 1)
        return std::nullopt;
    ++position_;
    return Entry(position_);
}

std::optional<QString> ChatHistory::Down()
{
    if (position_ < 0)
        return std::nullopt;
    // Stepping down from slot 0 reaches -1, which Entry gives as empty text: the empty line.
    --position_;
    return Entry(position_);
}

QString ChatHistory::Entry(int index) const
{
    if (index < 0 || index >= Size)
        return {};
    return entries_[std::size_t(index)];
}

void AnnounceRemark(Table& table, const QString& words) { Announce(table, RemarkText(words)); }

QStringList ChatRemarks(const QString& input)
{
    QStringList remarks;
    qsizetype start = 0;
    // For example, "a\r\nb\n\nc" gives "a", "b", "", "c". A final LF leaves nothing after it, so
    // "x\n" gives only "x".
    for (qsizetype lf = input.indexOf(u'\n'); lf >= 0; lf = input.indexOf(u'\n', start)) {
        const QString line = input.mid(start, lf - start);
        const qsizetype cr = line.indexOf(u'\r');
        remarks.append(RemarkText(cr < 0 ? line : line.left(cr)));
        start = lf + 1;
    }
    if (start < input.size())
        remarks.append(RemarkText(input.mid(start)));
    return remarks;
}

bool SendChatInput(Table& table, ChatHistory& history, const QString& input)
{
    if (input.isEmpty())
        return false;
    // The whole input goes into the history once, however many remarks it makes.
    history.Push(input);
    for (const QString& remark : ChatRemarks(input))
        Announce(table, remark);
    return true;
}

QStringList ReadUserRemarks(const QString& text)
{
    QStringList remarks;
    ItemReader reader(text);
    // Only non-empty items count toward the limit.
    while (remarks.size() < MaxUserRemarks) {
        const auto item = reader.Next();
        if (!item)
            break;
        if (!item->isEmpty())
            remarks.append(*item);
    }
    return remarks;
}

QStringList LoadUserRemarks(const QString& path)
{
    const auto text = ReadTextFile(path);
    return text ? ReadUserRemarks(*text) : QStringList();
}

const std::array<FixedRemark, 7>& FixedRemarks()
{
    // Each entry gives a menu item name, its caption with the access key, and the words it says.
    static const std::array<FixedRemark, 7> remarks{{
        {"menuCATT", "「アタック」(&A)", "アタック"},
        {"menuENT", "「エントリー」(&N)", "エントリー"},
        {"menuCEND", "「エンド」(&E)", "エンド"},
        {"menuYES", "「はい」(&Y)", "はい"},
        {"menuOK", "「許可します」(&P)", "許可します"},
        {"menuINV", "「割り込みます」(&I)", "割り込みます"},
        {"menuBATTLE", "「バトルセット」(&B)", "バトルセット"},
    }};
    return remarks;
}
