#pragma once
#include "app/BlankUi.h"
#include "app/StartUp.h"
#include "app/Table.h"

// The program's table on the demo folder, read as a viewer reads it: its cards, settings and
// pictures, with a screen that shows nothing.
struct DemoProgram {
    BlankUi ui;
    Table table;
    DemoProgram()
    {
        table.Ui = &ui;
        table.ProgramFolder = QStringLiteral(OVW32_DEMO_FOLDER);
        ReadProgramFiles(table);
    }
};
