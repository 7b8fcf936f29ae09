// Writes the demo folder's deck files with the program's own deck-file writer:
// ovw32_make_demo_decks <demo folder>. The decks are built from the demo card.txt by series.
#include "app/CardDatabase.h"
#include "base/CodePage932.h"
#include "base/TextFiles.h"
#include "zones/DeckFiles.h"
#include "zones/SealedDeckFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

struct Series {
    const char* file;
    const char* comment;
    int characters[2]; // first and last card number of each type's range
    int tags[2];
    int items[2];
    int events[2];
    int battles[2];
    int fields[2];
};

// Two copies each of the first cards of every type's range, then a few more as the side board.
void Take(QList<DeckRecord>& records, const int range[2], int cards, int copies, int skip = 0)
{
    for (int no = range[0] + skip; no <= range[1] && cards > 0; ++no, --cards)
        records.append({no, copies});
}

DeckFileContent DeckOf(const Series& series, const QString& version)
{
    DeckFileContent deck;
    deck.CardTextVersion = version;
    deck.Comment = QString::fromUtf8(series.comment);
    Take(deck.Main, series.characters, 12, 2);
    Take(deck.Main, series.tags, 2, 2);
    Take(deck.Main, series.items, 3, 2);
    Take(deck.Main, series.events, 4, 2);
    Take(deck.Main, series.battles, 1, 2);
    Take(deck.Main, series.fields, 1, 1);
    Take(deck.Side, series.characters, 3, 1, 12);
    Take(deck.Side, series.events, 2, 1, 4);
    return deck;
}

bool Write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    const bool written = WriteFileWhole(folder.filePath(name), bytes);
    std::printf("%s %s\n", written ? "wrote" : "could not write", qPrintable(name));
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data/demo"));
    CardData cards;
    LoadCardDatabase(cards, folder.path());
    if (!cards.Cards[0].IsCard()) {
        std::fprintf(stderr, "no card.txt in %s\n", qPrintable(folder.path()));
        return 1;
    }
    const Series series[] = {
        {"knights.dec", "灯火の王国の騎士団デッキ。\r\n序盤は斥候で手札を整え、騎士で押し切る。",
         {0, 57}, {300, 307}, {400, 410}, {600, 611}, {800, 804}, {900, 905}},
        {"forest.dec", "霧の森のデッキ", {58, 115}, {308, 315}, {411, 421}, {612, 623}, {805, 809}, {906, 911}},
        {"desert.dec", "砂海の商都のデッキ", {116, 173}, {316, 323}, {422, 432}, {624, 635}, {810, 814}, {912, 917}},
    };
    bool ok = true;
    for (const Series& one : series)
        ok = Write(folder, QString::fromLatin1(one.file), WriteDeckFile(DeckOf(one, cards.CardTextVersion))) && ok;

    // A sealed deck as the sealed-deck editor would leave it: first purchase on 2026-12-01 at
    // 19:30, 3,000 yen spent.
    SealedDeckContent sealed;
    sealed.CardTextVersion = cards.CardTextVersion;
    sealed.CreatedAt = 46357 + 19.5 / 24;
    sealed.Money = 3000;
    const DeckFileContent base = DeckOf(series[1], cards.CardTextVersion);
    sealed.Deck = base.Main;
    sealed.Pool = base.Side;
    ok = Write(folder, QStringLiteral("sealed.sdc"), ScrambleSealedText(SealedDeckPlainText(sealed), 7)) && ok;
    return ok ? 0 : 1;
}
