#pragma once
#include "net/ui/ChatLine.h"

#include <QSet>

class CardNameMenu;
class QWidget;
struct MainMenus;
struct Table;

// The remark menus of the table: the fixed remarks, the names of the cards on the field, and the
// remarks of the user's file (comment.ini at start, another file by menuU_load); and the keys
// that pop them up or say a remark from the chat line, the log and the lists.
class RemarkMenus {
public:
    // The menus' items come alive; the owner keeps their connections.
    RemarkMenus(Table& table, const MainMenus& menus, QWidget& owner);

    const RemarkKeys& Keys() const { return keys_; }
    // The card names follow the cards on the field.
    void FieldChanged(const QSet<int>& cardsOnField, bool anyCard);

private:
    void MakeKeys();
    void ShowUserRemarks();
    void LoadRemarkFile();

    Table& table_;
    const MainMenus& menus_;
    QWidget& owner_;
    // Kept by its menu.
    CardNameMenu* cardNames_ = nullptr;
    RemarkKeys keys_;
};
