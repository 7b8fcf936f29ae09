/*
 * Builds the sealed deck editor: a product list, the bought pool and the deck, with buttons and a
 * toolbar acting on the SealedEditor it owns. Each edit goes through Change. Change runs the edit
 * and redraws the lists and labels from the editor with ShowAll. When a list is given, it then
 * shows the card of that list's current line. Double clicks between pool and deck press the same
 * buttons as the player would. A clicked line shows its card help, and a deck line also selects
 * its card in the pool.
 */
#include "SealedEditorWindow.h"

#include "EditorControls.h"
#include "EditorList.h"
#include "SealedListPrinting.h"
#include "app/Fonts.h"
#include "app/Table.h"
#include "decks/CardHelp.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The window's design size in pixels (15 twips each); a system whose fonts need more gets more.
constexpr QSize kDesignSize(553, 359);
// Width of the bar shown while a pool or deck line is dragged.
constexpr int kBarWidth = 180;

} // namespace

SealedEditorWindow::SealedEditorWindow(Table& table, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
    , table_(table)
    , editor_(std::make_unique<SealedEditor>())
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("シールド戦用デッキエディタ"));
    setAttribute(Qt::WA_DeleteOnClose);

    products_ = new QListWidget(this);
    products_->setObjectName(QStringLiteral("List0"));
    // One line per product in product order, so a row number is the product's index.
    for (int p = 0; p < ProductCount; ++p)
        products_->addItem(ProductListEntry(p));
    pool_ = new EditorList(QStringLiteral("List1"), kBarWidth, table_, this);
    pool_->setToolTip(QStringLiteral("購入したカード"));
    deck_ = new EditorList(QStringLiteral("List2"), kBarWidth, table_, this);
    deck_->setToolTip(QStringLiteral("デッキ"));
    for (QListWidget* list : {products_, static_cast<QListWidget*>(pool_), static_cast<QListWidget*>(deck_)})
        list->setFont(GothicFont(9));
    // Every product in sight.
    products_->ensurePolished();
    // Height for all ProductCount rows at the first row's height, plus the frame on both sides and
    // a little slack; polishing first makes the row height follow the font just set.
    products_->setMinimumHeight(products_->sizeHintForRow(0) * ProductCount + 2 * products_->frameWidth() + 4);
    creation_ = EditorLabel(QString(), "Label1", this);
    money_ = EditorLabel(QString(), "Label4", this);
    total_ = EditorLabel(QString(), "Label2", this);
    QPushButton* buy = EditorButton(QStringLiteral("購入"), "Command5", this);
    QPushButton* intoDeck = EditorButton(QStringLiteral("デッキに追加"), "Command1", this);
    QPushButton* intoPool = EditorButton(QStringLiteral("デッキから削除"), "Command2", this);
    QPushButton* up = EditorButton(QStringLiteral("上"), "Command3", this);
    QPushButton* down = EditorButton(QStringLiteral("下"), "Command4", this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(BuildToolbar(), 0, 0, 1, 3);
    grid->addWidget(products_, 1, 0);
    grid->addWidget(pool_, 1, 1);
    grid->addWidget(deck_, 1, 2);
    grid->addWidget(buy, 2, 0);
    auto* poolButtons = new QHBoxLayout;
    poolButtons->addWidget(intoDeck);
    poolButtons->addWidget(intoPool);
    grid->addLayout(poolButtons, 2, 1);
    auto* deckButtons = new QHBoxLayout;
    deckButtons->addWidget(up);
    deckButtons->addWidget(down);
    grid->addLayout(deckButtons, 2, 2);
    grid->addWidget(creation_, 3, 0, 1, 2);
    grid->addWidget(total_, 3, 2);
    auto* moneyRow = new QHBoxLayout;
    moneyRow->addWidget(EditorLabel(QStringLiteral("所要金額："), "Label3", this));
    moneyRow->addWidget(money_, 1);
    grid->addLayout(moneyRow, 4, 0, 1, 2);
    grid->setRowStretch(1, 1);

    // The product the player selected; the first line the focus only marks is none.
    connect(products_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = products_->selectedItems();
        // -1 when nothing is selected; otherwise the row, which is the product's index.
        editor_->Product = selected.isEmpty() ? -1 : products_->row(selected.first());
    });
    connect(buy, &QPushButton::clicked, this, [this] {
        // Buying draws on the table's random source and the current time; Change gets no list, so
        // no card is shown after it.
        Change([this] { PurchaseProduct(*editor_, table_.Cards.Cards, table_.Random, QDateTime::currentDateTime()); },
               nullptr);
    });
    // The deck list is passed, so the deck line current after the move shows its card.
    connect(intoDeck, &QPushButton::clicked, this, [this] { Change([this] { MoveToDeck(*editor_); }, deck_); });
    connect(intoPool, &QPushButton::clicked, this,
            [this] { Change([this] { MoveToPool(*editor_, table_.Cards.Cards); }, nullptr); });
    connect(up, &QPushButton::clicked, this, [this] { Change([this] { MoveSelectedUp(editor_->Deck); }, deck_); });
    connect(down, &QPushButton::clicked, this, [this] { Change([this] { MoveSelectedDown(editor_->Deck); }, deck_); });
    // A double click presses the matching button, so it does exactly what the button does; Ctrl
    // makes no difference here.
    pool_->OnDoubleClick = [intoDeck](bool) { intoDeck->click(); };
    deck_->OnDoubleClick = [intoPool](bool) { intoPool->click(); };
    pool_->OnDrop = [this](EditorList* from) { Dropped(from, pool_); };
    deck_->OnDrop = [this](EditorList* from) { Dropped(from, deck_); };
    // A line selected by a click or by the keys shows its card.
    const std::pair<EditorList*, int*> selections[] = {{pool_, &editor_->Pool.Selected}, {deck_, &editor_->Deck.Selected}};
    for (const auto& [list, selected] : selections) {
        connect(list, &QListWidget::itemClicked, this, [this, list = list](QListWidgetItem* item) { PointAt(list, list->row(item)); });
        list->OnSelected = [this, list = list, selected = selected](int row) {
            *selected = row;
            PointAt(list, row);
        };
    }

    ShowAll();
    // Fixed at the larger of design size and size hint in each direction, then centred on the
    // parent when there is one.
    setFixedSize(kDesignSize.expandedTo(sizeHint()));
    if (parent)
        move(parent->geometry().center() - rect().center());
}

