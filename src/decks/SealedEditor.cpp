/*
 * Holds the sealed editor's work: a purchase adds a product's fixed cards and random slot draws to
 * the pool and adds its price to the money; copies move between pool and deck, and the lists can
 * be saved scrambled, reopened, exported as text or listed for printing. The creation line, the
 * creation moment and the scramble start are set once, either at the first purchase or from an
 * opened file. Money is kept as the text shown and is parsed again for each addition.
 */
#include "SealedEditor.h"

#include "DeckEditor.h"
#include "app/RandomSource.h"
#include "app/Table.h"
#include "app/TableUi.h"
#include "base/CodePage932.h"
#include "base/Numbers.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRule = QStringLiteral("----------------------");
// One draw without replacement per card the slot gives.
void DrawSlot(SealedEditor& editor, const CardTable& cards, RandomSource& random, const ProductSlot& slot)
{
    // A working copy of the candidates: takeAt removes each drawn entry from it, so the table is
    // untouched and a value listed twice can still come up a second time.
    QList<std::int16_t> work(slot.Candidates.begin(), slot.Candidates.begin() + slot.CandidateCount);
    // Stops early when the copy runs out before DrawCount draws.
    for (int draw = 0; draw < slot.DrawCount && !work.isEmpty(); ++draw) {
        // The random value scaled to the list size picks the index; the min keeps it inside the
        // list even when the product reaches the size. With 5 candidates and 0.73, k is 3.
        const int k = std::min(int(random.Next() * double(work.size())), int(work.size()) - 1);
        // false marks a serial number, which AddToPool maps to a card; a copy it refuses is
        // skipped and the draw still counts.
        AddToPool(editor, cards, work.takeAt(k), false);
    }
}

} // namespace

SealedEditor::SealedEditor() { FillProductTable(Products); }

void PurchaseProduct(SealedEditor& editor, const CardTable& cards, RandomSource& random, const QDateTime& now)
{
    // With no product selected, or an index outside the table, nothing is bought and nothing
    // changes.
    if (editor.Product < 0 || editor.Product >= ProductCount)
        return;
    // Only the first purchase, or an editor with no opened file, fixes the scramble start and
    // creation moment; later purchases keep them, so a saved file uses the start drawn here.
    if (editor.CreationLine.isEmpty()) {
        editor.ScrambleStart = DrawScrambleStart(random);
        editor.CreatedAt = DateNumberOf(now);
        editor.CreationLine = GeneralDateText(editor.CreatedAt) + QStringLiteral("作成開始");
    }
    const ProductRecord& product = editor.Products[std::size_t(editor.Product)];
    for (int i = 0; i < product.FixedCount; ++i)
        AddToPool(editor, cards, product.FixedCards[std::size_t(i)], false);
    for (int s = 0; s < product.SlotCount; ++s)
        DrawSlot(editor, cards, random, product.Slots[std::size_t(s)]);
    // The shown money is read back as a number, the price added and the sum written back as text:
    // money reading 1900 plus a 400 price is written back from 2300.
    editor.Money = SignedNumberText(LeadingNumericValue(editor.Money) + product.Price);
}

bool AddToPool(SealedEditor& editor, const CardTable& cards, int number, bool isCardNo)
{
    const int cardNo = isCardNo ? number : CardNoOfSerial(cards, number);
    // PutCopy is reached only when the card number fits four digits; a negative result from it
    // means the pool line took no copy.
    return FitsFourDigits(cardNo) && PutCopy(editor.Pool, cardNo, NewLine::InNumberOrder) >= 0;
}

void MoveToDeck(SealedEditor& editor) { MoveCopyIntoDeck(editor.Pool, editor.Deck); }

// A copy that returns to the pool goes to its number's place, which keeps the pool in card-number
// order.
void MoveToPool(SealedEditor& editor) { MoveCopyOutOfDeck(editor.Deck, editor.Pool, NewLine::InNumberOrder); }

