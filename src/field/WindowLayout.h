#pragma once
#include <QRect>
#include <QSize>
#include <QString>

// Design sizes of the main window, in pixels.
inline constexpr int ToolbarStripHeight = 41;
inline constexpr int HandListTop = 40;
inline constexpr int MinimumPaneSize = 30;
inline constexpr int SplitterThickness = 5;

// A window that is not maximised is never made smaller than this (outer size, twips).
inline constexpr int MinimumWindowWidthTwips = 10250;
inline constexpr int MinimumWindowHeightTwips = 5000;
QSize MinimumWindowSizeTwips();

// What the layout starts from: the window's inner size and the current sizes of the controls
// that the layout does not choose itself.
struct LayoutInput {
    QSize inner;
    int chatHeight;
    int logHeight;
    int handTop;
    int handWidth;
    QSize check; // Check1
    int listWidth; // List1
};

// Where every control of the main window goes, with the log height and hand list width after
// they were kept large enough for the panes.
struct WindowLayout {
    int logHeight;
    int handWidth;
    QRect chat, log, check, list, hand, field, toolbar, logSplitter /* Image7 */, handSplitter /* Image8 */;
};

WindowLayout ComputeWindowLayout(const LayoutInput& input);

// The log height after the splitter between field and log moved by delta (start minus current
// pointer y): the log and the panes above it keep at least 30 pixels.
int DragLogSplitter(int logHeight, int delta, int innerHeight, int chatHeight, int handTop);

// The hand list width after the splitter between hand list and field moved by delta (start minus
// current pointer x): the hand list and the field keep at least 30 pixels.
int DragHandSplitter(int handWidth, int delta, int innerWidth);

// Left edges of the toolbar icons that follow the strip's right edge.
struct ToolbarPlaces {
    int image1, image3, image4, ddel, dadd, kaifuku, syoumou, temp;
};

ToolbarPlaces PlaceToolbarIcons(int stripWidth, int dedLeft);

// The toolbar controls that keep their design places on the left of the strip.
inline constexpr int ToolbarIconTop = 4;
inline constexpr int DeckIconLeft = 8;
inline constexpr int Image2Left = 40;
inline constexpr QRect Label1Place{72, 8, 217, 17};
inline constexpr QRect Label2Place{72, 20, 217, 17};
inline constexpr int Image5Left = 288;
inline constexpr int Image6Left = 320;
inline constexpr int DedIconLeft = 360;

// The name proposed for saving the field: the folder, the lowest free three-digit number from
// 000 upwards and ".bmp". An empty folder looks in the working directory.
QString NextFieldSaveName(const QString& folder);

// The folder the next proposal starts from after the field was saved to the path.
QString FieldSaveFolder(const QString& savedPath);

// File dialog filters in "text|patterns" form (see DialogFileFilter).
QString ImageFileFilter();
QString FieldSaveFilter();
