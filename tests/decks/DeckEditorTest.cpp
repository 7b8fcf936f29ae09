/*
 * The deck editor's filter, row list, line formatting, comment and file functions are checked
 * here, mostly as tables of cases run through one loop. Card and SomeCards build a small card
 * table in memory for the filter and line tests, and Rows builds a list with its selection. The
 * EditorFiles fixture adds a parsed version line, the SomeCards cards and one card with a serial
 * number. It then drives opening, saving and text export through the recording UI. That UI's
 * FileToOpen, FileToSave and OkCancelAnswer are the answers the dialogs give, and its Messages and
 * Questions record what was shown.
 */
#include "decks/DeckEditor.h"

#include "app/CardDatabase.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

namespace {

// Fills only the fields the tests read: both name halves, the type code narrowed to int16_t, the
// edition code string and the optional cost, type line and rules text, which stay empty when left
// out.
CardRecord Card(const QString& half1, const QString& half2, int type, const QString& editions,
                const QString& cost = {}, const QString& typeLine = {}, const QString& rules = {})
{
    CardRecord card;
    card.NameHalf1 = half1;
    card.NameHalf2 = half2;
    card.TypeCode = std::int16_t(type);
    card.EditionCodes = editions;
    card.Cost = cost;
    card.TypeLine = typeLine;
    card.RulesText = rules;
    return card;
}

// A tag before a character by number, one card of each other type, editions and texts to search.
struct SomeCards {
    CardTable table;
    SomeCards()
    {
        // Card 3 is the only tag and the only card with both name halves, so a search spanning the
        // join ("子騎") finds it, and the character-and-tag listing shows it after the characters.
        table[3] = Card(QStringLiteral("双子"), QStringLiteral("騎士"), TypeTag, QStringLiteral("1"), QStringLiteral("４"));
        table[7] = Card(QStringLiteral("赤竜"), {}, TypeCharacter, QStringLiteral("12"), QStringLiteral("３"),
                        QStringLiteral("竜族"), QStringLiteral("登場時、カードを引く"));
        table[20] = Card(QStringLiteral("小剣"), {}, TypeItem, QStringLiteral("B"), QStringLiteral("１"), QStringLiteral("武器"));
        table[21] = Card(QStringLiteral("閃光"), {}, TypeEvent, QStringLiteral("F"), {}, {}, QStringLiteral("消耗させる"));
        table[22] = Card(QStringLiteral("決戦"), {}, TypeBattle, QStringLiteral("0"));
        table[23] = Card(QStringLiteral("草原"), {}, TypeField, QStringLiteral("5"));
        // Card 4999 comes last in the default listing, which shows that results follow card number
        // order.
        table[4999] = Card(QStringLiteral("最後"), {}, TypeCharacter, QStringLiteral("3"));
        table[30] = Card({}, QStringLiteral("名無し"), TypeCharacter, QStringLiteral("1")); // no card
    }
};

// Selected defaults to -1, which the cases treat as no line selected.
DeckRows Rows(const QList<DeckRow>& rows, int selected = -1) { return {rows, selected}; }

} // namespace

