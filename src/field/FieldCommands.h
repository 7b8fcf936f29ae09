#pragma once
#include <QString>

struct Table;

// The commands on the selected own card; each does nothing when no card is selected or when its
// refusal applies. `fromMenu` marks the menu forms of the ability commands, which refuse the
// Ghost.
void ExhaustCard(Table& table);   // syoumou
void RecoverCard(Table& table);   // kaifuku
void AddDamage(Table& table);     // DADD
void RemoveDamage(Table& table);  // DDEL
void UseAbility(Table& table, bool fromMenu);    // Image4, menuPOWERON
void CancelAbility(Table& table, bool fromMenu); // Image3, menuPOWEROFF
void DoubleSpirit(Table& table);  // menuX2
void SingleSpirit(Table& table);  // menuX1
void TurnFaceDown(Table& table);  // menuREV
// menuCARDCOMMENT2, menuCARDCOMMENT3 and the comment dialog; false when no card is selected.
bool CommentCard(Table& table, const QString& comment);
bool HasSelectedCard(const Table& table);

// The selected card leaves the field for the trash or the deck.
void SendSelectedToTrash(Table& table);
void ReturnSelectedToDeck(Table& table, bool bottom);
// Hands the selected card to the other player.
void HandOverControl(Table& table);

// The Ghost (-1) or the Monster (-2) put on the field, selected.
void PutTokenOnField(Table& table, int token);

// Image2 / menuALLUNTUP (ownExhausted true) and menuSUBALLUNTUP.
void RecoverAll(Table& table, bool ownExhausted);
// menuALLCLEAR, after asking.
void ClearWholeField(Table& table);

void ChangeVictoryPoints(Table& table, int delta);
void TossCoin(Table& table);
void RollDice(Table& table);

inline const QString NotConnectedMessage = QStringLiteral("接続しないと使えません");
