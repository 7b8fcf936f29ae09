#pragma once
#include <QList>

struct Table;

inline const QString CannotDrawMessage = QStringLiteral("これ以上カードを引けません");

// The deck menu and the Deck icon. Each announces itself; an empty deck is reported where a
// command needs a card.
bool DrawOne(Table& table);
void DrawCards(Table& table, int count);
void DrawOneSendTwoToBottom(Table& table);
void DrawOneDiscardTwo(Table& table);
void DiscardTop(Table& table);
void DiscardBottom(Table& table);
void SwapDeckAndTrash(Table& table);
void DeckToTemp(Table& table, int count);

// The deck viewer: opened by the menu, and its closing steps with the state of its check box.
void AnnounceDeckView(Table& table);
void DeckViewerClosed(Table& table, bool shuffle);

// The count dialogs accept 1 up to the number of cards in the deck.
int DeckDialogMaximum(const Table& table);

// Looking at the top N cards and reordering them (the reorder dialog).
void BeginDeckReorder(Table& table, int count);
// Moves the shown card at index one place up or down; returns the index it now has.
int MoveReorderedCard(Table& table, int index, bool up);
void EndDeckReorder(Table& table);

// Letting the opponent reorder the top N cards: sends them and waits for the answer.
void LetOpponentReorder(Table& table, int count);
// The opponent's answer: the new order of the top cards. Ignored unless it is awaited.
void ApplyPeerDeckOrder(Table& table, const QList<int>& cards);
