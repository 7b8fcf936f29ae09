/*
 * Builds the deck editor window and binds its controls to the editor state in editor_: the filter
 * controls sit on the left above the card list, and the toolbar, deck list, side list and comment
 * box on the right. A filter control writes into editor_.Filter, then rebuilds the card list and
 * clears its selection. A deck or side change redraws both lists and their totals. The comment box
 * is read into editor_.Comment only before an open, a save or an export, and is rewritten from it
 * after an open.
 */
#include "DeckEditorWindow.h"

#include "DeckSheetPrinting.h"
#include "EditorControls.h"
#include "EditorList.h"
#include "app/Fonts.h"
#include "app/Table.h"
#include "decks/CardHelp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// The window's design size in pixels.
constexpr QSize kDesignSize(523, 448);
// The drag bars of the card list and of the deck and side lists.
constexpr int kCardBarWidth = 169;
// The deck and side lists share one bar width; the card list has its own.
constexpr int kRowBarWidth = 193;
// The quick edition buttons (Command7..Command10, Command12..Command14, then "ALL") by box.
constexpr int kQuickBoxes[] = {0, 1, 2, 3, 5, 6, 7, -1};
// Paired by index with kQuickBoxes; -1 is the ALL button, and box 4 has no quick button.
const char* const kQuickNames[] = {"Command7", "Command8", "Command9", "Command10", "Command12", "Command13",
                                   "Command14", "Command11"};
// Where each edition box stands among the eight: the versions in order, then the others.
constexpr int kEditionPlaces[] = {0, 1, 2, 3, 5, 4, 6, 7};

// A check box with its caption, object name and starting state.
QCheckBox* Box(const QString& caption, const QString& name, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// The comment box holds lines ended by LF; the editor keeps them ended by CR LF, as typed.
QString LfLines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }


} // namespace

