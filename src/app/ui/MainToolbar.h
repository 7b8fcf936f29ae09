#pragma once
#include "zones/DragState.h"

#include <QWidget>

class QLabel;
class TableWindows;
class ToolbarIcon;
struct MainMenus;
struct Table;

// Picture3: the strip at the top of the table. The deck, the temporary pile and the trash as
// icons to draw from, drop on and open; the own and the other player's counts; and the icons of
// the field commands, which keep to the strip's right edge.
class MainToolbar : public QWidget {
public:
    // The menus are the window's, filled once it has started.
    MainToolbar(Table& table, TableWindows& windows, const MainMenus& menus, QWidget* parent);

    // Label1 and Label2.
    void ShowOwnCounts(const QString& caption);
    void ShowPeerCounts(const QString& caption);
    // While only watching, every icon but the card help's is off.
    void SetWatching(bool watching);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildIcons();
    // The Deck and Temp icons: the left button arms a drag that the first move starts, the
    // right one pops up the pile's menu.
    void MakePileIcon(ToolbarIcon* pile, DragSourceZone source, const char* menu);

    Table& table_;
    TableWindows& windows_;
    const MainMenus& menus_;
    QLabel* ownCounts_ = nullptr;
    QLabel* peerCounts_ = nullptr;
    ToolbarIcon* tempIcon_ = nullptr;
    ToolbarIcon* trashIcon_ = nullptr;
    ToolbarIcon* helpIcon_ = nullptr;
    // The icons that follow the strip's right edge: Image3, Image4, DDEL, DADD, kaifuku, syoumou.
    ToolbarIcon* abilityOffIcon_ = nullptr;
    ToolbarIcon* abilityIcon_ = nullptr;
    ToolbarIcon* damageMinusIcon_ = nullptr;
    ToolbarIcon* damagePlusIcon_ = nullptr;
    ToolbarIcon* recoverIcon_ = nullptr;
    ToolbarIcon* exhaustIcon_ = nullptr;
};
