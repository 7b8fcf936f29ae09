/*
 * The sealed editor's purchases, pool and deck moves and scrambled deck file are checked here.
 * Each test holds its SealedEditor in a unique_ptr so it can swap in a fresh one. The helpers buy
 * with the fixture's Random at a fixed time, install a one-slot product, sum pool copies per card,
 * and save to a file and read back its bytes. Purchases use the demo database unless a test gives
 * the fixture's own cards serials and sells only its own slot.
 */
#include "decks/SealedEditor.h"

#include "app/CardDatabase.h"
#include "base/CodePage932.h"
#include "support/RecordingUi.h"
#include "zones/NewGame.h"

#include <QMap>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// The fixed time makes the creation line a known text.
const QDateTime kFirstBuy(QDate(2026, 12, 13), QTime(10, 5, 0));

struct SealedEditorTest : ::testing::Test, TableFixture {
    std::unique_ptr<SealedEditor> editor = std::make_unique<SealedEditor>();

    void UseDemoCards() { LoadCardDatabase(table.Cards, QStringLiteral(OVW32_DEMO_FOLDER)); }
    // The product index is chosen before buying; -1 chooses none.
    void Buy(int product, const QDateTime& now = kFirstBuy)
    {
        editor->Product = product;
        PurchaseProduct(*editor, table.Cards.Cards, table.Random, now);
    }
    // The fixture's cards carry these serial numbers.
    void GiveSerials()
    {
        table.Cards.Cards[Dragon].SerialNo = 501;
        table.Cards.Cards[Sword].SerialNo = 502;
        table.Cards.Cards[Kingdom].SerialNo = 503;
        table.Cards.Cards[Flash].SerialNo = 504;
    }
    // The only product: one slot of these serials, drawn so often.
    void SellOneSlot(const QList<int>& candidates, int draws)
    {
        // The record is reset so earlier slots and fixed cards of product 0 add nothing to the
        // draw.
        ProductRecord& record = editor->Products[0];
        record = ProductRecord{};
        record.SlotCount = 1;
        record.Slots[0].CandidateCount = std::int16_t(candidates.size());
        record.Slots[0].DrawCount = std::int16_t(draws);
        std::copy(candidates.begin(), candidates.end(), record.Slots[0].Candidates.begin());
    }
    // Copies are summed per card, since one card can sit on more than one pool line.
    QMap<int, int> PoolCopies() const
    {
        QMap<int, int> copies;
        for (const DeckRow& row : editor->Pool.Rows)
            copies[row.CardNo] += row.Count;
        return copies;
    }
    QByteArray SaveTo(const QString& name)
    {
        ui.FileToSave = Folder.FilePath(name);
        SaveSealedDeck(table, *editor);
        return Folder.Read(name);
    }
};

} // namespace

TEST_F(SealedEditorTest, EachProductYieldsItsCardsAndCostsItsPrice)
{
    UseDemoCards();
    const int yields[ProductCount] = {60, 12, 1, 1, 60, 12, 1, 1, 60, 12, 1, 60, 12, 60, 60, 60, 12};
    for (int p = 0; p < ProductCount; ++p) {
        editor = std::make_unique<SealedEditor>();
        Buy(p);
        EXPECT_EQ(TotalCopies(editor->Pool.Rows), yields[p]) << p;
        // Money is a space followed by the total spent, here one product's price.
        EXPECT_EQ(editor->Money, u' ' + QString::number(editor->Products[std::size_t(p)].Price)) << p;
        EXPECT_TRUE(std::is_sorted(editor->Pool.Rows.begin(), editor->Pool.Rows.end(),
                                   [](const DeckRow& a, const DeckRow& b) { return a.CardNo < b.CardNo; }));
        for (const DeckRow& row : editor->Pool.Rows)
            EXPECT_TRUE(table.Cards.Cards[row.CardNo].IsCard()) << "product " << p << " card " << row.CardNo;
    }
    // The editor left from product 16 (400 spent, 12 cards) buys product 1: 400 + 400 gives "
    // 800", and 12 + 12 gives 24 cards.
    Buy(1);
    EXPECT_EQ(editor->Money, QStringLiteral(" 800"));
    EXPECT_EQ(TotalCopies(editor->Pool.Rows), 24);
}

