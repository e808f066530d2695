#include "pictures/JpegDecoder.h"

#include "errors/Exceptions.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>
// clang-format off
// jpeglib.h needs FILE and size_t declared before it, and jerror.h needs
// jpeglib.h's configuration: its message list depends on it.
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands us a pointer to it
    std::jmp_buf jump;
    // Set once every scanline is out: data missing after that (found only by
    // jpeg_finish_decompress) costs the picture nothing.
    bool pictureComplete;
};

// Every libjpeg error ends here and returns to the setjmp of the helper that
// called into the library; the library must never end the process itself.
[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings that mean the picture data is incomplete or damaged: libjpeg would
// go on and fill the rest with grey, but a damaged picture is a failure. A
// bogus progression is damage too: a repeated or out-of-order scan can only
// waste time.
bool IsDataFailure(int code) {
#if JPEG_LIB_VERSION >= 70 || defined(C_ARITH_CODING_SUPPORTED) || defined(D_ARITH_CODING_SUPPORTED)
    if (code == JWRN_ARITH_BAD_CODE) {
        return true;
    }
#endif
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_MUST_RESYNC || code == JWRN_BOGUS_PROGRESSION;
}

// Silent: no message reaches stderr. Warnings about damaged data become errors
// while the picture is still being decoded.
void EmitMessage(j_common_ptr cinfo, int level) {
    const auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && !err->pictureComplete && IsDataFailure(cinfo->err->msg_code)) {
        ErrorExit(cinfo);
    }
}

void OutputMessage(j_common_ptr) {}

// libjpeg calls this between the steps of its work; every scan of a
// progressive picture costs a pass over the whole picture, so their number
// is capped.
void LimitScans(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxJpegScans) {
        ErrorExit(cinfo);
    }
}

// Where the compressed bytes come from: a file, or memory when `file` is null.
struct Source {
    std::FILE* file;
    std::span<const std::uint8_t> bytes;
};

// A photo's box and how it will be scaled into it; `box` empty: no scaling.
struct Scaling {
    QSize box;
    BoxScaling how;
};

// What the decoded picture must cover for `scaling`: the box itself to be cut
// to it, or the picture's size fitted into the box.
QSize NeededSize(QSize picture, const Scaling& scaling) {
    return scaling.how == BoxScaling::Cover ? scaling.box
                                            : picture.scaled(scaling.box, Qt::KeepAspectRatio);
}

// The helpers below hold the setjmp. Their frames, and libjpeg's between them
// and the longjmp, hold no C++ object with a destructor.

bool CreateAndReadHeader(jpeg_decompress_struct* cinfo, ErrorManager* err,
                         jpeg_progress_mgr* progress, const Source& source,
                         const Scaling& scaling) {
    if (setjmp(err->jump)) {
        return false;
    }
    jpeg_create_decompress(cinfo); // clears all but the error manager
    cinfo->mem->max_memory_to_use = MaxJpegLibraryMemory;
    cinfo->progress = progress;
    if (source.file) {
        jpeg_stdio_src(cinfo, source.file);
    } else {
        jpeg_mem_src(cinfo, source.bytes.data(), static_cast<unsigned long>(source.bytes.size()));
    }
    jpeg_read_header(cinfo, TRUE);
    // CMYK and YCCK come out as four bytes per pixel and are converted
    // afterwards; every other colour space libjpeg turns into 32-bit pixels
    // itself, in the byte order of QImage::Format_RGB32 (0xffRRGGBB in
    // memory), which Qt paints without converting.
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
        cinfo->out_color_space = JCS_CMYK;
    } else {
        cinfo->out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    }
    jpeg_calc_output_dimensions(cinfo);
    if (!scaling.box.isEmpty()) {
        // libjpeg rounds a scaled side up, so the first factor that reaches the
        // needed size on both sides is the smallest that does.
        const QSize needed = NeededSize(
            QSize(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height)),
            scaling);
        for (unsigned int eighths = 1; eighths <= 8; ++eighths) {
            cinfo->scale_num = eighths;
            cinfo->scale_denom = 8;
            jpeg_calc_output_dimensions(cinfo);
            if (static_cast<int>(cinfo->output_width) >= needed.width() &&
                static_cast<int>(cinfo->output_height) >= needed.height()) {
                break;
            }
        }
    }
    return true;
}

// Where the rows of the kept part go. `row` has room for a whole output row.
struct Target {
    const QRect* kept; // in picture coordinates
    unsigned char* bits;
    std::ptrdiff_t bytesPerLine;
    unsigned char* row;
};

