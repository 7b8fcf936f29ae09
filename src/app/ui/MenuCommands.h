#pragma once
#include <QList>

class MainWindow;
class QObject;
class TableWindows;
struct LinkedApp;
struct MainMenus;
struct Table;

// Every item of the main window's menus to the command it runs; the items come alive.
void ConnectMenuCommands(MainWindow& window, Table& table, TableWindows& windows);

// The linked applications' menu (menuAPPEXEC), shown when there is any.
void ShowLinkedApps(const MainMenus& menus, const QList<LinkedApp>& apps, QObject& context);
