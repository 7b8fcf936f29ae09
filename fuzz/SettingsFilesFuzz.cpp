// The same bytes as ovw32.ini, ovtcg.ini, AppTbl.ini and comment.ini, each through its reader;
// the view settings then written and read again.
#include "FuzzSetup.h"

#include "app/CardSettings.h"
#include "app/LinkedApps.h"
#include "app/ViewSettings.h"
#include "base/CodePage932.h"
#include "net/Chat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = DecodeCp932(Bytes(data, size));
    CardTable cards;
    LogColours colours;
    ApplyCardSettings(text, cards, colours);

    // Settings once written are written the same at every later exit: nothing drifts.
    ViewSettings view;
    ReadViewSettings(text, view);
    const QByteArray written = ViewSettingsFile(view);
    ViewSettings again;
    ReadViewSettings(DecodeCp932(written), again);
    if (ViewSettingsFile(again) != written)
        std::abort();

    ReadLinkedApps(text);
    ReadUserRemarks(text);
    return 0;
}
