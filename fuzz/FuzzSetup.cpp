#include "FuzzSetup.h"

#include <QGuiApplication>

void EnsureApplication()
{
    // Made once and never destroyed: Qt's own statics are gone by the time a static destructor
    // would run.
    static QGuiApplication* application = nullptr;
    if (application)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ovw32_fuzz";
    static char* argv[] = {name, nullptr};
    application = new QGuiApplication(argc, argv);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnsureApplication();
    DemoCards();
    return 0;
}

const CardData& DemoCards()
{
    static const CardData cards = [] {
        CardData data;
        LoadCardDatabase(data, QStringLiteral(OVW32_DEMO_FOLDER));
        return data;
    }();
    return cards;
}

FuzzTable::FuzzTable()
{
    EnsureApplication();
    table.Ui = &ui;
    table.Cards = DemoCards();
    table.View.Nickname = QStringLiteral("太郎");
    table.View.WriteLog = false;
    table.FieldSize = QSizeF(529, 405);
    table.Random.Seed(4747);
    table.Net.Transport = &wire;
}
