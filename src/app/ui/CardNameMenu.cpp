/*
 * Keeps the card-name submenu in step with the field, lazily. FieldChanged records the field's
 * card numbers and marks the entries stale. The menu's aboutToShow runs Fill, which rebuilds the
 * entries only when they are stale.
 */
#include "CardNameMenu.h"

#include "app/CardDatabase.h"

#include <QAction>
#include <QMenu>

namespace {
// Cards up to this number show in the menu only while they lie on the field.
constexpr int kLastFollowedCard = 1022;
} // namespace

CardNameMenu::CardNameMenu(QMenu* menu, const CardData& cards, std::function<void(const QString&)> chosen)
    : QObject(menu)
    , menu_(menu)
    , cards_(cards)
    , chosen_(std::move(chosen))
{
    connect(menu_, &QMenu::aboutToShow, this, &CardNameMenu::Fill);
}

void CardNameMenu::FieldChanged(const QSet<int>& cardsOnField, bool anyCard)
{
    menu_->menuAction()->setVisible(true);
    menu_->menuAction()->setEnabled(anyCard);
    // Visibility and enablement are still set on every call. Only the rebuild is skipped when the
    // set of cards is unchanged.
    if (cardsOnField == onField_)
        return;
    onField_ = cardsOnField;
    stale_ = true;
}

void CardNameMenu::Fill()
{
    if (!stale_)
        return;
    stale_ = false;
    menu_->clear();
    for (auto entry = cards_.CardNameMenu.cbegin(); entry != cards_.CardNameMenu.cend(); ++entry) {
        // Menu keys sit one above card numbers: key 5 is card number 4, and the key itself is what
        // the action's data carries.
        const int cardNo = entry.key() - 1;
        // An entry follows the field only when its number lies from GhostCard to 1022 and that
        // card's IsCard holds. Every other entry always appears.
        const bool followsField = cardNo >= GhostCard && cardNo <= kLastFollowedCard && cards_.Cards[cardNo].IsCard();
        if (followsField && !onField_.contains(cardNo))
            continue;
        QAction* action = menu_->addAction(entry.value());
        action->setObjectName(QStringLiteral("menuCARA"));
        action->setData(entry.key());
        const QString name = entry.value();
        // The name is copied into the lambda, so the action does not depend on the loop's entry
        // after Fill returns.
        connect(action, &QAction::triggered, this, [this, name] { chosen_(name); });
    }
}