TEST_F(SealedEditorTest, TheFirstPurchaseStartsTheDeckAndLaterOnesKeepIt)
{
    UseDemoCards();
    Buy(-1);
    EXPECT_TRUE(editor->CreationLine.isEmpty()) << "nothing selected, nothing bought";
    EXPECT_TRUE(editor->Pool.Rows.isEmpty());

    // The first purchase writes the creation line from the purchase time and picks the scrambling
    // start within ScrambleStartRange.
    Buy(2);
    EXPECT_EQ(editor->CreationLine, QStringLiteral("2026/12/13 10:05:00作成開始"));
    EXPECT_EQ(GeneralDateText(editor->CreatedAt), QStringLiteral("2026/12/13 10:05:00"));
    const std::uint8_t start = editor->ScrambleStart;
    EXPECT_GE(start, ScrambleStartRange.Low);
    EXPECT_LE(start, ScrambleStartRange.High);

    // A purchase a day later keeps the creation line and start and adds its price: 1000 + 1400 =
    // 2400.
    Buy(7, kFirstBuy.addDays(1));
    EXPECT_EQ(editor->CreationLine, QStringLiteral("2026/12/13 10:05:00作成開始"));
    EXPECT_EQ(editor->ScrambleStart, start);
    EXPECT_EQ(editor->Money, QStringLiteral(" 2400"));
}

TEST_F(SealedEditorTest, BuyingAgainStartsFromTheSameTable)
{
    UseDemoCards();
    const ProductTable before = editor->Products;
    Buy(0);
    Buy(0);
    // Two purchases leave the product table unchanged, so the second draws from the same lists as
    // the first.
    EXPECT_TRUE(editor->Products == before);
    // Every fixed common came twice, besides what the slots drew.
    const ProductRecord& starter = before[0];
    const QMap<int, int> copies = PoolCopies();
    for (int i = 0; i < starter.FixedCount; ++i)
        EXPECT_GE(copies.value(CardNoOfSerial(table.Cards.Cards, starter.FixedCards[std::size_t(i)])), 2);
    // Two purchases of 60 cards each.
    EXPECT_EQ(TotalCopies(editor->Pool.Rows), 120);
}

TEST_F(SealedEditorTest, ASlotDrawsEachCandidateEntryAtMostOnce)
{
    GiveSerials();
    // All of a slot: every entry exactly once, an entry listed twice twice.
    SellOneSlot({501, 502, 503, 504}, 4);
    Buy(0);
    EXPECT_EQ(PoolCopies(), (QMap<int, int>{{Dragon, 1}, {Sword, 1}, {Kingdom, 1}, {Flash, 1}}));
    editor = std::make_unique<SealedEditor>();
    // Serial 501 listed twice is drawn twice, giving Dragon two copies.
    SellOneSlot({501, 501, 502}, 3);
    Buy(0);
    EXPECT_EQ(PoolCopies(), (QMap<int, int>{{Dragon, 2}, {Sword, 1}}));

    // Two of four, many times over: never one entry twice, and every entry comes up.
    QMap<int, int> drawn;
    // Reseeding the Random each round gives 200 separate draws of two from four.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        table.Random.Seed(seed);
        editor = std::make_unique<SealedEditor>();
        SellOneSlot({501, 502, 503, 504}, 2);
        Buy(0);
        // Two lines of one copy each mean the two draws were different entries.
        ASSERT_EQ(editor->Pool.Rows.size(), 2) << seed;
        for (const DeckRow& row : editor->Pool.Rows) {
            ASSERT_EQ(row.Count, 1) << seed;
            ++drawn[row.CardNo];
        }
    }
    EXPECT_EQ(drawn.size(), 4);
    // 400 draws over four entries with more than 50 each shows that every entry comes up.
    for (int times : drawn)
        EXPECT_GT(times, 50);

    // A slot that asks for more than it holds gives what it holds.
    editor = std::make_unique<SealedEditor>();
    SellOneSlot({501, 502}, 5);
    Buy(0);
    // Five draws from two entries give 2 cards.
    EXPECT_EQ(TotalCopies(editor->Pool.Rows), 2);
}