DeckEditorWindow::DeckEditorWindow(Table& table, QWidget* parent)
    : QWidget(parent, DeckWindowFlags)
    , table_(table)
{
    NameDeckWindow(this, "Form8", QStringLiteral("デッキエディタ"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(6, 6, 6, 6);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Both columns get the same stretch.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    setLayout(columns);

    left->addWidget(BuildFilter());
    right->addWidget(BuildToolbar());
    right->addWidget(BuildLists(), 1);
    // cardList_ exists only once BuildLists has run, so it is added to the left column here, after
    // the lists are built.
    left->addWidget(cardList_, 1);

    // The card list is filled from the filter before anything is shown.
    RebuildCardList(table_, editor_);
    ShowCardList();
    ShowRows();
    // Fixes the window at the design size.
    FixDeckWindow(this, kDesignSize);
}

QWidget* DeckEditorWindow::BuildFilter()
{
    auto* filter = new QWidget(this);
    auto* grid = new QGridLayout(filter);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);

    types_ = new QButtonGroup(this);
    const QString typeCaptions[] = {QStringLiteral("全て表示"), QStringLiteral("キャラ＆タッグ"), QStringLiteral("アイテム"),
                                    QStringLiteral("イベント"), QStringLiteral("バトル"), QStringLiteral("フィールド")};
    // Six type options in two rows of three, each four grid columns wide; the button id is the
    // option's index, which TypeOption maps to a type.
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(typeCaptions[i], filter);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setChecked(i == 0);
        types_->addButton(option, i);
        grid->addWidget(option, i / 3, (i % 3) * 4, 1, 4);
    }
    connect(types_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.Filter.Type = TypeOption(id);
        FilterChanged();
    });

    // One box per edition, named from Check1_3 on, because Check1_0 to Check1_2 are the search
    // boxes; every box starts checked.
    for (int box = 0; box < int(EditionBoxes.size()); ++box) {
        QCheckBox* edition = Box(EditionBoxes[std::size_t(box)].Caption, QStringLiteral("Check1_%1").arg(box + 3), true, filter);
        editions_.append(edition);
        // The place sets rows 2 and 3, four boxes a row, three columns each: box 4 has place 5, so
        // it goes in row 3 at column 3.
        const int place = kEditionPlaces[box];
        grid->addWidget(edition, 2 + place / 4, (place % 4) * 3, 1, 3);
        // clicked comes only from the user, not from setChecked, so the quick buttons' updates
        // below do not refilter once for every box.
        connect(edition, &QCheckBox::clicked, this, [this, box](bool on) {
            editor_.Filter.Editions[std::size_t(box)] = on;
            FilterChanged();
        });
    }
    for (int i = 0; i < 8; ++i) {
        const int box = kQuickBoxes[i];
        QPushButton* quick = EditorButton(box < 0 ? QStringLiteral("ALL") : EditionBoxes[std::size_t(box)].Caption, kQuickNames[i], filter);
        // The quick buttons fill rows 4 and 5, four to a row.
        grid->addWidget(quick, 4 + i / 4, (i % 4) * 3, 1, 3);
        connect(quick, &QPushButton::clicked, this, [this, box] {
            // Box -1 comes from the ALL button; afterwards every edition box is set from the
            // filter that CheckOnlyEdition left.
            CheckOnlyEdition(table_, editor_, box);
            for (int b = 0; b < editions_.size(); ++b)
                editions_[b]->setChecked(editor_.Filter.Editions[std::size_t(b)]);
            ShowCardList();
        });
    }

    auto* searchLabel = new QLabel(QStringLiteral("検索"), filter);
    searchLabel->setObjectName(QStringLiteral("Label4"));
    search_ = new QLineEdit(filter);
    search_->setObjectName(QStringLiteral("Text2"));
    grid->addWidget(searchLabel, 6, 0, 1, 2);
    grid->addWidget(search_, 6, 2, 1, 10);
    // Every change of the search text refilters the card list.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        editor_.Filter.SearchText = text;
        FilterChanged();
    });
    inName_ = Box(QStringLiteral("カード名"), QStringLiteral("Check1_0"), true, filter);
    inCostAndType_ = Box(QStringLiteral("コスト/属性"), QStringLiteral("Check1_1"), false, filter);
    inRules_ = Box(QStringLiteral("効果"), QStringLiteral("Check1_2"), false, filter);
    // Member pointers pair each box with its filter field, so one lambda serves all three.
    bool CardFilter::*const fields[] = {&CardFilter::InName, &CardFilter::InCostAndType, &CardFilter::InRules};
    QCheckBox* const boxes[] = {inName_, inCostAndType_, inRules_};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(boxes[i], 7, i * 4, 1, 4);
        connect(boxes[i], &QCheckBox::clicked, this, [this, field = fields[i]](bool on) {
            editor_.Filter.*field = on;
            FilterChanged();
        });
    }
    return filter;
}

QWidget* DeckEditorWindow::BuildToolbar()
{
    return EditorToolbar(
        {{"Image3", QStyle::SP_DialogOpenButton, QStringLiteral("デッキファイルを開く"),
          [this] {
              // A cancelled or failed open keeps the comment as typed.
              TakeComment();
              // Taking the comment first keeps what was typed in editor_; afterwards the box shows
              // the editor's comment with LF line ends.
              OpenEditorDeck(table_, editor_);
              comment_->setPlainText(LfLines(editor_.Comment));
              ShowRows();
          }},
         {"Image2", QStyle::SP_DialogSaveButton, QStringLiteral("デッキファイルに保存"),
          [this] {
              // The comment is taken before the save, so the file carries what the box shows.
              TakeComment();
              SaveEditorDeck(table_, editor_);
          }},
         {"Image4", QStyle::SP_FileDialogDetailedView, QStringLiteral("テキストファイルに書き出す"),
          [this] {
              // The comment is taken before the export for the same reason.
              TakeComment();
              ExportEditorText(table_, editor_);
          }},
         {"Image5", QStyle::SP_FileDialogListView, QStringLiteral("デッキシートを印刷"),
          [this] { PrintDeckSheet(table_, editor_, this); }},
         {"Image1", QStyle::SP_MessageBoxQuestion, QStringLiteral("カードヘルプ"),
          [this] {
              // Nothing happens while no one has set the callback.
              if (OnShowCardHelpWindow)
                  OnShowCardHelpWindow();
          }}},
        table_, this);
}

