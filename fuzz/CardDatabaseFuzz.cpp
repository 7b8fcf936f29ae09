// card.txt through the card database reader, then everything the windows print of each card.
#include "FuzzSetup.h"

#include "base/CodePage932.h"
#include "decks/CardHelp.h"
#include "field/CardFaceTexts.h"
#include "zones/PileOps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzTable fuzz;
    Table& table = fuzz.table;
    CardData read;
    ParseCardDatabase(DecodeCp932(Bytes(data, size)), read);
    // The table gives the demo cards back when it ends.
    std::swap(table.Cards, read);
    struct Restore {
        CardData& lent;
        CardData& read;
        ~Restore() { std::swap(lent, read); }
    } restore{table.Cards, read};
    CardHelpListLines(table.Cards);
    for (int cardNo = CardTable::First; cardNo <= LastFileCard; ++cardNo) {
        const CardRecord& record = table.Cards.Cards[cardNo];
        if (!record.IsCard())
            continue;
        HandLine(record);
        FieldCard card;
        card.CardNo = std::int16_t(cardNo);
        card.SpiritDoubled = true;
        card.Damage = 32767;
        CardTexts(card, record, QPoint(FieldPositionLimit, -FieldPositionLimit), false);
        CardTexts(card, record, QPoint(-FieldPositionLimit, FieldPositionLimit), true);
        ShowCardHelp(table, cardNo);
        ShowCardHelp(table, cardNo + FaceDownBase);
    }
    return 0;
}
