// The demo program folder as a new user meets it.
#include "app/CardDatabase.h"

#include <gtest/gtest.h>

TEST(DemoFolder, EveryCardNameFitsTheHandTheFieldAndTheLog)
{
    // The name printed everywhere is the short name in two halves of five characters; a longer
    // one would be cut.
    CardData data;
    LoadCardDatabase(data, QStringLiteral(OVW32_DEMO_FOLDER));
    int cards = 0;
    for (int cardNo = 0; cardNo <= LastFileCard; ++cardNo) {
        if (!data.Cards[cardNo].IsCard())
            continue;
        ++cards;
        const QString shortName = data.CardNameMenu.value(cardNo + 1);
        EXPECT_LE(shortName.size(), 10) << cardNo << ' ' << shortName.toStdString();
        EXPECT_EQ(data.Cards[cardNo].Name(), shortName) << cardNo;
        EXPECT_FALSE(data.Cards[cardNo].FullName.isEmpty()) << cardNo;
    }
    EXPECT_GT(cards, 500);
}
