#pragma once
#include <QString>

struct Table;

inline const QString DeckFileFilter =
    QStringLiteral("デッキファイル (*.DEC;*.SDC)|*.dec;*.sdc|デッキのみ (*.DEC)|*.dec|シールドのみ(*.SDC)|*.sdc");
inline const QString OldDeckLayoutMessage =
    QStringLiteral("デッキデータが古い形式です。一度デッキエディタで保存し直してください");
inline const QString DeckTooLargeMessage =
    QStringLiteral("１つの置き場には1024枚までしか置けないため、超えた分のカードは読み込みませんでした");

// "ニューゲーム": empties the zones and the own field cards and fills the deck from a deck or
// sealed-deck file, unshuffled.
void NewGame(Table& table);
// The same with the file given (the command line's, or the file manager's).
void NewGameFromFile(Table& table, const QString& path);

// "テンポラリにデッキファイルを読みこむ": the main deck of a file into the temporary pile.
void LoadFileIntoTemp(Table& table);

// Only a name ending in ".sdc", in exactly these letters, is read as a sealed-deck file.
bool IsSealedDeckFileName(const QString& path);

// The own cards leave the field, each with the line that tells the peers; the other player's stay.
void ClearOwnFieldCards(Table& table);
