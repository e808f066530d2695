// Making a quiz picture from a 12-megapixel phone photo in HEIC, as the add
// command and the editor do: the program's import (libheif's decode with the
// file's transformations, shrinking, cut, encode) against the floor of
// libheif's own decode of the same file into RGB plus our encode of a picture
// of the box's size. CPU time, median of interleaved runs; and the peak
// memory of one import of each, each in a fresh process of its own.
//   lumivora_heif_bench [PHOTO.heic] [RUNS]
// Without a photo, one like a phone's (4032 x 3024, grain on smooth colour)
// is encoded first with libheif's HEVC encoder.
#include "pictures/JpegEncoder.h"
#include "pictures/Photo.h"
#include "tools/HeifWriter.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <libheif/heif.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using heifwriter::Check;

// A photo as a phone stores it: 4032 x 3024, HEVC at quality 80.
void WritePhonePhoto(const std::string& path) {
    heif_image* image = heifwriter::RgbImage(4032, 3024, [](int x, int y, std::uint8_t* pixel) {
        const std::uint32_t hash = (static_cast<std::uint32_t>(x) * 73856093u) ^
                                   (static_cast<std::uint32_t>(y) * 19349663u);
        const int grain = static_cast<int>(hash >> 27); // 0 to 31
        pixel[0] = static_cast<std::uint8_t>(40 + x / 20 % 160 + grain);
        pixel[1] = static_cast<std::uint8_t>(60 + y / 20 % 140 + grain);
        pixel[2] = static_cast<std::uint8_t>(120 + grain);
    });
    heifwriter::WriteHeif(path, image,
                          {.format = heif_compression_HEVC, .quality = 80, .preset = "fast"});
}

std::size_t Program(const std::string& path) {
    const pictures::QuizPicture made = pictures::MakeQuizPicture(path);
    return pictures::EncodeBaselineJpeg(made.picture).size();
}

// libheif's own decode into RGB, as its documentation shows it, and 200 x 300
// of the result encoded as the program encodes.
std::size_t Floor(const std::string& path) {
    heif_context* context = heif_context_alloc();
    Check(heif_context_read_from_file(context, path.c_str(), nullptr), "read");
    heif_image_handle* handle = nullptr;
    Check(heif_context_get_primary_image_handle(context, &handle), "handle");
    heif_image* image = nullptr;
    Check(heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                            nullptr),
          "decode");
    int stride = 0;
    const std::uint8_t* pixels =
        heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    const QImage box(pixels, 200, 300, stride, QImage::Format_RGB888);
    const std::size_t size = pictures::EncodeBaselineJpeg(box).size();
    heif_image_release(image);
    heif_image_handle_release(handle);
    heif_context_free(context);
    return size;
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Peak RSS in MiB of this program run again to do only `what` once.
double PeakMiB(const char* self, const char* what, const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, "--once", what, path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the run of %s failed\n", what);
        std::exit(1);
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
        const std::string what = argv[2];
        if (what == "program")
            Program(argv[3]);
        else if (what == "floor")
            Floor(argv[3]);
        return 0; // "idle": the libraries loaded, nothing decoded
    }
    std::string path = argc > 1 ? argv[1] : "";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path() /
                                            ("lumivora_heif_bench." + std::to_string(getpid()));
    if (path.empty()) {
        std::filesystem::create_directories(temporary);
        path = (temporary / "handy.heic").string();
        WritePhonePhoto(path);
    }
    std::printf("photo: %s (%ju bytes)\n", path.c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
    Program(path); // warm the caches and the plugins
    Floor(path);
    std::vector<double> program, floor;
    for (int run = 0; run < runs; ++run) {
        double start = CpuSeconds();
        Program(path);
        program.push_back(CpuSeconds() - start);
        start = CpuSeconds();
        Floor(path);
        floor.push_back(CpuSeconds() - start);
    }
    const double a = Median(program), b = Median(floor);
    std::printf("| figure | program | floor | ratio |\n|---|---|---|---|\n");
    std::printf("| CPU time, median of %d | %.1f ms | %.1f ms | %.3f |\n", runs, a * 1e3, b * 1e3,
                a / b);
    const double idle = PeakMiB(argv[0], "idle", path);
    const double programPeak = PeakMiB(argv[0], "program", path);
    const double floorPeak = PeakMiB(argv[0], "floor", path);
    std::printf("| peak RSS of one import | %.1f MiB | %.1f MiB | %.3f |\n", programPeak, floorPeak,
                programPeak / floorPeak);
    std::printf("| the same less the idle process (%.1f MiB) | %.1f MiB | %.1f MiB | %.3f |\n",
                idle, programPeak - idle, floorPeak - idle,
                (programPeak - idle) / (floorPeak - idle));
    std::filesystem::remove_all(temporary);
    return 0;
}
