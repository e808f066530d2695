#include "toolkit/JpegDecoder.h"

#include "toolkit/Exceptions.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
// clang-format off
// jpeglib.h needs FILE and size_t declared before it, and jerror.h needs
// jpeglib.h's configuration: its message list depends on it.
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

// The largest picture we agree to hold: 256 MiB of 32-bit pixels. A header that
// declares more is treated as broken rather than risking an enormous allocation.
constexpr std::uint64_t MaxPixelBytes = std::uint64_t{256} * 1024 * 1024;
// libjpeg's own working memory (progressive coefficient buffers etc.).
constexpr long MaxLibraryMemory = 512L * 1024 * 1024;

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
// go on and fill the rest with grey, but a damaged picture is a failure.
bool IsDataFailure(int code) {
#if JPEG_LIB_VERSION >= 70 || defined(C_ARITH_CODING_SUPPORTED) || defined(D_ARITH_CODING_SUPPORTED)
    if (code == JWRN_ARITH_BAD_CODE) {
        return true;
    }
#endif
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_MUST_RESYNC;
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

// The helpers below hold the setjmp. Their frames, and libjpeg's between them
// and the longjmp, hold no C++ object with a destructor.

bool CreateAndReadHeader(jpeg_decompress_struct* cinfo, ErrorManager* err, std::FILE* file) {
    if (setjmp(err->jump)) {
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = MaxLibraryMemory;
    jpeg_stdio_src(cinfo, file);
    jpeg_read_header(cinfo, TRUE);
    // CMYK and YCCK come out as four bytes per pixel and are converted
    // afterwards; every other colour space libjpeg turns into RGBX itself.
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
        cinfo->out_color_space = JCS_CMYK;
    } else {
        cinfo->out_color_space = JCS_EXT_RGBX;
    }
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

bool DecodeScanlines(jpeg_decompress_struct* cinfo, ErrorManager* err, unsigned char* bits,
                     std::ptrdiff_t bytesPerLine) {
    if (setjmp(err->jump)) {
        return false;
    }
    jpeg_start_decompress(cinfo);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = bits + cinfo->output_scanline * bytesPerLine;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    err->pictureComplete = true;
    jpeg_finish_decompress(cinfo);
    return true;
}

// Ends the decompressor on every way out of DecodeJpeg.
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

// Turns the CMYK bytes libjpeg delivered into RGBX in place. Adobe's CMYK
// JPEGs store the inks inverted (255 = no ink), which is the common case.
void ConvertCmykToRgbx(QImage& image, bool inverted) {
    for (int y = 0; y < image.height(); ++y) {
        unsigned char* p = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            int c = p[0], m = p[1], yellow = p[2], k = p[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            p[0] = static_cast<unsigned char>((c * k + 127) / 255);
            p[1] = static_cast<unsigned char>((m * k + 127) / 255);
            p[2] = static_cast<unsigned char>((yellow * k + 127) / 255);
            p[3] = 255;
        }
    }
}

} // namespace

QImage DecodeJpeg(std::FILE* file) {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;

    // Destroying a decompressor that was never created is harmless: its memory
    // manager is still null and libjpeg then does nothing.
    DecompressGuard guard(cinfo);
    if (!CreateAndReadHeader(&cinfo, &err, file)) {
        Fail();
    }

    const std::uint64_t width = cinfo.output_width;
    const std::uint64_t height = cinfo.output_height;
    if (width == 0 || height == 0 || width * height * 4 > MaxPixelBytes ||
        cinfo.output_components != 4) {
        Fail();
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBX8888);
    if (image.isNull()) {
        Fail();
    }
    if (!DecodeScanlines(&cinfo, &err, image.bits(), image.bytesPerLine())) {
        Fail();
    }
    if (cinfo.out_color_space == JCS_CMYK) {
        ConvertCmykToRgbx(image, cinfo.saw_Adobe_marker);
    }
    return image;
}