// Decodes every row, keeping the rows and columns of `target.kept`. Rows above
// and below it are skipped: libjpeg still decodes their data, which is how
// damage there is found, but spends no time on their pixels. Only the last row
// is read rather than skipped, because skipping to the end would take the
// picture as complete without looking at the rest of its data.
bool DecodeRows(jpeg_decompress_struct* cinfo, ErrorManager* err, const Target& target) {
    if (setjmp(err->jump)) {
        return false;
    }
    jpeg_start_decompress(cinfo);
    // Columns: one block group more on each side than kept, so that smoothing
    // the colour of the kept edge columns sees their true neighbours; libjpeg
    // widens the range to whole block groups and reports where it starts.
    const int margin = cinfo->max_h_samp_factor * DCTSIZE;
    const int left = std::max(0, target.kept->left() - margin);
    const int right =
        std::min(static_cast<int>(cinfo->output_width), target.kept->right() + 1 + margin);
    JDIMENSION firstColumn = static_cast<JDIMENSION>(left);
    JDIMENSION columns = static_cast<JDIMENSION>(right - left);
    jpeg_crop_scanline(cinfo, &firstColumn, &columns);
    const std::size_t skipBytes = (target.kept->left() - firstColumn) * std::size_t{4};
    const std::size_t keptBytes = target.kept->width() * std::size_t{4};

    const auto top = static_cast<JDIMENSION>(target.kept->top());
    if (top > 0 && jpeg_skip_scanlines(cinfo, top) != top) {
        return false;
    }
    JSAMPROW row = target.row;
    for (int y = 0; y < target.kept->height(); ++y) {
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            return false;
        }
        std::memcpy(target.bits + y * target.bytesPerLine, target.row + skipBytes, keptBytes);
    }
    const JDIMENSION below = cinfo->output_height - cinfo->output_scanline;
    if (below > 1 && jpeg_skip_scanlines(cinfo, below - 1) != below - 1) {
        return false;
    }
    if (below > 0 && jpeg_read_scanlines(cinfo, &row, 1) != 1) {
        return false;
    }
    err->pictureComplete = true;
    jpeg_finish_decompress(cinfo);
    return true;
}

// Ends the decompressor on every way out of Decode.
class DecompressGuard {
public:
    explicit DecompressGuard(jpeg_decompress_struct& cinfo) : cinfo_(cinfo) {}
    DecompressGuard(const DecompressGuard&) = delete;
    DecompressGuard& operator=(const DecompressGuard&) = delete;
    ~DecompressGuard() { jpeg_destroy_decompress(&cinfo_); }

private:
    jpeg_decompress_struct& cinfo_;
};

[[noreturn]] void Fail() {
    throw Exception("JPEG error");
}

// Turns the CMYK bytes libjpeg delivered into RGB32 pixels in place. Adobe's
// CMYK JPEGs store the inks inverted (255 = no ink), which is the common case.
void ConvertCmykToRgb32(QImage& image, bool inverted) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ++pixel) {
            const auto* ink = reinterpret_cast<const unsigned char*>(pixel);
            int c = ink[0], m = ink[1], yellow = ink[2], k = ink[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            *pixel = qRgb((c * k + 127) / 255, (m * k + 127) / 255, (yellow * k + 127) / 255);
        }
    }
}

// Hooks libjpeg's errors, messages and progress up to the functions above.
void HookUp(jpeg_decompress_struct& cinfo, ErrorManager& err, jpeg_progress_mgr& progress) {
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;
    progress.progress_monitor = LimitScans;
}

PicturePart Decode(const Source& source, const std::optional<QSize>& box,
                   const Scaling& scaling = {}) {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};
    HookUp(cinfo, err, progress);

    // Destroying a decompressor that was never created is harmless: its memory
    // manager is still null and libjpeg then does nothing.
    DecompressGuard guard(cinfo);
    if (!CreateAndReadHeader(&cinfo, &err, &progress, source, scaling)) {
        Fail();
    }

    const std::uint64_t width = cinfo.output_width;
    const std::uint64_t height = cinfo.output_height;
    if (width == 0 || height == 0 || width * height > MaxPicturePixels ||
        cinfo.output_components != 4) {
        Fail();
    }
    PicturePart part;
    part.pictureSize = QSize(static_cast<int>(width), static_cast<int>(height));
    const QRect shown =
        box ? ShownInBox(part.pictureSize, *box) : QRect(QPoint(), part.pictureSize);
    // A box that shows nothing still has the picture checked, by way of one pixel.
    const QRect kept = shown.isEmpty() ? QRect(0, 0, 1, 1) : shown;

    QImage pixels(kept.size(), QImage::Format_RGB32);
    std::vector<unsigned char> row(width * 4);
    if (pixels.isNull()) {
        Fail();
    }
    if (!DecodeRows(&cinfo, &err, {&kept, pixels.bits(), pixels.bytesPerLine(), row.data()})) {
        Fail();
    }
    if (cinfo.out_color_space == JCS_CMYK) {
        ConvertCmykToRgb32(pixels, cinfo.saw_Adobe_marker);
    }
    if (!shown.isEmpty()) {
        part.origin = shown.topLeft();
        part.pixels = std::move(pixels);
    }
    return part;
}

} // namespace

PicturePart DecodeJpeg(std::FILE* file, const std::optional<QSize>& box) {
    return Decode({file, {}}, box);
}

PicturePart DecodeJpeg(std::span<const std::uint8_t> bytes, const std::optional<QSize>& box) {
    return Decode({nullptr, bytes}, box);
}

QImage DecodeJpegForBox(std::FILE* file, QSize box, BoxScaling scaling) {
    return Decode({file, {}}, std::nullopt, {box, scaling}).pixels;
}

QImage DecodeJpegForBox(std::span<const std::uint8_t> bytes, QSize box, BoxScaling scaling) {
    return Decode({nullptr, bytes}, std::nullopt, {box, scaling}).pixels;
}

QSize JpegHeaderSize(std::span<const std::uint8_t> bytes) {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};
    HookUp(cinfo, err, progress);
    DecompressGuard guard(cinfo);
    if (!CreateAndReadHeader(&cinfo, &err, &progress, {nullptr, bytes}, {})) {
        return {};
    }
    return {static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
}