QWidget* DeckEditorWindow::BuildLists()
{
    // Parented to the window, not to the right-hand widget, because it goes in the left column.
    cardList_ = new EditorList(QStringLiteral("List1"), kCardBarWidth, table_, this);
    cardList_->setFont(GothicFont(9));
    auto* rows = new QWidget(this);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    deckList_ = new EditorList(QStringLiteral("List2"), kRowBarWidth, table_, rows);
    sideList_ = new EditorList(QStringLiteral("List3"), kRowBarWidth, table_, rows);
    for (EditorList* list : {deckList_, sideList_})
        list->setFont(GothicFont(9));
    // Three lines high.
    sideList_->setFixedHeight(sideList_->fontMetrics().height() * 3 + 2 * sideList_->frameWidth() + 4);
    deckTotal_ = new QLabel(rows);
    deckTotal_->setObjectName(QStringLiteral("Label2"));
    sideTotal_ = new QLabel(rows);
    sideTotal_->setObjectName(QStringLiteral("Label3"));
    auto* commentLabel = new QLabel(QStringLiteral("コメント"), rows);
    commentLabel->setObjectName(QStringLiteral("Label1"));
    comment_ = new QPlainTextEdit(rows);
    comment_->setObjectName(QStringLiteral("Text1"));
    comment_->setFixedHeight(56);
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        // The box holds no more than a deck file's comment can.
        const QString text = comment_->toPlainText();
        const QString kept = LfLines(CommentAsTyped(text));
        // CommentAsTyped cuts the text to what a deck file's comment can hold; the box is
        // rewritten only when that changed it, and since setPlainText fires textChanged again with
        // text that no longer changes, the rewriting stops there.
        if (kept != text) {
            QTextCursor cursor = comment_->textCursor();
            // The cursor keeps its place, moved back to the end when the kept text is now shorter.
            const int at = std::min(cursor.position(), int(kept.size()));
            comment_->setPlainText(kept);
            cursor.setPosition(at);
            comment_->setTextCursor(cursor);
        }
    });

    QPushButton* addDeck = EditorButton(QStringLiteral("デッキに追加"), "Command1", rows);
    QPushButton* removeDeck = EditorButton(QStringLiteral("デッキから削除"), "Command2", rows);
    QPushButton* up = EditorButton(QStringLiteral("上"), "Command3", rows);
    QPushButton* down = EditorButton(QStringLiteral("下"), "Command4", rows);
    QPushButton* addSide = EditorButton(QStringLiteral("サイドに追加"), "Command6", rows);
    QPushButton* removeSide = EditorButton(QStringLiteral("サイドから削除"), "Command5", rows);
    grid->addWidget(deckList_, 0, 0, 1, 4);
    grid->addWidget(deckTotal_, 1, 0, 1, 4);
    grid->addWidget(addDeck, 2, 0);
    grid->addWidget(removeDeck, 2, 1);
    grid->addWidget(up, 2, 2);
    grid->addWidget(down, 2, 3);
    grid->addWidget(sideList_, 3, 0, 1, 4);
    grid->addWidget(sideTotal_, 4, 0, 1, 4);
    grid->addWidget(addSide, 5, 0);
    grid->addWidget(removeSide, 5, 1);
    grid->addWidget(commentLabel, 6, 0, 1, 4);
    grid->addWidget(comment_, 7, 0, 1, 4);
    // Only the deck list takes the extra height.
    grid->setRowStretch(0, 1);

    connect(addDeck, &QPushButton::clicked, this, [this] { AddSelected(editor_.Deck, deckList_); });
    connect(addSide, &QPushButton::clicked, this, [this] { AddSelected(editor_.Side, sideList_); });
    connect(removeDeck, &QPushButton::clicked, this, [this] { RemoveFrom(editor_.Deck); });
    connect(removeSide, &QPushButton::clicked, this, [this] { RemoveFrom(editor_.Side); });
    connect(up, &QPushButton::clicked, this, [this] { Move(MoveSelectedUp); });
    connect(down, &QPushButton::clicked, this, [this] { Move(MoveSelectedDown); });
    // A double-click on the card list adds to the deck, or to the side board with Ctrl held.
    cardList_->OnDoubleClick = [this](bool ctrl) {
        if (ctrl)
            AddSelected(editor_.Side, sideList_);
        else
            AddSelected(editor_.Deck, deckList_);
    };
    deckList_->OnDoubleClick = [this](bool) { RemoveFrom(editor_.Deck); };
    sideList_->OnDoubleClick = [this](bool) { RemoveFrom(editor_.Side); };
    // Dragging from the card list adds a copy; dragging a deck or side line back onto the card
    // list removes one.
    deckList_->TakeDropsFrom(cardList_, [this] { AddSelected(editor_.Deck, deckList_); });
    sideList_->TakeDropsFrom(cardList_, [this] { AddSelected(editor_.Side, sideList_); });
    cardList_->TakeDropsFrom(deckList_, [this] { RemoveFrom(editor_.Deck); });
    cardList_->TakeDropsFrom(sideList_, [this] { RemoveFrom(editor_.Side); });

    const auto cardLine = [this](int cardNo) { return EditorCardLine(table_.Cards.Cards, cardNo); };
    const auto rowLine = [this](const DeckRow& row) { return EditorRowLine(table_.Cards.Cards, row); };
    // Each list keeps its source and line maker and draws from them on every Refresh.
    cardList_->Show(editor_.CardList, editor_.CardSelected, cardLine);
    deckList_->Show(editor_.Deck, rowLine);
    sideList_->Show(editor_.Side, rowLine);
    // A deck or side line also finds its card's line in the card list.
    deckList_->SetCompanion(cardList_);
    sideList_->SetCompanion(cardList_);
    return rows;
}