QWidget* SealedEditorWindow::BuildToolbar()
{
    // Opening a file changes the editor and so goes through Change; saving, exporting and printing
    // only read it and redraw nothing.
    return EditorToolbar(
        {{"Image3", QStyle::SP_DialogOpenButton, QStringLiteral("シールド戦デッキファイルを開く"),
          [this] { Change([this] { OpenSealedDeck(table_, *editor_); }, nullptr); }},
         {"Image2", QStyle::SP_DialogSaveButton, QStringLiteral("シールド戦デッキファイルに保存"),
          [this] { SaveSealedDeck(table_, *editor_); }},
         {"Image4", QStyle::SP_FileDialogDetailedView, QStringLiteral("テキストファイルに書き出す"),
          [this] { ExportSealedText(table_, *editor_); }},
         {"Image5", QStyle::SP_FileDialogListView, QStringLiteral("デッキリストを印字"),
          [this] { PrintSealedList(table_, *editor_, this); }},
         {"Image1", QStyle::SP_MessageBoxQuestion, QStringLiteral("カードヘルプ"),
          [this] {
              // Nothing happens until the owner sets this hook.
              if (OnShowCardHelpWindow)
                  OnShowCardHelpWindow();
          }}},
        this);
}

void SealedEditorWindow::ShowAll()
{
    const auto line = [this](const DeckRow& row) { return EditorRowLine(table_.Cards.Cards, row); };
    pool_->ShowRows(editor_->Pool, line);
    deck_->ShowRows(editor_->Deck, line);
    creation_->setText(editor_->CreationLine);
    money_->setText(editor_->Money);
    // The deck's copies, never the pool's.
    total_->setText(CardTotalText(TotalCopies(editor_->Deck.Rows)));
}

void SealedEditorWindow::PointAt(EditorList* list, int row)
{
    // A row outside the list shows nothing; this covers Change with a deck that has no current
    // line (-1).
    if (row < 0 || row >= list->count())
        return;
    // The card number is read back from the line's text, not from the editor's rows.
    const int cardNo = LineCardNumber(list->item(row)->text());
    ShowCardHelp(table_, cardNo);
    // Only deck lines look for their card in the pool; pool lines show the card help alone.
    if (list != deck_)
        return;
    // The pool line LastLineOfCard gives is selected; a negative result leaves the pool's
    // selection as it was.
    const int line = LastLineOfCard(editor_->Pool.Rows, cardNo);
    if (line >= 0)
        pool_->setCurrentRow(line);
}

void SealedEditorWindow::Change(const std::function<void()>& change, EditorList* selectedIn)
{
    // The edit runs before the redraw, so the lists show the edited state.
    change();
    ShowAll();
    // A move that selects a deck line shows its card, as a click on it would.
    if (selectedIn)
        PointAt(selectedIn, selectedIn->currentRow());
}

void SealedEditorWindow::Dropped(EditorList* from, EditorList* on)
{
    // Only pool-to-deck and deck-to-pool drops act; a drop back onto the same list does nothing.
    if (from == pool_ && on == deck_)
        Change([this] { MoveToDeck(*editor_); }, deck_);
    else if (from == deck_ && on == pool_)
        Change([this] { MoveToPool(*editor_, table_.Cards.Cards); }, nullptr);
}
