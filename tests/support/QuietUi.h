#pragma once
#include "app/BlankUi.h"
#include "log/GameLog.h"

#include <QString>

// A screen that shows nothing and answers every question with its default; the open dialog
// answers with FileToOpen. For programs that drive a table without a window: benchmarks and
// fuzz targets.
class QuietUi : public BlankUi {
public:
    QString FileToOpen;

    bool AskOkCancel(const QString&) override { return true; }
    bool AskYesNo(const QString&) override { return true; }
    QString ChooseFileToOpen(const QString&) override { return FileToOpen; }
};
