// Reading the catalogue at start-up: a full one of 50 lines, one with a long
// tail of lines that are read but ignored, and one entry with a very long line.
#include "quiz/CatalogueReader.h"
#include "quiz/Fruits.h"
#include "support/TempWorkingDir.h"

#include <benchmark/benchmark.h>

namespace {

std::string Catalogue(int lines) {
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < lines; ++i)
        text += "Süßkirsche" + std::to_string(i % 10) + "    3 " + std::to_string(1 + i % 3) +
                " Kirschen,Herzkirsche\r\n";
    return text;
}

void ReadCatalogue(benchmark::State& state) {
    TempWorkingDir dir;
    dir.Write("data/obst.txt", Catalogue(static_cast<int>(state.range(0))));
    TFruits fruits{};
    for (auto _ : state) {
        ReadFruits(fruits);
        benchmark::DoNotOptimize(fruits);
    }
}
BENCHMARK(ReadCatalogue)->Arg(50)->Arg(10000);

void ReadLongLine(benchmark::State& state) {
    const std::string line = "Apfel          3 1 " + std::string(state.range(0), 'x') + "\r\n";
    TFruits fruits{};
    for (auto _ : state) {
        ReadCatalogue(line, fruits);
        benchmark::DoNotOptimize(fruits);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(ReadLongLine)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

} // namespace
