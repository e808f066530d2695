// Making a quiz picture from an 8000 x 6000 camera photo, as the add command
// does: the program's import (scaled decode, orientation, cut, encode) against
// the floor of plain libjpeg calls, decoding the same file at 1/8 and encoding
// a picture of the box's size; and the editor's import of both pictures.
#include "pictures/JpegEncoder.h"
#include "pictures/Photo.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

// A baseline JPEG as a camera writes it (chroma at half size, quality 90),
// with grain on smooth colour so that it compresses like a photo (about 1.5
// bits a pixel), in a file of its own for the whole run.
const std::string& CameraPhoto() {
    static const TempDir dir;
    static const std::string path = [] {
        JpegOptions camera;
        camera.quality = 90;
        camera.subsampled = true;
        const auto photo = [](int x, int y) {
            const std::uint32_t hash = (static_cast<std::uint32_t>(x) * 73856093u) ^
                                       (static_cast<std::uint32_t>(y) * 19349663u);
            const int grain = static_cast<int>(hash >> 27); // 0 to 31
            return QColor(40 + x / 40 + grain, 60 + y / 40 + grain, 120 + grain);
        };
        return dir.Write("foto.jpg", EncodeJpeg(8000, 6000, photo, camera));
    }();
    return path;
}

void Photo_Program(benchmark::State& state) {
    const std::string& path = CameraPhoto();
    for (auto _ : state) {
        const pictures::QuizPicture made = pictures::MakeQuizPicture(path);
        benchmark::DoNotOptimize(pictures::EncodeBaselineJpeg(made.picture));
    }
}
BENCHMARK(Photo_Program)->Unit(benchmark::kMillisecond);

// The editor's import: both pictures a parent chooses between, cut and whole.
void Photo_BothPictures(benchmark::State& state) {
    const std::string& path = CameraPhoto();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pictures::MakeBothQuizPictures(path));
    }
}
BENCHMARK(Photo_BothPictures)->Unit(benchmark::kMillisecond);

// Plain libjpeg-turbo: the file decoded at 1/8 into one buffer, then 200 x 300
// of it encoded as the program encodes (baseline, quality 90, tables made for
// the picture).
void Photo_Floor(benchmark::State& state) {
    const std::string& path = CameraPhoto();
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        jpeg_decompress_struct in{};
        jpeg_error_mgr inErr{};
        in.err = jpeg_std_error(&inErr);
        jpeg_create_decompress(&in);
        jpeg_stdio_src(&in, file);
        jpeg_read_header(&in, TRUE);
        in.scale_num = 1;
        in.scale_denom = 8;
        in.out_color_space = JCS_RGB;
        jpeg_start_decompress(&in);
        const std::size_t stride = std::size_t{in.output_width} * 3;
        pixels.resize(stride * in.output_height);
        while (in.output_scanline < in.output_height) {
            JSAMPROW row = pixels.data() + stride * in.output_scanline;
            jpeg_read_scanlines(&in, &row, 1);
        }
        jpeg_finish_decompress(&in);
        jpeg_destroy_decompress(&in);
        std::fclose(file);

        jpeg_compress_struct out{};
        jpeg_error_mgr outErr{};
        out.err = jpeg_std_error(&outErr);
        jpeg_create_compress(&out);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&out, &buffer, &size);
        out.image_width = 200;
        out.image_height = 300;
        out.input_components = 3;
        out.in_color_space = JCS_RGB;
        jpeg_set_defaults(&out);
        jpeg_set_quality(&out, 90, TRUE);
        out.optimize_coding = TRUE;
        jpeg_start_compress(&out, TRUE);
        while (out.next_scanline < out.image_height) {
            JSAMPROW row = pixels.data() + stride * out.next_scanline;
            jpeg_write_scanlines(&out, &row, 1);
        }
        jpeg_finish_compress(&out);
        jpeg_destroy_compress(&out);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
}
BENCHMARK(Photo_Floor)->Unit(benchmark::kMillisecond);

} // namespace
