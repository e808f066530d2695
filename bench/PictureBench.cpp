// Decoding one 200 x 300 fruit picture (a question loads eight), and a
// parent's 12-megapixel photo, whole and as the picture box keeps it.
#include "pictures/PictureFile.h"
#include "support/JpegWriter.h"
#include "support/TempWorkingDir.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

// A 200 x 300 baseline JPEG with a colour gradient, written with libjpeg.
std::string GradientJpeg() {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and replaces it with a larger block
    // as the output grows.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 200;
    cinfo.image_height = 300;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults are derived from the input colour space, so that is set first; quality then
    // adjusts the tables set here.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(200 * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < 200; ++x) {
            row[x * 3] = static_cast<unsigned char>(x);
            // Green follows the row and wraps: row 255 gives 255, row 256 gives 0 again, and the
            // last row, 299, gives 43.
            row[x * 3 + 1] = static_cast<unsigned char>(cinfo.next_scanline % 256);
            row[x * 3 + 2] = 128;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Finishing the compression stores the final pointer and size, so the copy comes after it.
    // Destroying the compressor does not release this buffer, hence the separate free.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

// The file is written once before the loop, so only loading is timed.
void LoadFruitPicture(benchmark::State& state) {
    TempWorkingDir dir;
    dir.Write("apfel.jpg", GradientJpeg());
    const std::string path = (dir.Path() / "apfel.jpg").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPictureFile(path));
}
BENCHMARK(LoadFruitPicture);

// A 4000 x 3000 camera photo (chroma subsampled); argument 1: progressive.
std::string CameraPhoto(bool progressive) {
    JpegOptions options;
    options.quality = 85;
    options.subsampled = true;
    options.progressive = progressive;
    return EncodeJpeg(4000, 3000, BlockColour, options);
}

// The benchmark's argument picks the file's coding: 0 baseline, 1 progressive. Passing a size
// distinguishes this from LoadWholePhoto, which loads the same photo without one.
void LoadPhotoIntoBox(benchmark::State& state) {
    TempWorkingDir dir;
    dir.Write("foto.jpg", CameraPhoto(state.range(0) != 0));
    const std::string path = (dir.Path() / "foto.jpg").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPictureFile(path, QSize(200, 300)));
}
BENCHMARK(LoadPhotoIntoBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void LoadWholePhoto(benchmark::State& state) {
    TempWorkingDir dir;
    dir.Write("foto.jpg", CameraPhoto(state.range(0) != 0));
    const std::string path = (dir.Path() / "foto.jpg").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPictureFile(path));
}
BENCHMARK(LoadWholePhoto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
