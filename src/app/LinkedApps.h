#pragma once
#include <QList>
#include <QString>

// One entry of the linked-applications menu from AppTbl.ini.
struct LinkedApp {
    QString Caption;
    QString File;
    QString Parameters;
};

// Groups of a caption item, a file item and, when the file is not empty, a parameters item;
// empty captions are skipped and a group the file cuts short is dropped.
QList<LinkedApp> ReadLinkedApps(const QString& text);
