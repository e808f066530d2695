/*
 * Decodes a HEIC or AVIF photo into an upright picture, shrunk by a whole factor, and refuses
 * costly input before any pixel is decoded. The looks go from cheap to dear: the file size when
 * reading from a descriptor, then tile references and coded sizes in the raw boxes, then the sizes
 * libheif reports, and last the decode and ShrinkOnWhite. A stage that refuses throws, so the
 * later ones never run. libheif's objects sit in unique_ptrs, which release them on a throw as
 * well, and libheif's own failures become German messages in Refusal.
 */
#include "pictures/HeifDecoder.h"

#include "errors/Error.h"
#include "files/SystemReason.h"
#include "pictures/HeifBoxes.h"
#include "pictures/ShrinkPixels.h"

#include <cerrno>
#include <libheif/heif.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pictures {
using errors::Error;
using errors::Kind;
namespace {

std::string Megapixels() {
    return std::to_string(MaxHeifPixels / 1'000'000) + " Megapixel";
}

// Begins with a space because it is appended straight after a finished sentence.
const std::string BackToPhone =
    " Bitte das Foto am Handy als JPEG teilen oder exportieren, oder in den Kamera-Einstellungen "
    "„Maximale Kompatibilität“ wählen.";

// `size` goes in directly after "ist", so it is either empty or starts with its own space.
Error TooLarge(const std::string& path, const std::string& size) {
    return Error(Kind::Refused, Quoted(path) + " ist" + size + " zu groß: höchstens " +
                                    Megapixels() + " gehen." + BackToPhone);
}

// What libheif's failure means for the parent.
Error Refusal(const heif_error& error, const std::string& path, const char* format) {
    // Limits come first, and the subcode counts whatever the main code is: a photo over libheif's
    // limits is reported as too large, not as damaged.
    if (error.subcode == heif_suberror_Security_limit_exceeded ||
        error.code == heif_error_Memory_allocation_error)
        return TooLarge(path, "");
    if (error.code == heif_error_Unsupported_feature ||
        error.code == heif_error_Plugin_loading_error)
        return Error(Kind::Unreadable, Quoted(path) + ": das " + format +
                                           "-Bild ist auf eine Art gespeichert, die Lumivora "
                                           "nicht lesen kann." +
                                           BackToPhone);
    // Everything not sorted out above ends here, including the errors that CheckSize and
    // DecodeHeif build themselves.
    return Error(Kind::Unreadable, Quoted(path) + " lässt sich nicht lesen: das " + format +
                                       "-Bild ist beschädigt oder unvollständig. Bitte das Foto "
                                       "noch einmal vom Handy kopieren.");
}

// unique_ptr does not call its deleter for a null pointer, so these four need no check of their
// own.
struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// The photo's size is looked at before any pixel is decoded: as shown (after
// crop and rotation) and as stored, which is what the decoder allocates.
void CheckSize(const heif_image_handle* handle, const std::string& path, const char* format) {
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    if (width <= 0 || height <= 0)
        throw Refusal({heif_error_Invalid_input, heif_suberror_Invalid_image_size, ""}, path,
                      format);
    // The product is taken in 64 bits, where two int sides cannot overflow. Both limits are
    // needed: 8064 x 6048 is 48,771,072 pixels and passes, while 16384 x 3052 keeps to the side
    // limit but has 50,003,968 pixels and is refused.
    const auto over = [](std::int64_t w, std::int64_t h) {
        return w > MaxHeifSide || h > MaxHeifSide ||
               static_cast<std::uint64_t>(w * h) > MaxHeifPixels;
    };
    if (over(width, height))
        throw TooLarge(path, " mit " + std::to_string(width) + " × " + std::to_string(height) +
                                 " Pixeln");
    // No numbers in this message: the stored size can differ from the one the parent sees after
    // crop and rotation.
    if (over(heif_image_handle_get_ispe_width(handle), heif_image_handle_get_ispe_height(handle)))
        throw TooLarge(path, "");
}

// The whole factor by which the upright photo may shrink and still be as large
// as the box needs it: covering the box, or fitting into it.
int ShrinkFactor(QSize photo, QSize box, BoxScaling scaling) {
    // Division rounds down, so the shrunk photo does not fall below what the box needs. For 4032 x
    // 3024 and a box of 800 x 800 the factors are 5 and 3: Cover takes 3 (1344 x 1008, both sides
    // fill the box), the other scaling 5 (about 806 x 604).
    const int acrossWidth = photo.width() / std::max(box.width(), 1);
    const int acrossHeight = photo.height() / std::max(box.height(), 1);
    const int factor = scaling == BoxScaling::Cover ? std::min(acrossWidth, acrossHeight)
                                                    : std::max(acrossWidth, acrossHeight);
    // A photo smaller than the box gives 0 above; 1 leaves it at its own size.
    return std::max(factor, 1);
}

std::vector<std::uint8_t> ReadWhole(const PhotoFile& photo, const char* format) {
    const auto unreadable = [&](int error) {
        return Error(Kind::Unreadable,
                     Quoted(photo.path) + " lässt sich nicht lesen: " +
                         files::SystemReason(std::error_code(error, std::generic_category())) +
                         ".");
    };
    struct stat status {};
    if (::fstat(photo.file.Get(), &status) != 0)
        throw unreadable(errno);
    const auto tooLarge = [&] {
        return Error(Kind::Refused, Quoted(photo.path) + " ist als " + format + "-Datei mit über " +
                                        std::to_string(MaxHeifFileBytes >> 20) +
                                        " MB zu groß für ein Foto." + BackToPhone);
    };
    // Must come before the buffer is made, whose length follows the file's size.
    if (static_cast<std::uint64_t>(status.st_size) > MaxHeifFileBytes)
        throw tooLarge();
    // One byte more than the file had: a file that grows meanwhile is told.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t got = 0;
    // pread may deliver less than asked, so it is repeated from `got` on. It takes its own offset
    // and leaves the descriptor's position alone.
    while (got < bytes.size()) {
        const ssize_t count = ::pread(photo.file.Get(), bytes.data() + got, bytes.size() - got,
                                      static_cast<off_t>(got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw unreadable(errno);
        // End of file, which also covers a file that has become shorter since fstat.
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    if (got > MaxHeifFileBytes)
        throw tooLarge();
    // Drops the spare byte, so that the boxes are measured against the bytes really read.
    bytes.resize(got);
    return bytes;
}

} // namespace

bool CanDecodeHeif(PhotoFormat format) {
    return heif_have_decoder_for_format(format == PhotoFormat::Avif ? heif_compression_AV1
                                                                    : heif_compression_HEVC) != 0;
}

UprightPhoto DecodeHeif(std::span<const std::uint8_t> file, const std::string& path,
                        const char* format, QSize box, BoxScaling scaling) {
    // Counted on the raw bytes, before libheif sees the file.
    const std::uint64_t tiles = CountTileReferences(file);
    if (tiles > MaxHeifTiles)
        throw Error(Kind::Refused, Quoted(path) + " ist aus " + std::to_string(tiles) +
                                       " Bildkacheln zusammengesetzt; so viele hat kein Foto "
                                       "(höchstens " +
                                       std::to_string(MaxHeifTiles) + " gehen)." + BackToPhone);
    // The HEVC and AV1 decoders allocate what the bitstream codes, not what
    // 'ispe' declares: both are looked at.
    const CodedSize coded = LargestCodedPicture(file);
    // The three maxima may come from different headers in the file, so each is compared by itself.
    if (coded.width > MaxHeifSide || coded.height > MaxHeifSide || coded.pixels > MaxHeifPixels)
        throw TooLarge(path, "");
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    heif_context_set_maximum_image_size_limit(context.get(), MaxHeifSide);
    // libheif keeps pointing into `file`, so the caller's bytes must stay alive and unchanged
    // until the context is freed at the end of this function.
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), file.data(),
                                                                  file.size(), nullptr);
    if (error.code != heif_error_Ok)
        throw Refusal(error, path, format);
    heif_image_handle* handleOut = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &handleOut);
    // Takes ownership before the error is looked at, so the throw below leaks nothing; `image`
    // does the same.
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(handleOut);
    if (error.code != heif_error_Ok)
        throw Refusal(error, path, format);
    CheckSize(handle.get(), path, format);