TEST_F(SealedEditorTest, ThePoolMapsSerialsAndKeepsCardOrder)
{
    GiveSerials();
    // Flash + 1 now carries serial 504 too; the pool below maps 504 to Flash, the lower card
    // number.
    table.Cards.Cards[Flash + 1] = table.Cards.Cards[Flash]; // a later card with the same serial
    const CardTable& cards = table.Cards.Cards;
    // false passes a serial to map to a card; true passes a card number as it is.
    AddToPool(*editor, cards, 504, false);
    AddToPool(*editor, cards, 501, false);
    AddToPool(*editor, cards, Sword, true);
    AddToPool(*editor, cards, 501, false);
    AddToPool(*editor, cards, 7777, false); // no card carries it: the number itself
    // Numbers past four digits and negative numbers are left out, of either kind.
    AddToPool(*editor, cards, 10000, true); // more than four digits can show
    AddToPool(*editor, cards, -3, false);
    // Lines follow card number order, and both 501s share Dragon's line.
    EXPECT_EQ(editor->Pool.Rows, (QList<DeckRow>{{Dragon, 2}, {Sword, 1}, {Flash, 1}, {7777, 1}}));

    editor->Pool.Selected = 1;
    // Taking a copy of a card selects its line while copies remain; the last copy removes the line
    // and clears the selection, and a card not in the pool changes nothing.
    TakeCopyOfCard(editor->Pool, Dragon);
    EXPECT_EQ(editor->Pool.Selected, 0) << "a line that keeps copies is selected";
    TakeCopyOfCard(editor->Pool, Dragon);
    TakeCopyOfCard(editor->Pool, Kingdom);
    EXPECT_EQ(editor->Pool.Rows, (QList<DeckRow>{{Sword, 1}, {Flash, 1}, {7777, 1}}));
    EXPECT_EQ(editor->Pool.Selected, -1);
}

TEST_F(SealedEditorTest, TheLastCopyGoesIntoTheDeckAndComesBackToItsPlace)
{
    const CardTable& cards = table.Cards.Cards;
    // Added one copy at a time, Sword's two copies share a line.
    for (int cardNo : {Dragon, Sword, Sword, Kingdom})
        AddToPool(*editor, cards, cardNo, true);

    MoveToDeck(*editor);
    EXPECT_TRUE(editor->Deck.Rows.isEmpty()) << "nothing selected, nothing moves";

    editor->Pool.Selected = 0;
    // Moving a line's last copy removes it from the pool and clears the pool selection; the deck
    // selects the line it received.
    MoveToDeck(*editor);
    EXPECT_EQ(editor->Pool.Rows, (QList<DeckRow>{{Sword, 2}, {Kingdom, 1}}));
    EXPECT_EQ(editor->Pool.Selected, -1);
    EXPECT_EQ(editor->Deck.Rows, (QList<DeckRow>{{Dragon, 1}}));
    EXPECT_EQ(editor->Deck.Selected, 0);

    // A new card goes below the selected deck line; one more copy joins its line.
    editor->Pool.Selected = 1;
    MoveToDeck(*editor);
    editor->Deck.Selected = 0;
    editor->Pool.Selected = 0;
    // Sword, new to the deck, goes below the selected Dragon line, ahead of Kingdom.
    MoveToDeck(*editor);
    EXPECT_EQ(editor->Pool.Selected, 0) << "the pool line keeps a copy and stays selected";
    // The second Sword copy joins the deck's Sword line.
    MoveToDeck(*editor);
    EXPECT_EQ(editor->Deck.Rows, (QList<DeckRow>{{Dragon, 1}, {Sword, 2}, {Kingdom, 1}}));
    EXPECT_TRUE(editor->Pool.Rows.isEmpty());
    EXPECT_EQ(CardTotalText(TotalCopies(editor->Deck.Rows)), QStringLiteral("カード総数4枚"));

    editor->Deck.Selected = 0;
    // Cards moved back return to their card number place, so the pool ends as Dragon then Kingdom.
    MoveToPool(*editor);
    editor->Deck.Selected = 1;
    MoveToPool(*editor);
    EXPECT_EQ(editor->Deck.Rows, (QList<DeckRow>{{Sword, 2}}));
    EXPECT_EQ(editor->Deck.Selected, -1);
    EXPECT_EQ(editor->Pool.Rows, (QList<DeckRow>{{Dragon, 1}, {Kingdom, 1}}));
    MoveToPool(*editor);
    EXPECT_EQ(editor->Pool.Rows.size(), 2) << "nothing selected, nothing moves";
}

