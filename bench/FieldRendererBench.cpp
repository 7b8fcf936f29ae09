#include "app/Table.h"
#include "field/FieldRenderer.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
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
        t.Pictures.SetFace(no, picture);
    }
    QImage back(CardPictureSide, CardPictureSide, QImage::Format_RGB32);
    back.fill(Qt::darkBlue);
    t.Pictures.SetFace(UnknownFaceDown, back);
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

void FieldDrawOurs(benchmark::State& state) { DrawFullTable(state, false); }
void FieldDrawSmallOurs(benchmark::State& state) { DrawFullTable(state, true); }

// The floor: the drawing no field of these cards can leave out. Each card is a white fill, its
// face already scaled to the card and a block of its texts already drawn; both are made before
// the clock starts.
void FieldDrawFloor(benchmark::State& state)
{
    const Table& table = FullTable();
    const QSize face(CardWidth - 4, CardHeight / 2);
    const QSize block(CardWidth - 4, CardHeight / 2 - 4);
    QHash<int, QImage> faces;
    QHash<int, QImage> blocks;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        const int cardNo = table.Field[slot].CardNo;
        if (faces.contains(cardNo))
            continue;
        faces.insert(cardNo, table.Pictures.Face(cardNo).scaled(face).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QImage text(block, QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        QPainter painter(&text);
        painter.drawText(text.rect(), Qt::TextWordWrap, table.Cards.Cards[cardNo].Name());
        blocks.insert(cardNo, text);
    }
    for (auto _ : state) {
        QImage image(kFieldSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::darkGreen);
        QPainter painter(&image);
        for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
            const FieldCard& card = table.Field[slot];
            const QPoint at(card.X, card.Y);
            painter.fillRect(QRect(at, QSize(CardWidth, CardHeight)), Qt::white);
            painter.drawImage(at + QPoint(2, 2), faces.value(card.CardNo));
            painter.drawImage(at + QPoint(2, CardHeight / 2 + 2), blocks.value(card.CardNo));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(FieldDrawOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldDrawSmallOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldDrawFloor)->Unit(benchmark::kMillisecond);

// Drawing text needs the platform's fonts, so the benchmarks run inside a GUI application.
