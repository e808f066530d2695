// Writes the small HEIC and AVIF photos that the picture tests read: four
// coloured quarters (red, green / blue, yellow, as the tests' JPEG photos),
// stored with an orientation that the file's transformation boxes undo, so
// that a reader which ignores them shows the wrong corners. Run by hand with
// tools/make_heif_fixtures.sh; the output is committed, so that the tests need
// no encoder.
#include "tools/HeifWriter.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

// The photo as it is stored: the quarters are placed so that, once the
// orientation is applied, red is at the top left again.
heif_image* Quarters(int width, int height, heif_orientation orientation) {
    return heifwriter::RgbImage(width, height, [=](int x, int y, uint8_t* pixel) {
        static const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
        // Where this stored pixel ends up, in quarters of the shown photo.
        bool right = 2 * x >= width, bottom = 2 * y >= height;
        switch (orientation) {
        case heif_orientation_flip_horizontally:
            right = !right;
            break;
        case heif_orientation_rotate_180:
            right = !right;
            bottom = !bottom;
            break;
        case heif_orientation_rotate_90_cw:
            std::swap(right, bottom);
            right = !right;
            break;
        case heif_orientation_rotate_270_cw:
            std::swap(right, bottom);
            bottom = !bottom;
            break;
        default:
            break;
        }
        const uint8_t* colour = colours[(bottom ? 2 : 0) + (right ? 1 : 0)];
        for (int c = 0; c < 3; ++c)
            pixel[c] = colour[c];
    });
}

void Write(const std::string& path, heif_compression_format format, int width, int height,
           heif_orientation orientation, bool clap) {
    heifwriter::WriteHeif(path, Quarters(width, height, orientation),
                          {.format = format, .orientation = orientation, .clap = clap});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/";
    // Stored 64 x 32 unless turned: a turned photo is stored 32 x 64 and shown
    // 64 x 32, so every fixture shows as 64 x 32 (63 x 31 for the cropped one).
    Write(out + "quer.heic", heif_compression_HEVC, 64, 32, heif_orientation_normal, false);
    Write(out + "gespiegelt.heic", heif_compression_HEVC, 64, 32,
          heif_orientation_flip_horizontally, false);
    Write(out + "gedreht.heic", heif_compression_HEVC, 32, 64, heif_orientation_rotate_90_cw,
          false);
    Write(out + "ungerade.heic", heif_compression_HEVC, 63, 31, heif_orientation_normal, true);
    Write(out + "quer.avif", heif_compression_AV1, 64, 32, heif_orientation_normal, false);
    Write(out + "gedreht.avif", heif_compression_AV1, 32, 64, heif_orientation_rotate_270_cw,
          false);
    // More pixels than a photo may have (50 megapixels) in one colour, which
    // compresses to little: the tests make its 'ispe' say less, so only the
    // size its AV1 sequence header codes gives it away.
    Write(out + "gross.avif", heif_compression_AV1, 16384, 3072, heif_orientation_normal, false);
    return 0;
}
