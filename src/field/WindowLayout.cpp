/*
 * Geometry of the main window, with no widgets touched; callers apply the rectangles and sizes it
 * returns. ComputeWindowLayout places every control from the inner size and the current control
 * sizes. Along the way it shrinks the log height and hand width when the panes would get too
 * small. The drag functions turn splitter deltas into new sizes, PlaceToolbarIcons spaces icons
 * leftward from the strip's right edge, and the save helpers propose numbered bitmap names.
 */
#include "WindowLayout.h"

#include <QFileInfo>

QSize MinimumWindowSizeTwips() { return {MinimumWindowWidthTwips, MinimumWindowHeightTwips}; }

WindowLayout ComputeWindowLayout(const LayoutInput& input)
{
    const int width = input.inner.width();
    const int height = input.inner.height();
    const int chat = input.chatHeight;
    const int top = input.handTop;
    WindowLayout layout{};
    layout.logHeight = input.logHeight;
    layout.handWidth = input.handWidth;
    // A resize leaves the panes 28 pixels, two fewer than a splitter drag does.
    if (height - chat - layout.logHeight - top - 4 < MinimumPaneSize)
        layout.logHeight = height - chat - top - 32;
    if (width - layout.handWidth - 4 < MinimumPaneSize)
        layout.handWidth = width - 32;
    const int log = layout.logHeight;
    const int hand = layout.handWidth;
    const int logTop = height - chat - log;
    // The 4 pixels are the gap taken by the splitter between the panes and the log.
    const int paneHeight = height - chat - log - top - 4;

    // The chat line stops 10 pixels short of the check box; the connection list starts at that
    // same x.
    layout.chat = QRect(0, height - chat, width - input.check.width() - 10, chat);
    // A connection list of 10 pixels or less is the hidden one; the log then takes the width.
    const int logWidth = input.listWidth > 10 ? width - input.listWidth - 5 : width - 2;
    layout.log = QRect(0, logTop, logWidth, log);
    layout.check = QRect(QPoint(width - input.check.width(), height - input.check.height()), input.check);
    layout.list = QRect(width - input.check.width() - 10, logTop, input.listWidth, log);
    layout.hand = QRect(0, top, hand, paneHeight);
    // The field starts 2 pixels right of the hand list and leaves 4 pixels in all for the splitter
    // gap.
    layout.field = QRect(hand + 2, top, width - hand - 4, paneHeight);
    layout.toolbar = QRect(0, 0, width, ToolbarStripHeight);
    // Each splitter starts 3 pixels before the edge it marks and is SplitterThickness wide.
    layout.logSplitter = QRect(0, logTop - 3, width, SplitterThickness);
    layout.handSplitter = QRect(hand - 3, 0, SplitterThickness, height);
    return layout;
}

// A positive delta means the pointer moved up, which grows the log. For example, inner 600, chat
// 20, top 40, log 500 and delta 20 give 520; that leaves 20 pixels above, so the result is
// 600-20-40-30 = 510.
int DragLogSplitter(int logHeight, int delta, int innerHeight, int chatHeight, int handTop)
{
    if (logHeight + delta <= MinimumPaneSize)
        return MinimumPaneSize;
    const int log = logHeight + delta;
    if (innerHeight - chatHeight - log - handTop < MinimumPaneSize)
        return innerHeight - chatHeight - handTop - MinimumPaneSize;
    return log;
}

// Delta is start minus current x, so a drag to the right is negative and widens the list: width
// 200 and delta -50 give 250.
int DragHandSplitter(int handWidth, int delta, int innerWidth)
{
    if (handWidth - delta <= MinimumPaneSize)
        return MinimumPaneSize;
    const int hand = handWidth - delta;
    if (innerWidth - hand < MinimumPaneSize)
        return innerWidth - MinimumPaneSize;
    return hand;
}

ToolbarPlaces PlaceToolbarIcons(int stripWidth, int dedLeft)
{
    // Pairs of icons from the right edge: 32 pixels apart within a pair, 40 between pairs.
    ToolbarPlaces places{};
    places.image1 = stripWidth - 32;
    places.image3 = places.image1 - 40;
    places.image4 = places.image3 - 32;
    places.ddel = places.image4 - 40;
    places.dadd = places.ddel - 32;
    places.kaifuku = places.dadd - 40;
    places.syoumou = places.kaifuku - 32;
    // Temp sits halfway between syoumou and the ded icon. With stripWidth 800, syoumou is 552, and
    // dedLeft 360 gives (552+360)/2 = 456.
    places.temp = (places.syoumou + dedLeft) / 2;
    return places;
}

QString NextFieldSaveName(const QString& folder)
{
    // A folder without a trailing separator still names a folder, so the number never runs on
    // into its last name.
    QString prefix = folder;
    if (!prefix.isEmpty() && !prefix.endsWith(u'/') && !prefix.endsWith(u'\\'))
        prefix += u'/';
    // The loop has no upper bound and returns the first name that does not exist; past 999 the
    // number simply grows to four digits.
    for (int number = 0;; ++number) {
        const QString name = prefix + QStringLiteral("%1.bmp").arg(number, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(name))
            return name;
    }
}

// The folder is absolute and ends in '/', so NextFieldSaveName adds no second separator.
QString FieldSaveFolder(const QString& savedPath) { return QFileInfo(savedPath).absolutePath() + u'/'; }

QString ImageFileFilter() { return QStringLiteral("画像ファイル (*.bmp;*.jpg)|*.bmp;*.jpg|全てのファイル(*.*)|*.*"); }

QString FieldSaveFilter() { return QStringLiteral("ビットマップファイル (*.BMP)|*.BMP"); }
