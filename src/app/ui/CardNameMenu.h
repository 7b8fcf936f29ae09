#pragma once
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QMenu;
struct CardData;

// The remark menu's card names: the Ghost, the cards and the dummy in card-number order, each
// entry's index riding along as its data. The entries of cards -1..1022 show only while such a
// card lies on the field; the others always show. The entries are made when the menu opens, so
// a card file of thousands of names costs nothing until a player looks at them.
class CardNameMenu : public QObject {
public:
    CardNameMenu(QMenu* menu, const CardData& cards, std::function<void(const QString&)> chosen);

    // The cards on the field changed: the menu shows when there is any.
    void FieldChanged(const QSet<int>& cardsOnField, bool anyCard);

private:
    void Fill();

    QMenu* menu_;
    const CardData& cards_;
    std::function<void(const QString&)> chosen_;
    QSet<int> onField_;
    bool stale_ = true;
};