// Dragon in the deck and Sword in the pool are at the int maximum, so moving another copy onto
// them is refused and both lists keep their rows.
TEST_F(SealedEditorTest, ACopyNeverVanishesIntoALineThatCannotCountIt)
{
    constexpr int full = std::numeric_limits<int>::max();
    editor->Pool.Rows = {{Dragon, 1}, {Sword, full}};
    editor->Deck.Rows = {{Dragon, full}, {Sword, 1}};
    editor->Pool.Selected = 0;
    MoveToDeck(*editor);
    editor->Deck.Selected = 1;
    MoveToPool(*editor);
    EXPECT_EQ(editor->Pool.Rows, (QList<DeckRow>{{Dragon, 1}, {Sword, full}}));
    EXPECT_EQ(editor->Deck.Rows, (QList<DeckRow>{{Dragon, full}, {Sword, 1}}));
}

TEST_F(SealedEditorTest, SavingReopeningAndSavingAgainKeepsTheFile)
{
    UseDemoCards();
    Buy(0);
    Buy(1, kFirstBuy.addSecs(90));
    // Forty moves, cycling the pool selection through the lines that remain.
    for (int copy = 0; copy < 40; ++copy) {
        editor->Pool.Selected = copy % int(editor->Pool.Rows.size());
        MoveToDeck(*editor);
    }
    const QByteArray first = SaveTo(QStringLiteral("a.sdc"));
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("保存しました")});
    EXPECT_EQ(ui.FileFilters.last(), SealedDeckFilter);
    // The first byte of the file is the scrambling start.
    EXPECT_EQ(std::uint8_t(first[0]), editor->ScrambleStart);

    // Opened into the same window: the same bytes again; opened anew: the same text.
    const SealedEditor saved = *editor;
    // A different text version before opening shows that opening sets it from the file.
    table.Cards.CardTextVersion = QStringLiteral("別版");
    ui.FileToOpen = Folder.FilePath(QStringLiteral("a.sdc"));
    OpenSealedDeck(table, *editor);
    EXPECT_EQ(table.Cards.CardTextVersion, QStringLiteral("OVDEMO-1.00"));
    EXPECT_EQ(editor->CreationLine, saved.CreationLine);
    EXPECT_EQ(editor->Money, QStringLiteral(" 1900 ")) << "the money line as the file holds it";
    EXPECT_EQ(editor->Deck.Rows, saved.Deck.Rows);
    EXPECT_EQ(editor->Pool.Rows, saved.Pool.Rows);
    // Reopened into the same editor, the scrambling start is kept, so saving gives the same bytes.
    EXPECT_EQ(SaveTo(QStringLiteral("b.sdc")), first);

    // A fresh editor can have another scrambling start, so these files are compared after
    // unscrambling.
    editor = std::make_unique<SealedEditor>();
    OpenSealedDeck(table, *editor);
    EXPECT_EQ(UnscrambleSealedFile(SaveTo(QStringLiteral("c.sdc"))), UnscrambleSealedFile(first));
    EXPECT_EQ(TotalCopies(editor->Deck.Rows), 40);

    // The deck, not the pool, is what a new game plays with.
    ui.FileToOpen = Folder.FilePath(QStringLiteral("c.sdc"));
    // NewGame reads the file named by FileToOpen, and its deck pile gets the 40 deck cards, not
    // the pool.
    NewGame(table);
    EXPECT_EQ(Cards(table.Zones.DeckPile).size(), 40);
    EXPECT_TRUE(Announced().last().contains(QStringLiteral("作成／所要金額￥1900）を読み込みました"))) << Announced().last().toStdString();
}