TEST(CardFilter, ListsTheCardsOfTheTypeEditionsAndSearch)
{
    const SomeCards cards;
    // An empty list of boxes gives eight false flags, the "no edition" case, which lists nothing.
    const auto editions = [](std::initializer_list<int> boxes) {
        std::array<bool, 8> on{};
        for (int box : boxes)
            on[std::size_t(box)] = true;
        return on;
    };
    // The default filter lists every card with a first name half, so it lets every edition and
    // type through and searches the name with empty text; each case changes only the fields its
    // lambda sets on a copy.
    CardFilter all;
    struct Case {
        const char* name;
        CardFilter filter;
        QList<int> cards;
    };
    const auto with = [&](auto change) {
        CardFilter filter = all;
        change(filter);
        return filter;
    };
    // An edition box matches a card whose code string holds that box's code: box 0 takes cards 3
    // ("1") and 7 ("12"), box 6 takes card 20 ("B"), and boxes 4 and 7 together take cards 21
    // ("F") and 22 ("0"). Results keep card number order, except that the character-and-tag option
    // lists the characters 7 and 4999 before the tag 3.
    const Case cases[] = {
        {"every card, a name half 1 needed", all, {3, 7, 20, 21, 22, 23, 4999}},
        {"characters before tags", with([](CardFilter& f) { f.Type = TypeOption::CharacterAndTag; }), {7, 4999, 3}},
        {"items", with([](CardFilter& f) { f.Type = TypeOption::Item; }), {20}},
        {"events", with([](CardFilter& f) { f.Type = TypeOption::Event; }), {21}},
        {"battles", with([](CardFilter& f) { f.Type = TypeOption::Battle; }), {22}},
        {"fields", with([](CardFilter& f) { f.Type = TypeOption::Field; }), {23}},
        {"Ver1.00 only", with([&](CardFilter& f) { f.Editions = editions({0}); }), {3, 7}},
        {"QZ and MRT", with([&](CardFilter& f) { f.Editions = editions({4, 7}); }), {21, 22}},
        {"KW", with([&](CardFilter& f) { f.Editions = editions({6}); }), {20}},
        {"no edition", with([&](CardFilter& f) { f.Editions = editions({}); }), {}},
        {"name across the halves", with([](CardFilter& f) { f.SearchText = QStringLiteral("子騎"); }), {3}},
        {"cost then type line", with([](CardFilter& f) {
             // The cost and type line are searched as one text, cost first, so "１武" matches card
             // 20's cost "１" running into its type line "武器".
             f.SearchText = QStringLiteral("１武");
             // Name search is off, so the match can only come from the cost and type line.
             f.InName = false;
             f.InCostAndType = true;
         }), {20}},
        {"rules text", with([](CardFilter& f) {
             f.SearchText = QStringLiteral("消耗");
             f.InName = false;
             f.InRules = true;
         }), {21}},
        {"either box finds it", with([](CardFilter& f) {
             // "竜" is both in card 7's name and in its type line, yet card 7 is listed once.
             f.SearchText = QStringLiteral("竜");
             f.InCostAndType = true;
         }), {7}},
        {"width matters", with([](CardFilter& f) { f.SearchText = QStringLiteral("4"); f.InCostAndType = true; }), {}},
        {"empty text: only cards with rules", with([](CardFilter& f) {
             // With empty search text a box matches only cards whose text in that box is not
             // empty, so only cards 7 and 21, the ones with rules text, are listed.
             f.InName = false;
             f.InRules = true;
         }), {7, 21}},
        {"no search box", with([](CardFilter& f) { f.InName = false; }), {}},
    };
    // Lists are compared in order; the "width matters" case shows that a half-width "4" does not
    // match card 3's full-width cost "４".
    for (const Case& c : cases)
        EXPECT_EQ(FilteredCardNumbers(cards.table, c.filter), c.cards) << c.name;
}

