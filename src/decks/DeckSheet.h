#pragma once
#include "DeckRows.h"
#include "base/PdfTextLayer.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;
class QPaintDevice;
struct DeckEditor;
struct Table;

inline const QString DeckOverSixtyMessage = QStringLiteral("デッキ枚数が６０枚を越えてます。印字できません");
inline const QString SideOverTenMessage = QStringLiteral("サイドボード枚数が１０枚を越えてます。印字できません");
inline const QString PrintSideQuestion = QStringLiteral("サイドボードも印字しますか？");
inline const QString ShortDeckQuestion = QStringLiteral("デッキ枚数が６０枚未満です。\rそれでも印刷しますか？");
inline const QString PaperQuestion = QStringLiteral("この印字はＡ４縦を推奨してますが、違う用紙を選択しています。\r"
                                                    "それでも印刷しますか？\r"
                                                    "（ヨルネ杯に参加する場合、必ずＢ５の縦印字で提出する必要があります）");

// The most cards the sheet has rows for, and the most side cards its side-board line takes.
inline constexpr qint64 MostSheetDeckCards = 60;
inline constexpr qint64 MostSheetSideCards = 10;

// The registration form's place on the page, in centimetres: stretched a little past the left
// edge of the drawing area.
inline constexpr QRectF SheetFormCm(-1.0, 0.0, 21.01, 29.01);

// One text of the deck sheet: its top-left corner in centimetres and its size in points.
struct SheetText {
    QString Text;
    QPointF AtCm;
    qreal PointSize = 11;

    friend bool operator==(const SheetText&, const SheetText&) = default;
};

// The font's measures the layout depends on, in centimetres on the page.
struct SheetMeasures {
    qreal HeadingIndentCm = 0; // the width of "ヨルネ杯１1" in the heading's font
    qreal RowTextHeightCm = 0; // the height of "日時" in the rows' font
};
SheetMeasures MeasureSheetFonts(const QPaintDevice& page);

// The sheet's texts: the heading, a row per copy of each deck card (the name on a card's first
// copy and at the top of the right column, a ditto mark otherwise), and the side-board line when
// the side board is printed.
QList<SheetText> DeckSheetTexts(const QList<DeckRow>& deck, const QList<DeckRow>* side, const CardTable& cards,
                                const SheetMeasures& measures);

// Paints the form, then the texts over it, on a page of the painter's device; the texts with the
// fonts they were drawn in.
QList<DrawnText> PaintDeckSheet(QPainter& painter, const QImage& form, const QList<SheetText>& texts);

// The form the program folder holds for the sheet; a null picture without one.
QImage LoadSheetForm(const QString& programFolder);

// The editor's checks and questions before the printer is chosen: the deck's and the side
// board's sizes. Nothing when the sheet is not printed; else whether the side board is.
std::optional<bool> AskBeforeDeckSheet(Table& table, const DeckEditor& editor);
