#pragma once
#include "app/CardRecord.h"
#include "field/FieldTable.h"

#include <QList>
#include <QPoint>
#include <QString>

// The field's font size in points, which the layout of a card's texts also takes as a pixel
// count.
inline constexpr double FieldFontSize = 7.5;

// A line printed on a card, its top-left corner at `At`.
struct PrintedLine {
    QString Text;
    QPoint At;
    friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

// A comment printed on a white strip centred over the card, its text's top at `Y`.
struct PrintedComment {
    QString Text;
    double CentreX = 0;
    int Y = 0;
    friend bool operator==(const PrintedComment&, const PrintedComment&) = default;
};

// What is printed on a card lying on the field: the record's lines and the card's comments,
// each where it goes. The lines are printed in the record's text colour; with -1 there are none
// and the comments are printed in black.
struct CardFaceTexts {
    Colour TextColour = 0;
    QList<PrintedLine> Lines;
    QList<PrintedComment> Comments;
};

// The texts of the card drawn with its top-left corner at `at`, in the full or the small view.
CardFaceTexts CardTexts(const FieldCard& card, const CardRecord& record, QPoint at, bool small);

// The card's comments alone, as CardTexts places them.
QList<PrintedComment> CardComments(const FieldCard& card, QPoint at, bool small);

// The spirit of a card lying on the field: the record's value (card files give 16-bit ones),
// doubled when the card's spirit is doubled.
int SpiritValue(const CardRecord& record, const FieldCard& card);
// The spirit as a card shows it: one full-width digit below 10, else plain digits.
QString SpiritText(const CardRecord& record, const FieldCard& card);
