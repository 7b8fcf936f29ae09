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

enum class GameText { DeckLoaded, SideBoarding, DiceRoll, CoinToss, Remark };

// What an announcement of a log line says, from the text after the sender's name and colon (a
// name may hold a colon of its own, so the earliest sentence found after any colon counts).
std::optional<GameText> KindOfAnnouncement(QStringView logged);
