// Deck and sealed-deck files through "ニューゲーム(&N)" and the load into the temporary pile, as
// the player opens them. The first byte picks the file's kind.
#include "FuzzSetup.h"

#include "base/CodePage932.h"
#include "field/FieldRenderer.h"
#include "zones/NewGame.h"
#include "zones/SealedDeckFile.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir folder;
    const QString path = folder.filePath((data[0] & 1) ? QStringLiteral("pool.sdc") : QStringLiteral("deck.dec"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(Bytes(data + 1, size - 1));
    file.close();

    FuzzTable fuzz;
    fuzz.ui.FileToOpen = path;
    NewGame(fuzz.table);
    LoadFileIntoTemp(fuzz.table);
    RepaintField(fuzz.table);
    ReadSealedDeck(DecodeCp932(UnscrambleSealedFile(Bytes(data, size))));
    return 0;
}