TEST(CardFilter, AQuickButtonLeavesOneEditionAndAllLeavesEvery)
{
    TableFixture fixture;
    DeckEditor editor;
    // All boxes are cleared first, so the check shows that choosing box 2 leaves exactly that one
    // flag on.
    editor.Filter.Editions.fill(false);
    CheckOnlyEdition(fixture.table, editor, 2);
    EXPECT_EQ(editor.Filter.Editions, (std::array<bool, 8>{false, false, true, false, false, false, false, false}));
    // An index of -1 turns every box back on.
    CheckOnlyEdition(fixture.table, editor, -1);
    EXPECT_EQ(editor.Filter.Editions, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    // The calls leave RebuildOn set.
    EXPECT_TRUE(editor.RebuildOn);
}

TEST(DeckRows, AddRemoveAndMoveFollowTheListRules)
{
    struct Case {
        const char* name;
        DeckRows before;
        std::function<void(DeckRows&)> act;
        DeckRows after;
    };
    // Wraps AddCopy for one card number so it fits the cases' action type beside RemoveCopy and
    // the move functions.
    const auto add = [](int card) { return [card](DeckRows& l) { AddCopy(l, card); }; };
    // AddCopy adds to the last line of the card if there is one, else inserts a line below the
    // selection or at the end, and selects the line it touched; a count at the int maximum stays
    // there. RemoveCopy and the moves act only on the selected line: removing its last copy
    // deletes the line and clears the selection, and a move swaps with the neighbour and keeps the
    // selection on the moved line, doing nothing at either end.
    const Case cases[] = {
        {"a first copy goes to the end", Rows({{7, 1}}), add(3), Rows({{7, 1}, {3, 1}}, 1)},
        {"a second copy counts on the card's line", Rows({{3, 1}, {7, 1}}), add(3), Rows({{3, 2}, {7, 1}}, 0)},
        {"of several lines of the card the last counts", Rows({{3, 1}, {7, 1}, {3, 4}}, 1), add(3),
         Rows({{3, 1}, {7, 1}, {3, 5}}, 2)},
        {"a new card goes below the selection", Rows({{3, 1}, {7, 1}}, 0), add(20), Rows({{3, 1}, {20, 1}, {7, 1}}, 1)},
        {"no limit of copies", Rows({{3, 2147483647}}), add(3), Rows({{3, 2147483647}}, 0)},
        {"one copy less keeps the line selected", Rows({{3, 3}}, 0), RemoveCopy, Rows({{3, 2}}, 0)},
        {"the last copy takes the line", Rows({{3, 1}, {7, 2}}, 0), RemoveCopy, Rows({{7, 2}}, -1)},
        {"nothing selected, nothing removed", Rows({{3, 1}}), RemoveCopy, Rows({{3, 1}})},
        {"up", Rows({{3, 1}, {7, 2}}, 1), MoveSelectedUp, Rows({{7, 2}, {3, 1}}, 0)},
        {"not above the first", Rows({{3, 1}, {7, 2}}, 0), MoveSelectedUp, Rows({{3, 1}, {7, 2}}, 0)},
        {"down", Rows({{3, 1}, {7, 2}}, 0), MoveSelectedDown, Rows({{7, 2}, {3, 1}}, 1)},
        {"not below the last", Rows({{3, 1}, {7, 2}}, 1), MoveSelectedDown, Rows({{3, 1}, {7, 2}}, 1)},
        {"nothing selected moves nothing", Rows({{3, 1}, {7, 2}}), MoveSelectedDown, Rows({{3, 1}, {7, 2}})},
    };
    for (const Case& c : cases) {
        // Each case works on a copy, since the cases array is const.
        DeckRows list = c.before;
        c.act(list);
        EXPECT_EQ(list.Rows, c.after.Rows) << c.name;
        EXPECT_EQ(list.Selected, c.after.Selected) << c.name;
    }
}

TEST(DeckRows, LinesHaveTheNumberANameFilledToSixteenAndTheCount)
{
    const SomeCards cards;
    // The card line is the number filled with zeros to four digits, a space and both name halves
    // joined.
    EXPECT_EQ(EditorCardLine(cards.table, 3), QStringLiteral("0003 双子騎士"));
    // Number, space and name are filled with full-width spaces to sixteen characters before the
    // count: "0003 " is five and "双子騎士" four, so seven blanks follow.
    EXPECT_EQ(EditorRowLine(cards.table, {3, 2}), QStringLiteral("0003 双子騎士　　　　　　　2"));
    EXPECT_EQ(EditorRowLine(cards.table, {20, 12}), QStringLiteral("0020 小剣　　　　　　　　　12"));
    // A number without a card keeps its place in the line.
    EXPECT_EQ(EditorRowLine(cards.table, {77, 1}), QStringLiteral("0077 　　　　　　　　　　　1"));
    // Sixteen characters plus a one-digit count make 17.
    EXPECT_EQ(EditorRowLine(cards.table, {3, 2}).size(), 17);
    EXPECT_EQ(DeckTotalText(40), QStringLiteral("デッキカード総数40枚"));
    EXPECT_EQ(SideTotalText(0), QStringLiteral("サイドボードカード総数0枚"));
    // The total is a 64-bit sum: two counts at the int maximum give 4294967294, beyond what an int
    // holds.
    EXPECT_EQ(TotalCopies({{3, 2147483647}, {7, 2147483647}}), 4294967294LL);
}

TEST(EditorComment, HoldsLinesEndedByCrLfAndNoMoreThanAFileKeeps)
{
    // full is 128 characters, the most a comment keeps; every line end typed as \n, \r or \r\n is
    // stored as \r\n and counts two characters toward that limit.
    const QString full(128, u'x');
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {QStringLiteral("a\nb\rc\r\nd"), QStringLiteral("a\r\nb\r\nc\r\nd")},
        {full + u'y', full},
        {QString(127, u'x') + QStringLiteral("\ny"), QString(127, u'x')}, // a line end is never split
        {QString(126, u'x') + QStringLiteral("\ny"), QString(126, u'x') + QStringLiteral("\r\n")},
    };
    // Worked: 127 x's and a line end would need 129, so the line end and all after it go; 126 x's
    // and \r\n make exactly 128, so the line end stays and only the "y" is cut.
    for (const auto& c : cases)
        EXPECT_EQ(CommentAsTyped(c.typed), c.kept) << c.typed.toStdString();
}

