#pragma once
#include "CardFilter.h"
#include "DeckRows.h"

#include <QByteArray>
#include <QString>

struct Table;

inline const QString EditorDeckFilter = QStringLiteral("デッキファイル (*.DEC)|*.dec");
inline const QString EditorTextFilter = QStringLiteral("テキストファイル (*.TXT)|*.TXT");

// What the deck editor holds while its window is open: the filter and the card list it gives,
// the deck list, the side list and the comment (lines ended by CR LF, as typed).
struct DeckEditor {
    CardFilter Filter;
    // While off, changes of the filter do not rebuild the card list.
    bool RebuildOn = true;
    QList<int> CardList;
    int CardSelected = -1;
    DeckRows Deck;
    DeckRows Side;
    QString Comment;
};

// A comment as the editor's comment box holds it: every line end a CR LF, and no more than a
// deck file can keep (128 characters, a line end counting two; a line end is never split).
QString CommentAsTyped(const QString& text);

// Refills the card list from the filter, unless rebuilding is off.
void RebuildCardList(const Table& table, DeckEditor& editor);
// The quick edition buttons: only the one box checked (or, with -1, "ALL": every box), and one
// rebuild.
void CheckOnlyEdition(const Table& table, DeckEditor& editor, int box);

// The editor's lists as read from a deck file of either layout: numbers of the old layout are
// mapped from serial numbers; records are never merged; the first record without copies starts
// the side board. Numbers that four digits cannot show are skipped.
struct EditorDeckContent {
    QString Comment;
    QList<DeckRow> Main;
    QList<DeckRow> Side;
};
EditorDeckContent ReadEditorDeck(const QString& text, const CardTable& cards);
EditorDeckContent ReadEditorDeck(const DeckFileText& file, const CardTable& cards);
// The deck file in the current layout.
QByteArray WriteEditorDeck(const DeckEditor& editor, const QString& cardTextVersion);
// The text export: the version, the comment, the deck lines and the side lines without their
// numbers.
QByteArray EditorDeckText(const DeckEditor& editor, const CardTable& cards, const QString& cardTextVersion);

// What the editors say when a file is written and when it could not be.
struct WriteMessages {
    QString Done;
    QString Failed;
};
inline const WriteMessages SaveMessages{QStringLiteral("保存しました"), QStringLiteral("保存できませんでした")};
inline const WriteMessages ExportMessages{QStringLiteral("書き込みました"), QStringLiteral("書き込みに失敗しました")};
// The editors' save dialog with the filter, "上書きしますか？" for a file that is there, then the
// bytes written whole and the message that says how it went.
void WriteChosenFile(Table& table, const QString& filter, const QByteArray& bytes, const WriteMessages& messages);

// The toolbar's open, save and text export, with their dialogs and messages.
void OpenEditorDeck(Table& table, DeckEditor& editor);
void SaveEditorDeck(Table& table, const DeckEditor& editor);
void ExportEditorText(Table& table, const DeckEditor& editor);
