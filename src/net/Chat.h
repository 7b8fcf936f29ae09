#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

struct Table;

// The last five sent inputs, newest first, and where Up and Down have walked to.
class ChatHistory {
public:
    static constexpr int Size = 5;

    // Records a sent input as the newest entry and returns to the empty line.
    void Push(const QString& input);
    // The next older entry, or nothing at the oldest (the key is then left alone).
    std::optional<QString> Up();
    // The next newer entry, the empty line below the newest, or nothing once there.
    std::optional<QString> Down();

    int Position() const { return position_; }
    QString Entry(int index) const;

private:
    std::array<QString, Size> entries_;
    // -1 is the empty line below the newest entry.
    std::int16_t position_ = -1;
};

void AnnounceRemark(Table& table, const QString& words);

// The remarks one sent input makes: one per line-feed-ended line (empty ones too), cut at its
// first carriage return, then the rest when it is not empty.
QStringList ChatRemarks(const QString& input);

// Announces the input's remarks in order and records it in the history; false for an empty
// input, which sends nothing.
bool SendChatInput(Table& table, ChatHistory& history, const QString& input);

// The remark count is a 16-bit value; a file with more items gives only the first ones.
inline constexpr int MaxUserRemarks = 32767;

// Every non-empty item of a comment.ini text, in file order.
QStringList ReadUserRemarks(const QString& text);
// The remarks of a comment.ini file; none when it cannot be read.
QStringList LoadUserRemarks(const QString& path);

inline const QString RemarkFileFilter = QStringLiteral("発言ファイル (comment.ini;*.com)|comment.ini;*.com");

// One entry of the fixed remarks of menuCOMMENT.
struct FixedRemark {
    const char* item;
    const char* caption;
    const char* words;
};

const std::array<FixedRemark, 7>& FixedRemarks();