TEST_F(SealedEditorTest, OpeningTakesOnlyLinesTheListsCanShow)
{
    // The editor before any opening, kept to check that opening leaves its scrambling start.
    const SealedEditor before = *editor;
    ui.FileToOpen = Folder.FilePath(QStringLiteral("none.sdc"));
    OpenSealedDeck(table, *editor);
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("ファイルが見つかりません")});
    EXPECT_TRUE(editor->CreationLine.isEmpty());

    // Deck rows run to "0,0", then a blank line and the pool rows; the rows -1,3, 10000,1 and 34,0
    // do not reach the deck, and in the pool -7,2 and 456,-1 are left out.
    const QString plain = QStringLiteral("V2\r\n 46000.5 \r\n800円,\r\n12,2\r\n-1,3\r\n10000,1\r\n34,0\r\n0,0\r\n\r\n"
                                         "600,1\r\n12,1\r\n-7,2\r\n456,-1\r\n0,0\r\n");
    Folder.WriteBytes(QStringLiteral("odd.sdc"), ScrambleSealedText(EncodeCp932(plain), 9));
    ui.FileToOpen = Folder.FilePath(QStringLiteral("odd.sdc"));
    OpenSealedDeck(table, *editor);
    EXPECT_EQ(editor->Deck.Rows, (QList<DeckRow>{{Dragon, 2}}));
    EXPECT_EQ(editor->Pool.Rows, (QList<DeckRow>{{Dragon, 1}, {Flash, 1}}));
    EXPECT_EQ(editor->CreationLine, QStringLiteral("2025/12/09 12:00:00作成開始"));
    // The money line is kept exactly as read.
    EXPECT_EQ(editor->Money, QStringLiteral("800円,"));
    EXPECT_EQ(editor->ScrambleStart, before.ScrambleStart) << "opening keeps the scrambling start";

    // A purchase adds to the money read; the creation line and the scrambling start stay.
    Buy(2);
    // Only the leading 800 of the money line counts: 800 + 1000 gives " 1800".
    EXPECT_EQ(editor->Money, QStringLiteral(" 1800"));
    EXPECT_EQ(editor->CreationLine, QStringLiteral("2025/12/09 12:00:00作成開始"));
    const QByteArray saved = SaveTo(QStringLiteral("again.sdc"));
    ASSERT_GE(saved.size(), 2);
    // The start kept from the fresh editor is the low end of ScrambleStartRange.
    EXPECT_EQ(std::uint8_t(saved[0]), ScrambleStartRange.Low);
    EXPECT_EQ(char(saved[1] ^ saved[0]), 'V') << "the first character goes with the start byte itself";

    // Far more lines than a new game reads, up to one per four-digit card number.
    const QString many = QStringLiteral("v\r\n1\r\n1\r\n") + QStringLiteral("12,1\r\n").repeated(2500) + QStringLiteral("\r\n")
        + QStringLiteral("34,1\r\n").repeated(int(MaxSealedEditorLines) + 5);
    Folder.WriteBytes(QStringLiteral("many.sdc"), ScrambleSealedText(EncodeCp932(many), 1));
    ui.FileToOpen = Folder.FilePath(QStringLiteral("many.sdc"));
    OpenSealedDeck(table, *editor);
    // All 2500 deck lines are kept, while the pool stops at MaxSealedEditorLines and the five
    // lines past it are dropped.
    EXPECT_EQ(editor->Deck.Rows.size(), 2500);
    EXPECT_EQ(editor->Pool.Rows.size(), MaxSealedEditorLines);
}

TEST_F(SealedEditorTest, TheExportAndThePrintedListShowTheDeckWithoutNumbers)
{
    table.Cards.CardTextVersion = QStringLiteral("V1");
    editor->Deck.Rows = {{Dragon, 3}, {Kingdom, 1}};
    editor->Pool.Rows = {{Sword, 5}};
    editor->CreationLine = QStringLiteral("2026/12/13 10:05:00作成開始");
    editor->Money = QStringLiteral(" 1900");
    // Names are filled with ideographic spaces to eleven characters before the count: three plus
    // eight, ten plus one.
    const QString dragon = QStringLiteral(" 赤い竜") + QString(8, QChar(0x3000)) + u'3';
    const QString kingdom = QStringLiteral(" はるかなる草原の王国") + QString(1, QChar(0x3000)) + u'1';
    ui.FileToSave = Folder.FilePath(QStringLiteral("list.txt"));
    // Export writes the version line, an empty line, the deck rows without card numbers and a
    // closing empty line, leaving the pool out.
    ExportSealedText(table, *editor);
    EXPECT_EQ(Folder.Read(QStringLiteral("list.txt")), Cp932(QStringLiteral("V1\r\n\r\n") + dragon + QStringLiteral("\r\n") + kingdom
                                                               + QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(ui.Messages.last(), QStringLiteral("書き込みました"));
    ui.FileToSave = Folder.FilePath(QStringLiteral("no/such/folder/list.txt"));
    ExportSealedText(table, *editor);
    EXPECT_EQ(ui.Messages.last(), QStringLiteral("書き込みに失敗しました"));

    const QString rule = QStringLiteral("----------------------");
    // The printed list gives the creation line, the money line, each deck row between dashed
    // rules, and a final line of one space.
    EXPECT_EQ(SealedPrintLines(*editor, table.Cards.Cards),
              (QStringList{editor->CreationLine, QStringLiteral("所要金額： 1900"), rule, u' ' + dragon, rule, u' ' + kingdom, rule,
                           QStringLiteral(" ")}));
}
