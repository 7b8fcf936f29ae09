#include "DeckBatch.h"

#include "app/CardDatabase.h"
#include "base/TextFiles.h"
#include "decks/DeckEditor.h"
#include "decks/DeckSheet.h"
#include "decks/ui/DeckSheetPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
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

int WriteText(const DeckEditor& editor, const CardData& cards, const QString& out)
{
    if (!WriteFileWhole(out, EditorDeckText(editor, cards.Cards, cards.CardTextVersion)))
        return Fail(QStringLiteral("書き込みに失敗しました"));
    return 0;
}

int PrintSheet(const DeckEditor& editor, const CardData& cards, const QString& folder, const QString& out, bool withSide)
{
    const qint64 deck = TotalCopies(editor.Deck.Rows);
    if (deck > MostSheetDeckCards)
        return Fail(DeckOverSixtyMessage);
    if (withSide && TotalCopies(editor.Side.Rows) > MostSheetSideCards)
        return Fail(SideOverTenMessage);
    if (LoadSheetForm(folder).isNull())
        return Fail(QStringLiteral("デッキシートの用紙（SHEET.jpg）が読み込めません"));
    if (deck < MostSheetDeckCards)
        Tell(ShortDeckQuestion);

    // The page goes to a file beside the target that replaces it once whole.
    QTemporaryFile part(QFileInfo(out).absoluteDir().filePath(QStringLiteral("deck-sheet-XXXXXX.pdf")));
    if (!part.open())
        return Fail(QStringLiteral("書き込みに失敗しました"));
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    part.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(part.fileName());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!PrintSheetOn(printer, folder, editor.Deck.Rows, withSide ? &editor.Side.Rows : nullptr, cards.Cards))
        return Fail(QStringLiteral("書き込みに失敗しました"));
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(out).constData()) != 0)
        return Fail(QStringLiteral("書き込みに失敗しました"));
    part.setAutoRemove(false);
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
    const std::optional<QString> file = ReadTextFile(arguments[1]);
    if (!file)
        return Fail(QStringLiteral("ファイルが見つかりません"));
    const EditorDeckContent content = ReadEditorDeck(*file, cards.Cards);
    DeckEditor editor;
    editor.Comment = CommentAsTyped(content.Comment);
    editor.Deck.Rows = content.Main;
    editor.Side.Rows = content.Side;
    return text ? WriteText(editor, cards, arguments[2])
                : PrintSheet(editor, cards, programFolder, arguments[2], arguments.size() == 4);
}
