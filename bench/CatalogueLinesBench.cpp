// Reading the catalogue: the bundled 50-line file, and a file of 100,000
// lines (only the first 50 fill the table; the rest are read all the same),
// each against the floor of reading the same file line by line.
#include "FloorDecode.h"
#include "quiz/Fruits.h"
#include "support/TempWorkingDir.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

constexpr int LongCatalogueLines = 100000;

std::string LongCatalogue() {
    std::ifstream bundled(SourceRoot() + "/data/obst.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(bundled, line);) {
        lines.push_back(line + "\n");
    }
    std::string text;
    for (int i = 0; i < LongCatalogueLines; ++i) {
        text += lines[static_cast<std::size_t>(i) % lines.size()];
    }
    return text;
}

// Runs `read` over the catalogue in <dir>/data/obst.txt with dir as the
// working directory; reports time per line as well.
template <typename Read>
void EachRead(benchmark::State& state, const std::filesystem::path& dir, int lines, Read read) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    for (auto _ : state) {
        read();
    }
    std::filesystem::current_path(previous);
    state.SetItemsProcessed(state.iterations() * lines);
}

void LinesFloor() {
    std::ifstream in("data/obst.txt", std::ios::binary);
    std::size_t total = 0;
    for (std::string line; std::getline(in, line);) {
        total += line.size();
    }
    benchmark::DoNotOptimize(total);
}

void ReadAll() {
    TFruits fruits{};
    ReadFruits(fruits);
    benchmark::DoNotOptimize(fruits);
}

void Catalogue50_Floor(benchmark::State& state) {
    EachRead(state, SourceRoot(), 50, LinesFloor);
}
BENCHMARK(Catalogue50_Floor)->Unit(benchmark::kMicrosecond);

void Catalogue50_Program(benchmark::State& state) {
    EachRead(state, SourceRoot(), 50, ReadAll);
}
BENCHMARK(Catalogue50_Program)->Unit(benchmark::kMicrosecond);

void Catalogue100k_Floor(benchmark::State& state) {
    TempWorkingDir dir;
    dir.Write("data/obst.txt", LongCatalogue());
    EachRead(state, dir.Path(), LongCatalogueLines, LinesFloor);
}
BENCHMARK(Catalogue100k_Floor)->Unit(benchmark::kMillisecond);

void Catalogue100k_Program(benchmark::State& state) {
    TempWorkingDir dir;
    dir.Write("data/obst.txt", LongCatalogue());
    EachRead(state, dir.Path(), LongCatalogueLines, ReadAll);
}
BENCHMARK(Catalogue100k_Program)->Unit(benchmark::kMillisecond);

} // namespace