    const std::unique_ptr<heif_decoding_options, OptionsFree> options(
        heif_decoding_options_alloc());
    // The pixels are read below as one byte a channel, so photos with deeper colour have to be
    // brought down to that.
    options->convert_hdr_to_8bit = 1;
    options->ignore_transformations = 0; // rotation, mirroring and crop make it upright
    // Alpha is asked for only when present: ShrinkOnWhite needs it to lay transparent parts on
    // white, and other photos get by with three bytes a pixel.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    heif_image* imageOut = nullptr;
    error = heif_decode_image(handle.get(), &imageOut, heif_colorspace_RGB,
                              alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                              options.get());
    const std::unique_ptr<heif_image, ImageRelease> image(imageOut);
    if (error.code != heif_error_Ok)
        throw Refusal(error, path, format);
    // libheif sets the distance between rows in bytes, which can be more than the width times the
    // channels.
    int stride = 0;
    const std::uint8_t* pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const QSize size(heif_image_get_width(image.get(), heif_channel_interleaved),
                     heif_image_get_height(image.get(), heif_channel_interleaved));
    if (pixels == nullptr || size.isEmpty())
        throw Refusal({heif_error_Decoder_plugin_error, heif_suberror_Unspecified, ""}, path,
                      format);
    // Borrows the pixels from `image`, which has to live until ShrinkOnWhite has finished. The
    // size returned beside the result is the full upright one, from before the shrinking.
    const InterleavedPixels decoded{pixels, stride, size, alpha};
    return {ShrinkOnWhite(decoded, ShrinkFactor(size, box, scaling)), size};
}

UprightPhoto DecodeHeif(const PhotoFile& photo, QSize box, BoxScaling scaling) {
    const char* format = photo.format == PhotoFormat::Avif ? "AVIF" : "HEIC";
    // Held in a local until the call below returns, as libheif reads from it without a copy.
    const std::vector<std::uint8_t> bytes = ReadWhole(photo, format);
    return DecodeHeif(bytes, photo.path, format, box, scaling);
}

} // namespace pictures
