// Writes the small HEIC and AVIF photos that the picture tests read: four
// coloured quarters (red, green / blue, yellow, as the tests' JPEG photos),
// stored with an orientation that the file's transformation boxes undo, so
// that a reader which ignores them shows the wrong corners. Run by hand with
// tools/make_heif_fixtures.sh; the output is committed, so that the tests need
// no encoder.
#include <cstdio>
#include <cstdlib>
#include <libheif/heif.h>
#include <string>

namespace {

void Check(heif_error error, const char* what) {
    if (error.code != heif_error_Ok) {
        std::fprintf(stderr, "%s: %s\n", what, error.message);
        std::exit(1);
    }
}

// The photo as it is stored: the quarters are placed so that, once the
// orientation is applied, red is at the top left again.
heif_image* Quarters(int width, int height, heif_orientation orientation) {
    heif_image* image = nullptr;
    Check(
        heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image),
        "image");
    Check(heif_image_add_plane(image, heif_channel_interleaved, width, height, 8), "plane");
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    static const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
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
                pixels[y * stride + 3 * x + c] = colour[c];
        }
    return image;
}

void Write(const std::string& path, heif_compression_format format, int width, int height,
           heif_orientation orientation, bool clap) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    Check(heif_context_get_encoder_for_format(context, format, &encoder), "encoder");
    Check(heif_encoder_set_lossy_quality(encoder, 90), "quality");
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = orientation;
    // An odd size is stored padded, with a 'clap' box that crops it back.
    options->macOS_compatibility_workaround = clap ? 0 : 1;
    heif_image* image = Quarters(width, height, orientation);
    Check(heif_context_encode_image(context, image, encoder, options, nullptr), "encode");
    Check(heif_context_write_to_file(context, path.c_str()), "write");
    heif_image_release(image);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_context_free(context);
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
    return 0;
}
