// Deck and sealed-deck files through "ニューゲーム(&N)" and the load into the temporary pile, as
// the player opens them, then side-boarding from what was loaded; deck files also through the
// deck editor's open, save, text export and deck sheet, and sealed-deck files through the
// sealed-deck editor's open, moves and save. The first byte picks the file's kind.
#include "FuzzSetup.h"

#include "base/CodePage932.h"
#include "decks/DeckEditor.h"
#include "decks/DeckSheet.h"
#include "decks/SealedEditor.h"
#include "decks/SideBoarding.h"
#include "field/FieldRenderer.h"
#include "zones/NewGame.h"
#include "zones/SealedDeckFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir folder;
    const QString path = folder.filePath((data[0] & 1) ? QStringLiteral("pool.sdc") : QStringLiteral("deck.dec"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(Bytes(data + 1, size - 1));
    file.close();

    FuzzTable fuzz;
    fuzz.ui.FileToOpen = path;
    NewGame(fuzz.table);
    LoadFileIntoTemp(fuzz.table);
    RepaintField(fuzz.table);
    SideBoarding lists = LoadSideBoarding(fuzz.table.Zones);
    lists.Side.Selected = 0;
    MoveIntoDeck(lists);
    ConfirmSideBoarding(fuzz.table, lists);
    auto sealed = std::make_unique<SealedEditor>();
    TakeSealedDeck(*sealed, fuzz.table.Cards, ReadSealedDeckFile(Bytes(data, size)));
    sealed->Pool.Selected = 0;
    MoveToDeck(*sealed);
    MoveToPool(*sealed);
    SealedEditorFile(*sealed, fuzz.table.Cards.CardTextVersion);
    SealedPrintLines(*sealed, fuzz.table.Cards.Cards);

    const CardData& cards = fuzz.table.Cards;
    const EditorDeckContent content = ReadEditorDeck(DecodeCp932(Bytes(data + 1, size - 1)), cards.Cards);
    DeckEditor editor;
    editor.Comment = content.Comment;
    editor.Deck.Rows = content.Main;
    editor.Side.Rows = content.Side;
    AddCopy(editor.Deck, content.Main.isEmpty() ? 0 : content.Main.last().CardNo);
    WriteEditorDeck(editor, cards.CardTextVersion);
    EditorDeckText(editor, cards.Cards, cards.CardTextVersion);
    DeckSheetTexts(editor.Deck.Rows, &editor.Side.Rows, cards.Cards, {3.3, 0.45});
    return 0;
}
