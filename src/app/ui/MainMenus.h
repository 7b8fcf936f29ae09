#pragma once
#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// The menu bar of the main window and its pop-up menus. Every item carries its given name as
// objectName, so commands and tests find it by name.
struct MainMenus {
    QHash<QString, QAction*> Items;
    QHash<QString, QMenu*> Menus;

    QAction* Item(const QString& name) const { return Items.value(name); }
    QMenu* Menu(const QString& name) const { return Menus.value(name); }
};

MainMenus BuildMainMenus(QMainWindow& window);