namespace {

// The database holds a parsed version line, the SomeCards cards and card 41 with serial 900.
struct EditorFiles : ::testing::Test, TableFixture {
    DeckEditor editor;
    EditorFiles()
    {
        // Parsing only a version line gives the database version 7, which every saved or exported
        // file below starts with in place of the version it was read with.
        ParseCardDatabase(QStringLiteral("版7\r\n"), table.Cards);
        const SomeCards cards;
        // The parsed cards are replaced by the SomeCards table, and card 41 is added only
        // afterwards.
        table.Cards.Cards = cards.table;
        // An old file that names serial 900 opens as card 41.
        table.Cards.Cards[41].SerialNo = 900;
        table.Cards.Cards[41].NameHalf1 = QStringLiteral("古札");
    }
};

} // namespace

TEST_F(EditorFiles, OpenAndSaveKeepEveryRecordByteForByte)
{
    // Two records of one card stay two lines; the side board starts at the first record
    // without copies; numbers four digits cannot show are left out.
    const QByteArray file = Cp932(QStringLiteral("版3\r\nVER2\r\n0224127C\r\n7,2\r\n3,1\r\n7,1\r\n0,0\r\n20,3\r\n"
                                                 "-5,1\r\n10000,1\r\n0,0\r\n"));
    Folder.WriteBytes(QStringLiteral("in.dec"), file);
    ui.FileToOpen = Folder.FilePath(QStringLiteral("in.dec"));
    // A selection is set before opening so the test can see that opening clears it.
    editor.Deck.Selected = 0;
    OpenEditorDeck(table, editor);
    EXPECT_EQ(editor.Deck.Rows, (QList<DeckRow>{{7, 2}, {3, 1}, {7, 1}}));
    EXPECT_EQ(editor.Deck.Selected, -1);
    EXPECT_EQ(editor.Side.Rows, (QList<DeckRow>{{20, 3}}));
    EXPECT_EQ(editor.Comment, QStringLiteral("A|"));

    ui.FileToSave = Folder.FilePath(QStringLiteral("out.dec"));
    // Saving writes the database's version 7 instead of the file's 3, the same VER2 and third
    // lines, and both lists each ended by "0,0", without the rows dropped on opening.
    SaveEditorDeck(table, editor);
    EXPECT_EQ(Folder.Read(QStringLiteral("out.dec")),
              Cp932(QStringLiteral("版7\r\nVER2\r\n0224127C\r\n7,2\r\n3,1\r\n7,1\r\n0,0\r\n20,3\r\n0,0\r\n")));
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("保存しました")});
}