QByteArray SealedEditorFile(const SealedEditor& editor, const QString& cardTextVersion)
{
    // The money is stored as its leading numeric value, not as the shown text.
    const SealedDeckContent content{cardTextVersion, editor.CreatedAt, LeadingNumericValue(editor.Money),
                                    editor.Deck.Rows, editor.Pool.Rows};
    // Scrambled from ScrambleStart, so the file depends on the value drawn at the first purchase
    // or taken from an opened file.
    return ScrambleSealedText(SealedDeckPlainText(content), editor.ScrambleStart);
}

void TakeSealedDeck(SealedEditor& editor, CardData& cards, const SealedDeckText& sealed)
{
    // Both lists are emptied first, so nothing of the earlier session survives the opened file.
    editor.Pool = {};
    editor.Deck = {};
    // This sets the program-wide card text version, not a field of the editor.
    cards.CardTextVersion = sealed.CardTextVersion;
    editor.CreatedAt = sealed.CreatedAt;
    editor.CreationLine = GeneralDateText(sealed.CreatedAt) + QStringLiteral("作成開始");
    editor.Money = sealed.MoneyLine;
    // Records with no copies, or with card numbers that four digits cannot show, are dropped from
    // both lists.
    const auto shown = [](const DeckRecord& record) { return record.Count > 0 && FitsFourDigits(record.CardNo); };
    std::copy_if(sealed.Deck.begin(), sealed.Deck.end(), std::back_inserter(editor.Deck.Rows), shown);
    std::copy_if(sealed.Pool.begin(), sealed.Pool.end(), std::back_inserter(editor.Pool.Rows), shown);
    // The pool is sorted back into card-number order; the sort is stable, so lines with the same
    // number keep their file order. The deck keeps the file's order.
    std::stable_sort(editor.Pool.Rows.begin(), editor.Pool.Rows.end(),
                     [](const DeckRow& a, const DeckRow& b) { return a.CardNo < b.CardNo; });
}

QByteArray SealedExportText(const SealedEditor& editor, const CardTable& cards, const QString& cardTextVersion)
{
    // The version, a blank line, one line per deck row, then one more CR LF, all encoded as code
    // page 932.
    QString text = cardTextVersion + kCrLf + kCrLf;
    for (const DeckRow& row : editor.Deck.Rows)
        text += RowLineWithoutNumber(cards, row) + kCrLf;
    return EncodeCp932(text + kCrLf);
}

QStringList SealedPrintLines(const SealedEditor& editor, const CardTable& cards)
{
    // Each deck line follows a rule and starts with a blank; a last rule and a line holding one
    // blank close the list.
    QStringList lines{editor.CreationLine, QStringLiteral("所要金額：") + editor.Money};
    for (const DeckRow& row : editor.Deck.Rows)
        lines << kRule << u' ' + RowLineWithoutNumber(cards, row);
    lines << kRule << QStringLiteral(" ");
    return lines;
}

void OpenSealedDeck(Table& table, SealedEditor& editor)
{
    const QString path = table.Ui->ChooseFileToOpen(SealedDeckFilter);
    // An empty path means the dialog was cancelled, and the editor is left as it is.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.Ui->ShowMessage(QStringLiteral("ファイルが見つかりません"));
        return;
    }
    // Deck and pool records are each capped at MaxSealedEditorLines.
    TakeSealedDeck(editor, table.Cards, ReadSealedDeckFile(file.readAll(), {MaxSealedEditorLines, MaxSealedEditorLines}));
}

void SaveSealedDeck(Table& table, const SealedEditor& editor)
{
    // The file is written with the program's current card text version.
    WriteChosenFile(table, SealedDeckFilter, SealedEditorFile(editor, table.Cards.CardTextVersion), SaveMessages);
}

void ExportSealedText(Table& table, const SealedEditor& editor)
{
    WriteChosenFile(table, EditorTextFilter, SealedExportText(editor, table.Cards.Cards, table.Cards.CardTextVersion),
                    ExportMessages);
}
