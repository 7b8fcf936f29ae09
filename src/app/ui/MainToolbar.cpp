/*
 * Builds the strip across the top of the table: a dark blue backing, two caption labels, and
 * ToolbarIcon children whose handlers run table commands or open windows. The constructor sets up
 * the labels, then BuildIcons makes every icon and wires its handlers. The Deck and Temp icons
 * also get press, move and release handlers from MakePileIcon, and these share
 * table_.Drag.PileDragPending as the flag that arms a drag. resizeEvent moves the right-hand icons
 * using pointers that BuildIcons fills, so the icons must exist before the first resize.
 */
#include "MainToolbar.h"

#include "MainMenus.h"
#include "TableWindows.h"
#include "ToolbarIcon.h"
#include "ToolbarPictures.h"
#include "app/Table.h"
#include "field/FieldCommands.h"
#include "field/WindowLayout.h"
#include "zones/DeckCommands.h"
#include "zones/Drops.h"
#include "zones/ui/CardDrag.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The design width of the counts labels in pixels, used as their floor.
constexpr int kCountsWidth = 217;

// The counts labels keep their design width and grow when a font needs more room.
void ShowCounts(QLabel* label, const QString& text)
{
    label->setText(text);
    // Only the width changes and the height stays as set; a size hint of 180 gives 217, and one of
    // 250 gives 250.
    label->resize(std::max(kCountsWidth, label->sizeHint().width()), label->height());
}

} // namespace

MainToolbar::MainToolbar(Table& table, TableWindows& windows, const MainMenus& menus, QWidget* parent)
    : QWidget(parent)
    , table_(table)
    , windows_(windows)
    , menus_(menus)
{
    setObjectName(QStringLiteral("Picture3"));
    setAutoFillBackground(true);
    QPalette strip = palette();
    // With autoFill on, the strip paints its Window colour itself; white WindowText keeps the
    // captions readable on it.
    strip.setColor(QPalette::Window, QColor(0x0A, 0x24, 0x6A));
    strip.setColor(QPalette::WindowText, Qt::white);
    setPalette(strip);
    ownCounts_ = new QLabel(this);
    ownCounts_->setObjectName(QStringLiteral("Label1"));
    // The own counts sit a little higher than designed, so the two captions do not overlap.
    ownCounts_->setGeometry(Label1Place.translated(0, -4));
    peerCounts_ = new QLabel(this);
    peerCounts_->setObjectName(QStringLiteral("Label2"));
    peerCounts_->setGeometry(Label2Place);
    BuildIcons();
}

void MainToolbar::BuildIcons()
{
    // Every icon sits at ToolbarIconTop and is a child of the strip, so SetWatching's findChildren
    // reaches it; the icons given no left start at 0 until resizeEvent places them.
    const auto icon = [this](const char* name, const QPixmap& picture, const char* tip, int left = 0) {
        auto* made = new ToolbarIcon(QString::fromLatin1(name), picture, QString::fromUtf8(tip), this);
        made->move(left, ToolbarIconTop);
        return made;
    };
    Table& t = table_;
    ToolbarIcon* deck = icon("Deck", DeckPicture(), "デッキからカードを引きます", DeckIconLeft);
    ToolbarIcon* recoverAll = icon("Image2", RecoverAllPicture(), "自分のカードとバトルカードを全て回復させます", Image2Left);
    ToolbarIcon* victoryPlus = icon("Image5", VictoryPlusPicture(), "勝利点＋１", Image5Left);
    ToolbarIcon* victoryMinus = icon("Image6", VictoryMinusPicture(), "勝利点－１", Image6Left);
    trashIcon_ = icon("Ded", TrashPicture(), "墓場の内容を確認します", DedIconLeft);
    // Temp and the icons below it get no left here: resizeEvent sets their x from the strip's
    // width.
    tempIcon_ = icon("Temp", TempPicture(), "テンポラリの内容を確認します");
    exhaustIcon_ = icon("syoumou", ExhaustPicture(), "カードを消耗させます");
    recoverIcon_ = icon("kaifuku", RecoverPicture(), "カードの消耗状態を回復します");
    damagePlusIcon_ = icon("DADD", DamagePlusPicture(), "ダメージ＋１");
    damageMinusIcon_ = icon("DDEL", DamageMinusPicture(), "ダメージ－１");
    abilityIcon_ = icon("Image4", UseAbilityPicture(), "能力を使用");
    abilityOffIcon_ = icon("Image3", CancelAbilityPicture(), "能力使用取り消し");
    helpIcon_ = icon("Image1", HelpPicture(), "カードヘルプ");

    // Only Deck and Temp can be dragged from or right-clicked for a menu; the trash icon answers
    // only to double clicks and drops.
    MakePileIcon(deck, DragFromDeck, "menuACT");
    MakePileIcon(tempIcon_, DragFromTemp, "menuTEMP");
    deck->OnDoubleClick = [&t] { DrawOne(t); };
    deck->OnCardDrop = [&t](bool ctrl) { DropOnDeck(t, ctrl); };
    tempIcon_->OnCardDrop = [&t](bool) { DropOnTemp(t); };
    trashIcon_->OnDoubleClick = [this] { windows_.ShowViewer(PileView::Trash); };
    trashIcon_->OnCardDrop = [&t](bool) { DropOnTrash(t); };
    helpIcon_->OnClick = [this] { windows_.ShowCardHelpWindow(); };

    recoverAll->OnClick = [&t] { RecoverAll(t, true); };
    victoryPlus->OnClick = [&t] { ChangeVictoryPoints(t, 1); };
    victoryMinus->OnClick = [&t] { ChangeVictoryPoints(t, -1); };
    exhaustIcon_->OnClick = [&t] { ExhaustCard(t); };
    recoverIcon_->OnClick = [&t] { RecoverCard(t); };
    // A double click counts as a click and a double click: two steps.
    damagePlusIcon_->OnClick = damagePlusIcon_->OnDoubleClick = [&t] { AddDamage(t); };
    damageMinusIcon_->OnClick = damageMinusIcon_->OnDoubleClick = [&t] { RemoveDamage(t); };
    abilityIcon_->OnClick = [&t] { UseAbility(t, false); };
    abilityOffIcon_->OnClick = [&t] { CancelAbility(t, false); };
}

