#include "app/Table.h"
#include "field/FieldRenderer.h"

#include <QColor>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

const QSize kFieldSize(800, 600);

// Every slot in use, own and other cards in turn, each with a comment or two, lying over the
// whole field; every card number drawn has a picture as large as loaded pictures get.
void Fill(Table& t)
{
    CardTable& cards = t.Cards.Cards;
    for (int no = 0; no < 300; ++no) {
        CardRecord& card = cards[no];
        card.TypeCode = no < 200 ? TypeCharacter : TypeTag;
        card.NameHalf1 = QStringLiteral("ベンチ用の");
        card.NameHalf2 = QStringLiteral("カード%1").arg(no);
        card.Spirit = QString::number(no % 12);
        card.TypeLine = QStringLiteral("人間・剣士");
        card.StatNames = QStringLiteral("力早賢根感");
        card.StatValues = QStringLiteral("１２３４５");
        card.BackColour = 0x40C0C0;
        QImage picture(CardPictureSide, CardPictureSide, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(no % 360, 160, 220));
        t.Pictures.Faces.insert(no, picture);
    }
    QImage back(CardPictureSide, CardPictureSide, QImage::Format_RGB32);
    back.fill(Qt::darkBlue);
    t.Pictures.Faces.insert(UnknownFaceDown, back);
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        FieldCard& card = t.Field[slot];
        card.InUse = true;
        card.CardNo = std::int16_t(slot % 7 == 6 ? UnknownFaceDown : slot % 300);
        card.Side = std::int16_t(slot % 2);
        card.FieldNo = std::int16_t(slot);
        card.X = (slot * 37) % 760;
        card.Y = (slot * 53) % 560;
        card.Damage = std::int16_t(slot % 3);
        card.Comment = slot % 4 == 0 ? QStringLiteral("消耗") : QString();
        card.Comment2 = slot % 5 == 0 ? QStringLiteral("能力使用") : QString();
    }
    t.PeerFieldWidth = 640;
    t.PeerFieldHeight = 480;
}

Table& FullTable()
{
    static Table table;
    static const bool filled = (Fill(table), true);
    (void)filled;
    return table;
}

void DrawFullTable(benchmark::State& state, bool small)
{
    Table& table = FullTable();
    table.View.SmallCards = small;
    for (auto _ : state) {
        QImage image = DrawField(table, kFieldSize);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void DrawFullView(benchmark::State& state) { DrawFullTable(state, false); }
void DrawSmallView(benchmark::State& state) { DrawFullTable(state, true); }

} // namespace

BENCHMARK(DrawFullView)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSmallView)->Unit(benchmark::kMillisecond);

// Drawing text needs the platform's fonts, so the benchmarks run inside a GUI application.
