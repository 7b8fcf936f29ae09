#include "zones/ui/CardDrag.h"

#include "field/FieldRenderer.h"
#include "support/RecordingUi.h"

#include <QDrag>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

TEST(CardDrag, TheImageShowsWhereTheCardWillLand)
{
    // A card from a zone lands with its top-left corner at the pointer, so the picture hangs
    // from the pointer by that corner; a field card keeps the point where it was grabbed.
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small cards" : "full-size cards");
        TableFixture f;
        f.table.View.SmallCards = small;
        QWidget source;
        QDrag* fromZone = MakeCardDrag(&source, f.table);
        EXPECT_EQ(fromZone->hotSpot(), QPoint(0, 0));
        const QSize card = small ? QSize(38, 43) : QSize(CardWidth, CardHeight);
        EXPECT_EQ(fromZone->pixmap().size(), card);
        QDrag* fromField = MakeCardDrag(&source, f.table, QPoint(10, 12));
        EXPECT_EQ(fromField->hotSpot(), QPoint(10, 12));
    }
}
