#pragma once

// Writing HEIC and AVIF photos with libheif's encoders: the picture tests'
// fixtures (tools/make_heif_fixtures.sh) and the phone photo of the benchmark.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <libheif/heif.h>
#include <string>

namespace heifwriter {

// These are tools run by hand: a failure ends them with libheif's reason.
inline void Check(heif_error error, const char* what) {
    if (error.code != heif_error_Ok) {
        std::fprintf(stderr, "%s: %s\n", what, error.message);
        std::exit(1);
    }
}

// An RGB image whose pixel (x, y) `colour` writes into three bytes.
template <typename Colour> heif_image* RgbImage(int width, int height, Colour colour) {
    heif_image* image = nullptr;
    Check(
        heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image),
        "image");
    Check(heif_image_add_plane(image, heif_channel_interleaved, width, height, 8), "plane");
    int stride = 0;
    std::uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            colour(x, y, pixels + y * stride + 3 * x);
    return image;
}

struct Encoding {
    heif_compression_format format = heif_compression_HEVC;
    int quality = 90;
    const char* preset = nullptr; // the encoder's speed, where it has one
    heif_orientation orientation = heif_orientation_normal;
    // An odd size is stored padded, with a 'clap' box that crops it back.
    bool clap = false;
};

// Encodes `image` (released here) into the file `path`.
inline void WriteHeif(const std::string& path, heif_image* image, const Encoding& how) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    Check(heif_context_get_encoder_for_format(context, how.format, &encoder), "encoder");
    Check(heif_encoder_set_lossy_quality(encoder, how.quality), "quality");
    if (how.preset)
        heif_encoder_set_parameter_string(encoder, "preset", how.preset);
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = how.orientation;
    options->macOS_compatibility_workaround = how.clap ? 0 : 1;
    Check(heif_context_encode_image(context, image, encoder, options, nullptr), "encode");
    Check(heif_context_write_to_file(context, path.c_str()), "write");
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);
}

} // namespace heifwriter
