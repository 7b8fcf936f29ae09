#pragma once

struct Table;

// The hand menu.
void ShowHand(Table& table);
void HandToLog(Table& table);
void HandToDeck(Table& table);
void HandToTemp(Table& table);
void HandToTrash(Table& table);
void PickRandomHandCard(Table& table);
void ShowLastDrawnCard(Table& table);
// Clicking the hand list's header: sorted by card number, equal numbers keeping their order.
void SortHand(Table& table);

// The temporary menu and viewer.
void AnnounceTempView(Table& table);
void TempToHand(Table& table);
void TempToTrash(Table& table);
void TempViewerClosed(Table& table, bool shuffle);

// The trash pick of the field menu.
void PickRandomTrashCard(Table& table);