void DeckEditorWindow::FilterChanged()
{
    // The card list is rebuilt by the filter before it is shown again.
    RebuildCardList(table_, editor_);
    ShowCardList();
}

void DeckEditorWindow::ShowCardList()
{
    // The selection is cleared because its index points into the list as it was before the change.
    editor_.CardSelected = -1;
    cardList_->Refresh();
}

void DeckEditorWindow::ShowRows()
{
    deckList_->Refresh();
    sideList_->Refresh();
    // The totals are counted from the copies on every line.
    deckTotal_->setText(DeckTotalText(TotalCopies(editor_.Deck.Rows)));
    sideTotal_->setText(SideTotalText(TotalCopies(editor_.Side.Rows)));
}

void DeckEditorWindow::AddSelected(DeckRows& rows, EditorList* list)
{
    // Without a selected card inside the current list, nothing is added.
    if (editor_.CardSelected < 0 || editor_.CardSelected >= editor_.CardList.size())
        return;
    AddCopy(rows, editor_.CardList[editor_.CardSelected]);
    ShowRows();
    // The target list moves to the selected line after the redraw.
    list->PointAtSelected();
}

void DeckEditorWindow::RemoveFrom(DeckRows& rows)
{
    RemoveCopy(rows);
    ShowRows();
}

// Up and down act on the deck only; the focus returns to the deck list after the button press and
// the list moves to the selected line.
void DeckEditorWindow::Move(void (*move)(DeckRows&))
{
    move(editor_.Deck);
    ShowRows();
    deckList_->setFocus(Qt::OtherFocusReason);
    deckList_->PointAtSelected();
}

// The comment box's text, put through the same limit as while typing, becomes the editor's
// comment.
void DeckEditorWindow::TakeComment() { editor_.Comment = CommentAsTyped(comment_->toPlainText()); }
