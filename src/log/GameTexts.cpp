/*
 * Builds the game's fixed announcement sentences from one shared set of constants, and reads them
 * back out of logged lines of the form sender, colon, text. The builders join a constant with
 * their arguments. The readers scan each colon in turn, because a sender's name may itself hold a
 * colon.
 */
#include "GameTexts.h"

#include <array>
#include <utility>

namespace {

const QString kDeckLoaded = QStringLiteral("デッキファイルを読み込みました");
const QString kSealedLoaded = QStringLiteral("シールド戦用デッキファイル（");
const QString kSideBoarding = QStringLiteral("サイドボーディングを行いました");
const QString kDiceRoll = QStringLiteral("ダイスロール・・・ ");
const QString kCoinToss = QStringLiteral("コイントス・・・");
const QString kRemark = QStringLiteral("発言「");
const QString kJoinedHead = QStringLiteral("***");
const QString kJoined = QStringLiteral("がホストに接続しました（本体バージョン：");
const QString kWatching = QStringLiteral("観戦モードで接続しました");

} // namespace

QString DeckLoadedText(int sideCopies)
{
    // The side-board clause is added only for a positive count; 0 or a negative count gives the
    // bare sentence, which still starts with kDeckLoaded for a reader.
    return sideCopies > 0 ? kDeckLoaded + QStringLiteral("。サイドボード枚数は%1枚です").arg(sideCopies) : kDeckLoaded;
}

QString SealedDeckLoadedText(const QString& created, int money)
{
    return kSealedLoaded + created + QStringLiteral("作成／所要金額￥") + QString::number(money) + QStringLiteral("）を読み込みました");
}

QString SideBoardingText() { return kSideBoarding; }

QString DiceRollText(int pips) { return kDiceRoll + QString::number(pips) + QStringLiteral("です"); }

QString CoinTossText(bool heads) { return kCoinToss + (heads ? QStringLiteral("表です") : QStringLiteral("裏です")); }

QString RemarkText(const QString& words) { return kRemark + words + QStringLiteral("」"); }

QString JoinedText(const QString& nickname, const QString& programVersion, const QString& cardTextVersion)
{
    return kJoinedHead + nickname + kJoined + programVersion + QStringLiteral("／カードテキストバージョン：") + cardTextVersion
        + QStringLiteral("）");
}

std::optional<QString> JoinedName(QStringView logged)
{
    // Each colon is tried from left to right, and the first whose text starts with the head and
    // holds kJoined gives the name. For example, in "a:b:***c" + kJoined…, colon 1 gives "b:…",
    // which fails, and colon 3 gives "c".
    for (qsizetype colon = logged.indexOf(u':'); colon >= 0; colon = logged.indexOf(u':', colon + 1)) {
        const QStringView said = logged.mid(colon + 1);
        const qsizetype end = said.indexOf(kJoined);
        // end must be at or past the head, so the name is what lies between the two and may be
        // empty.
        if (said.startsWith(kJoinedHead) && end >= kJoinedHead.size())
            return said.sliced(kJoinedHead.size(), end - kJoinedHead.size()).toString();
    }
    return std::nullopt;
}

QString WatchingText() { return kWatching; }

std::optional<QString> WatcherName(QStringView logged)
{
    // The sentence must end the line and have a colon right before it. For example, "ab:" +
    // kWatching gives "ab", and a line that is only the sentence gives nothing.
    if (!logged.endsWith(kWatching) || logged.size() <= kWatching.size() || logged[logged.size() - kWatching.size() - 1] != u':')
        return std::nullopt;
    return logged.first(logged.size() - kWatching.size() - 1).toString();
}

std::optional<LoggedAnnouncement> ReadAnnouncement(QStringView logged)
{
    // Both deck sentences read as DeckLoaded; the pairs hold references to the constants rather
    // than copies.
    const std::array<std::pair<const QString&, GameText>, 6> kinds{{
        {kDeckLoaded, GameText::DeckLoaded},
        {kSealedLoaded, GameText::DeckLoaded},
        {kSideBoarding, GameText::SideBoarding},
        {kDiceRoll, GameText::DiceRoll},
        {kCoinToss, GameText::CoinToss},
        {kRemark, GameText::Remark},
    }};
    std::optional<std::pair<qsizetype, GameText>> first;
    for (const auto& [text, kind] : kinds) {
        // For each kind, the colons are scanned until one reaches the best colon so far. On a tie,
        // the kind listed first keeps it, so the earliest colon starting any sentence decides kind
        // and sender.
        for (qsizetype colon = logged.indexOf(u':'); colon >= 0; colon = logged.indexOf(u':', colon + 1)) {
            if (first && colon >= first->first)
                break;
            if (logged.mid(colon + 1).startsWith(text)) {
                first = std::pair(colon, kind);
                break;
            }
        }
    }
    if (!first)
        return std::nullopt;
    // Sender is a view into `logged`, so it is valid only while the caller's text lives.
    return LoggedAnnouncement{first->second, logged.first(first->first)};
}
