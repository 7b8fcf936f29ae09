#pragma once
#include <QString>
#include <QStringView>
#include <optional>

// The sentences of a game that a recording's reader looks for, written by the commands from the
// same definitions, so a change of wording cannot leave the replay's marks behind.

// "デッキファイルを読み込みました", with the side board's copies when there are any; a deck loaded
// into the temporary pile says the same.
QString DeckLoadedText(int sideCopies = 0);
// "シールド戦用デッキファイル（" + when made + "作成／所要金額￥" + money + "）を読み込みました"
QString SealedDeckLoadedText(const QString& created, int money);
QString SideBoardingText();
// "ダイスロール・・・ " + n + "です"
QString DiceRollText(int pips);
// "コイントス・・・表です" or "…裏です"
QString CoinTossText(bool heads);
// "発言「" + words + "」"
QString RemarkText(const QString& words);

// "***" + nickname + "がホストに接続しました（本体バージョン：…／カードテキストバージョン：…）"
QString JoinedText(const QString& nickname, const QString& programVersion, const QString& cardTextVersion);
// Whom a log line's text (sender, colon, what) says joined the host, if it says so.
std::optional<QString> JoinedName(QStringView logged);
// "観戦モードで接続しました"
QString WatchingText();
// Who a log line's text says has joined to watch, if it says so.
std::optional<QString> WatcherName(QStringView logged);

enum class GameText { DeckLoaded, SideBoarding, DiceRoll, CoinToss, Remark };

struct LoggedAnnouncement {
    GameText Kind;
    QStringView Sender;
};

// What an announcement of a log line says, and who says it, from the text after the sender's name
// and colon (a name may hold a colon of its own, so the earliest sentence found after any colon
// counts).
std::optional<LoggedAnnouncement> ReadAnnouncement(QStringView logged);
