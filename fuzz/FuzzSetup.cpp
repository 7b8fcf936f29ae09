#include "FuzzSetup.h"

#include "field/FieldRenderer.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <utility>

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
    // The font system keeps what it loads the first time text is drawn; that happens here, not
    // inside the first input, where it would look like a leak of that input.
    FuzzTable warm;
    FieldCard& card = warm.table.Field[FirstSlot];
    card.InUse = true;
    card.CardNo = 0;
    card.Comment = QStringLiteral("消耗");
    for (const bool small : {false, true}) {
        warm.table.View.SmallCards = small;
        RepaintField(warm.table);
    }
    return 0;
}

CardData& DemoCards()
{
    static CardData cards = [] {
        CardData data;
        LoadCardDatabase(data, QStringLiteral(OVW32_DEMO_FOLDER));
        return data;
    }();
    return cards;
}

FuzzTable::FuzzTable()
{
    EnsureApplication();
    static const QTemporaryDir emptyFolder;
    table.Ui = &ui;
    std::swap(table.Cards, DemoCards());
    table.ProgramFolder = emptyFolder.path();
    table.View.Nickname = QStringLiteral("太郎");
    table.View.WriteLog = false;
    // The drawing runs for every card all the same; a small picture only spares filling it.
    table.FieldSize = QSizeF(48, 36);
    table.Random.Seed(4747);
    table.Net.Transport = &wire;
}

FuzzTable::~FuzzTable() { std::swap(table.Cards, DemoCards()); }
