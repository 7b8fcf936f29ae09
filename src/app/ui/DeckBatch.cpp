#include "DeckBatch.h"

#include "app/CardDatabase.h"
#include "base/CodePage932.h"
#include "base/TextFiles.h"
#include "decks/DeckEditor.h"
#include "decks/DeckSheet.h"
#include "decks/SealedEditor.h"
#include "decks/ui/DeckSheetPrinting.h"

#include <QFile>
#include <QPrinter>
#include <cstdio>

namespace {

const QString kTextSwitch = QStringLiteral("--deck-text");
const QString kSheetSwitch = QStringLiteral("--deck-sheet");
const QString kWithSide = QStringLiteral("--with-side");

void Tell(QString text)
{
    text.replace(u'\r', u'\n');
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

int Fail(const QString& text)
{
    Tell(text);
    return 1;
}

// A deck as the editor that made its file holds it, read strictly: the tools print nothing of a
// file that is no deck.
struct ToolDeck {
    // Why the file is no deck; empty when it is one.
    QString Problem;
    QList<DeckRow> Deck;
    QList<DeckRow> Side;
    // A sealed deck has no side board.
    bool Sealed = false;
    // What that editor's text export writes.
    QByteArray Export;
};

bool IsSealedFileName(const QString& path) { return path.endsWith(QStringLiteral(".sdc"), Qt::CaseInsensitive); }

// An item of a file as the message shows it: what cannot be shown as "?", and not too long.
QString Shown(QString item)
{
    constexpr qsizetype longest = 20;
    for (QChar& c : item)
        if (!c.isPrint())
            c = u'?';
    return item.size() > longest ? item.left(longest) + u'…' : item;
}

QString RecordProblem(const std::optional<RecordFault>& fault, bool anyRecord)
{
    if (fault) {
        switch (fault->What) {
        case RecordFault::Kind::CardNo:
            return QStringLiteral("%1行目のカード番号「%2」が読めません").arg(fault->Line).arg(Shown(fault->Item));
        case RecordFault::Kind::Count:
            return QStringLiteral("%1行目の枚数「%2」が読めません").arg(fault->Line).arg(Shown(fault->Item));
        case RecordFault::Kind::NoCount:
            return QStringLiteral("%1行目に枚数がありません").arg(fault->Line);
        }
    }
    return anyRecord ? QString() : QStringLiteral("デッキファイルではありません（カード番号と枚数の行がありません）");
}

ToolDeck ReadDeck(const QByteArray& bytes, const CardData& cards)
{
    const DeckFileText file = ReadDeckFile(DecodeCp932(bytes));
    const EditorDeckContent content = ReadEditorDeck(file, cards.Cards);
    DeckEditor editor;
    editor.Comment = CommentAsTyped(content.Comment);
    editor.Deck.Rows = content.Main;
    editor.Side.Rows = content.Side;
    return {RecordProblem(file.Fault, !file.Records.isEmpty()), content.Main, content.Side, false,
            EditorDeckText(editor, cards.Cards, cards.CardTextVersion)};
}

// As the sealed-deck editor opens it, which makes the file's card text version the one exported.
ToolDeck ReadSealed(const QByteArray& bytes, CardData& cards)
{
    const SealedDeckText sealed = ReadSealedDeckFile(bytes, {MaxSealedEditorLines, MaxSealedEditorLines});
    SealedEditor editor;
    TakeSealedDeck(editor, cards, sealed);
    return {RecordProblem(sealed.Fault, !sealed.Deck.isEmpty()), editor.Deck.Rows, {}, true,
            SealedExportText(editor, cards.Cards, cards.CardTextVersion)};
}

int WriteText(const ToolDeck& deck, const QString& out)
{
    if (!WriteFileWhole(out, deck.Export))
        return Fail(ExportMessages.Failed);
    return 0;
}

int PrintSheet(const ToolDeck& deck, const CardData& cards, const QString& folder, const QString& out, bool withSide)
{
    if (withSide && deck.Sealed)
        return Fail(QStringLiteral("シールド戦用デッキファイルにはサイドボードがありません"));
    const qint64 copies = TotalCopies(deck.Deck);
    if (copies > MostSheetDeckCards)
        return Fail(DeckOverSixtyMessage);
    if (withSide && TotalCopies(deck.Side) > MostSheetSideCards)
        return Fail(SideOverTenMessage);
    if (LoadSheetForm(folder).isNull())
        return Fail(QStringLiteral("デッキシートの用紙（SHEET.jpg）が読み込めません"));
    // The window asks whether to print a short deck; the command line prints it and says so.
    if (copies < MostSheetDeckCards)
        Tell(QStringLiteral("デッキ枚数が６０枚未満です（%1枚）").arg(copies));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!PrintSheetOn(printer, folder, deck.Deck, withSide ? &deck.Side : nullptr, cards.Cards))
        return Fail(ExportMessages.Failed);
    return 0;
}

} // namespace

bool IsDeckBatch(const QStringList& arguments)
{
    return !arguments.isEmpty() && (arguments[0] == kTextSwitch || arguments[0] == kSheetSwitch);
}

int RunDeckBatch(const QStringList& arguments, const QString& programFolder)
{
    const bool text = arguments.size() == 3 && arguments[0] == kTextSwitch;
    const bool sheet = arguments[0] == kSheetSwitch
        && (arguments.size() == 3 || (arguments.size() == 4 && arguments[3] == kWithSide));
    if (!text && !sheet) {
        Tell(QStringLiteral("usage: ovw32 --deck-text DECK OUT.txt | ovw32 --deck-sheet DECK OUT.pdf [--with-side]"));
        return 2;
    }
    CardData cards;
    LoadCardDatabase(cards, programFolder);
    const QString& path = arguments[1];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("ファイルが見つかりません"));
    const QByteArray bytes = file.readAll();
    const ToolDeck deck = IsSealedFileName(path) ? ReadSealed(bytes, cards) : ReadDeck(bytes, cards);
    if (!deck.Problem.isEmpty())
        return Fail(deck.Problem + QStringLiteral(": ") + path);
    return text ? WriteText(deck, arguments[2]) : PrintSheet(deck, cards, programFolder, arguments[2], arguments.size() == 4);
}
