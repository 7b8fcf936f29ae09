#pragma once
#include <QString>

class QImage;

struct Table;

// The window menu's view switches; each redraws the field, and the small view and the grid are
// saved at once.
void SwitchSmallCards(Table& table);
void SwitchScaleBackground(Table& table);
void SwitchGrid(Table& table);

// menuBAKPAPER: a picture file chosen by the player becomes the field background for this run.
void ChooseBackgroundPicture(Table& table);

// menuFLDSAVE: the field as last drawn, saved as a bitmap under a name the player confirms.
void SaveFieldPicture(Table& table);
// The picture as a bitmap file, written whole or not at all.
bool WriteFieldPicture(const QImage& picture, const QString& path);