TEST_F(EditorFiles, AnOldFileIsConvertedBySavingIt)
{
    // A file without the VER2 line is read with serial numbers, so the row "900,3" becomes card 41
    // with three copies.
    Folder.Write(QStringLiteral("old.dec"), QStringLiteral("版1\r\n01242\r\n900,3\r\n7,1\r\n0,0\r\n"));
    ui.FileToOpen = Folder.FilePath(QStringLiteral("old.dec"));
    OpenEditorDeck(table, editor);
    EXPECT_EQ(editor.Deck.Rows, (QList<DeckRow>{{41, 3}, {7, 1}}));
    EXPECT_EQ(editor.Comment, QStringLiteral("B"));
    // Saving over the file just opened asks the overwrite question and rewrites it in the current
    // form: version 7, a VER2 line, card numbers and an empty side board ended by its own "0,0".
    ui.FileToSave = ui.FileToOpen;
    SaveEditorDeck(table, editor);
    EXPECT_EQ(ui.Questions, QStringList{QStringLiteral("上書きしますか？")});
    EXPECT_EQ(Folder.Read(QStringLiteral("old.dec")), Cp932(QStringLiteral("版7\r\nVER2\r\n01242\r\n41,3\r\n7,1\r\n0,0\r\n0,0\r\n")));
}

TEST_F(EditorFiles, AMissingFileEmptiesTheListsAndKeepsTheComment)
{
    // The deck and comment set beforehand show what opening a missing file clears and what it
    // keeps.
    editor.Deck.Rows = {{3, 1}};
    editor.Comment = QStringLiteral("前の");
    ui.FileToOpen = Folder.FilePath(QStringLiteral("none.dec"));
    OpenEditorDeck(table, editor);
    EXPECT_TRUE(editor.Deck.Rows.isEmpty());
    EXPECT_EQ(editor.Comment, QStringLiteral("前の"));
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("ファイルが見つかりません")});
}

TEST_F(EditorFiles, NoOverwriteWithoutOkAndTheTextExportLines)
{
    // Number 77 has no card in the table, so its export line keeps blanks where the name would be.
    editor.Deck.Rows = {{3, 2}, {77, 1}};
    editor.Side.Rows = {{20, 3}};
    editor.Comment = QStringLiteral("一行目\r\n二行目");
    Folder.WriteBytes(QStringLiteral("deck.txt"), "old");
    ui.FileToSave = Folder.FilePath(QStringLiteral("deck.txt"));
    // With OK declined the existing file keeps its bytes and no message is shown.
    ui.OkCancelAnswer = false;
    ExportEditorText(table, editor);
    EXPECT_EQ(Folder.Read(QStringLiteral("deck.txt")), "old");
    EXPECT_TRUE(ui.Messages.isEmpty());

    ui.OkCancelAnswer = true;
    ExportEditorText(table, editor);
    // The export writes the version line, the comment's lines, each deck row as a space, the name
    // filled to eleven characters and the count without the card number, then two empty lines, a
    // side board heading and the side rows, and ends with an empty line.
    EXPECT_EQ(Folder.Read(QStringLiteral("deck.txt")),
              Cp932(QStringLiteral("版7\r\n一行目\r\n二行目\r\n 双子騎士　　　　　　　2\r\n 　　　　　　　　　　　1\r\n\r\n\r\n"
                                   "サイドボード\r\n 小剣　　　　　　　　　3\r\n\r\n")));
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("書き込みました")});

    // A folder that does not exist makes the write fail and gives the failure message.
    ui.FileToSave = Folder.FilePath(QStringLiteral("no/such/folder/deck.txt"));
    ExportEditorText(table, editor);
    EXPECT_EQ(ui.Messages.last(), QStringLiteral("書き込みに失敗しました"));
}