void MainToolbar::MakePileIcon(ToolbarIcon* pile, DragSourceZone source, const char* menu)
{
    // The menu is looked up by name on each press, so it is found even though the window fills
    // menus_ only after this toolbar is built.
    pile->OnPress = [this, menu](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton)
            table_.Drag.PileDragPending = true;
        else if (event->button() == Qt::RightButton)
            menus_.Menu(QString::fromLatin1(menu))->popup(event->globalPosition().toPoint());
    };
    pile->OnMove = [this, pile, source](QMouseEvent* event) {
        // A move starts nothing unless a left press armed the drag and the left button is still
        // down.
        if (!table_.Drag.PileDragPending || !(event->buttons() & Qt::LeftButton))
            return;
        // Shift is passed on to StartPileDrag, and RunCardDrag runs only when StartPileDrag
        // returns true.
        if (StartPileDrag(table_, source, event->modifiers().testFlag(Qt::ShiftModifier)))
            RunCardDrag(pile, table_);
    };
    // Releasing disarms the drag, so a later move without a new press starts nothing.
    pile->OnRelease = [this](QMouseEvent*) { table_.Drag.PileDragPending = false; };
}

void MainToolbar::ShowOwnCounts(const QString& caption) { ShowCounts(ownCounts_, caption); }

void MainToolbar::ShowPeerCounts(const QString& caption) { ShowCounts(peerCounts_, caption); }

void MainToolbar::SetWatching(bool watching)
{
    // When watching is false every icon is turned back on; when it is true only helpIcon_ stays
    // on.
    for (ToolbarIcon* icon : findChildren<ToolbarIcon*>())
        icon->setEnabled(!watching || icon == helpIcon_);
}

void MainToolbar::resizeEvent(QResizeEvent*)
{
    // Only the eight right-hand icons move; Deck, Image2, Image5, Image6 and Ded keep the lefts
    // that BuildIcons gave them.
    const ToolbarPlaces places = PlaceToolbarIcons(width(), trashIcon_->x());
    helpIcon_->move(places.image1, ToolbarIconTop);
    abilityOffIcon_->move(places.image3, ToolbarIconTop);
    abilityIcon_->move(places.image4, ToolbarIconTop);
    damageMinusIcon_->move(places.ddel, ToolbarIconTop);
    damagePlusIcon_->move(places.dadd, ToolbarIconTop);
    recoverIcon_->move(places.kaifuku, ToolbarIconTop);
    exhaustIcon_->move(places.syoumou, ToolbarIconTop);
    tempIcon_->move(places.temp, ToolbarIconTop);
}
