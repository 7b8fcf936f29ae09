/*
 * Connects the deck editor's state with deck files and the table's dialogs. Opening reads a file,
 * sorts its records into the main and side lists, and trims its comment to what the comment box
 * holds. Saving and text export build bytes and hand them to WriteChosenFile, which asks for a
 * path and for leave to overwrite before it writes the file whole. The filter helpers refill the
 * card list through FilteredCardNumbers, with RebuildOn letting several changes to the filter
 * share one rebuild.
 */
#include "DeckEditor.h"

#include "app/Table.h"
#include "app/TableUi.h"
#include "base/CodePage932.h"
#include "base/TextFiles.h"
#include "zones/DeckFiles.h"

#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void WriteChosenFile(Table& table, const QString& filter, const QByteArray& bytes, const WriteMessages& messages)
{
    // An empty path means the dialog was cancelled: nothing is written and no message shown.
    const QString path = table.Ui->ChooseFileToSave(filter, QString());
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) && !table.Ui->AskOkCancel(QStringLiteral("上書きしますか？")))
        return;
    table.Ui->ShowMessage(WriteFileWhole(path, bytes) ? messages.Done : messages.Failed);
}

QString CommentAsTyped(const QString& text)
{
    QString lines = text;
    // CR LF is folded first, then lone CRs, so all three line-end forms become one LF each:
    // "a\r\nb\rc" gives "a\nb\nc". Each LF then becomes CR LF again below.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QString typed;
    for (const QChar c : lines) {
        const QString piece = c == u'\n' ? kCrLf : QString(c);
        // Stops at the first piece that would go over the limit. With one character left, a line
        // end (two characters) ends the text there, dropping everything after it, so no lone CR is
        // kept.
        if (typed.size() + piece.size() > MaxCommentLength)
            break;
        typed += piece;
    }
    return typed;
}

void RebuildCardList(const Table& table, DeckEditor& editor)
{
    if (!editor.RebuildOn)
        return;
    editor.CardList = FilteredCardNumbers(table.Cards.Cards, editor.Filter);
    // Cleared because indices into the old list no longer name the same cards.
    editor.CardSelected = -1;
}

void CheckOnlyEdition(const Table& table, DeckEditor& editor, int box)
{
    // While off, a RebuildCardList call made as the boxes change returns at once; only the call
    // after the loop walks the cards.
    editor.RebuildOn = false;
    for (int i = 0; i < int(editor.Filter.Editions.size()); ++i)
        editor.Filter.Editions[std::size_t(i)] = box < 0 || i == box;
    editor.RebuildOn = true;
    RebuildCardList(table, editor);
}

EditorDeckContent ReadEditorDeck(const QString& text, const CardTable& cards)
{
    return ReadEditorDeck(ReadDeckFile(text), cards);
}

EditorDeckContent ReadEditorDeck(const DeckFileText& file, const CardTable& cards)
{
    EditorDeckContent content;
    content.Comment = DecodeDeckComment(file.EncodedComment);
    bool side = false;
    for (const DeckRecord& record : RecordsByCardNumber(file, cards)) {
        // From the first record without copies on, every record goes to the side, copies or not;
        // that marker record itself is dropped. Counts 3, 2, 0, 1 give two main rows and one side
        // row.
        side = side || record.Count <= 0;
        if (record.Count <= 0 || !FitsFourDigits(record.CardNo))
            continue;
        (side ? content.Side : content.Main).append({record.CardNo, record.Count});
    }
    return content;
}

QByteArray WriteEditorDeck(const DeckEditor& editor, const QString& cardTextVersion)
{
    return WriteDeckFile({cardTextVersion, editor.Comment, editor.Deck.Rows, editor.Side.Rows});
}

QByteArray EditorDeckText(const DeckEditor& editor, const CardTable& cards, const QString& cardTextVersion)
{
    QString text = cardTextVersion + kCrLf + editor.Comment + kCrLf;
    for (const DeckRow& row : editor.Deck.Rows)
        text += RowLineWithoutNumber(cards, row) + kCrLf;
    // Two empty lines and the heading set the side lines apart from the deck lines.
    text += kCrLf + kCrLf + QStringLiteral("サイドボード") + kCrLf;
    for (const DeckRow& row : editor.Side.Rows)
        text += RowLineWithoutNumber(cards, row) + kCrLf;
    // The text ends with an empty line and is encoded to code page 932.
    return EncodeCp932(text + kCrLf);
}

void OpenEditorDeck(Table& table, DeckEditor& editor)
{
    const QString path = table.Ui->ChooseFileToOpen(EditorDeckFilter);
    if (path.isEmpty())
        return;
    // The lists are emptied before reading, so a file that cannot be read leaves an empty deck;
    // the comment is kept as it was.
    editor.Deck = {};
    editor.Side = {};
    const std::optional<QString> text = ReadTextFile(path);
    if (!text) {
        table.Ui->ShowMessage(QStringLiteral("ファイルが見つかりません"));
        return;
    }
    EditorDeckContent content = ReadEditorDeck(*text, table.Cards.Cards);
    editor.Comment = CommentAsTyped(content.Comment);
    editor.Deck.Rows = content.Main;
    editor.Side.Rows = content.Side;
}

void SaveEditorDeck(Table& table, const DeckEditor& editor)
{
    WriteChosenFile(table, EditorDeckFilter, WriteEditorDeck(editor, table.Cards.CardTextVersion), SaveMessages);
}

void ExportEditorText(Table& table, const DeckEditor& editor)
{
    WriteChosenFile(table, EditorTextFilter, EditorDeckText(editor, table.Cards.Cards, table.Cards.CardTextVersion),
                    ExportMessages);
}
