#include "FullCardFile.h"
#include "app/CardDatabase.h"
#include "base/CodePage932.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A program folder holding the full card file.
class FullFolder {
public:
    FullFolder()
    {
        QFile file(folder_.filePath(QStringLiteral("card.txt")));
        file.open(QIODevice::WriteOnly);
        file.write(FullCardFile());
    }
    QString Path() const { return folder_.path(); }
    QString CardFile() const { return folder_.filePath(QStringLiteral("card.txt")); }

private:
    QTemporaryDir folder_;
};

void CardLoadOurs(benchmark::State& state)
{
    const FullFolder folder;
    for (auto _ : state) {
        // The table is made and filled on the clock; freeing it is not part of loading.
        auto data = std::make_unique<CardData>();
        LoadCardDatabase(*data, folder.Path());
        benchmark::DoNotOptimize(data->CardNameMenu.size());
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}

// The floor: what cannot be left out, reading the file and decoding it from code page 932.
void CardLoadFloor(benchmark::State& state)
{
    const FullFolder folder;
    for (auto _ : state) {
        QFile file(folder.CardFile());
        file.open(QIODevice::ReadOnly);
        const QString text = DecodeCp932(file.readAll());
        benchmark::DoNotOptimize(text.size());
    }
}

} // namespace

BENCHMARK(CardLoadOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(CardLoadFloor)->Unit(benchmark::kMillisecond);
