// Loading one picture of the bundled set, cycling through all of them: the
// program's loader against the floor (plain libjpeg-turbo on bytes in memory),
// the floor with the file read, and Qt's own image reader.
#include "FloorDecode.h"
#include "pictures/PictureFile.h"

#include <QImageReader>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Calls `load` on the next bundled picture each iteration.
template <typename Load> void EachPicture(benchmark::State& state, Load load) {
    const std::vector<BundledPicture>& pictures = BundledPictures();
    std::size_t next = 0;
    for (auto _ : state) {
        load(pictures[next]);
        next = (next + 1) % pictures.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void Load_Floor(benchmark::State& state) {
    std::vector<std::uint8_t> pixels;
    EachPicture(state, [&](const BundledPicture& picture) {
        benchmark::DoNotOptimize(FloorDecode(picture.bytes, pixels));
    });
}
BENCHMARK(Load_Floor);

void Load_FloorWithFileRead(benchmark::State& state) {
    std::vector<std::uint8_t> pixels;
    EachPicture(state, [&](const BundledPicture& picture) {
        std::string bytes;
        if (FILE* file = std::fopen(picture.path.c_str(), "rb")) {
            bytes.resize(picture.bytes.size());
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
            std::fclose(file);
        }
        benchmark::DoNotOptimize(FloorDecode(bytes, pixels));
    });
}
BENCHMARK(Load_FloorWithFileRead);

void Load_Program(benchmark::State& state) {
    EachPicture(state, [](const BundledPicture& picture) {
        benchmark::DoNotOptimize(LoadPictureFile(picture.path));
    });
}
BENCHMARK(Load_Program);

void Load_QtImageReader(benchmark::State& state) {
    EachPicture(state, [](const BundledPicture& picture) {
        QImageReader reader(QString::fromStdString(picture.path));
        benchmark::DoNotOptimize(reader.read());
    });
}
BENCHMARK(Load_QtImageReader);

} // namespace
