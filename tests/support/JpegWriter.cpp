#include "support/JpegWriter.h"

#include <cstdio>
#include <cstdlib>
#include <vector>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

// Encoding test pictures never fails; if it does, the test cannot go on (and an
// exception must not cross libjpeg's C frames).
[[noreturn]] void AbortOnError(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::abort();
}

struct Compressor {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Compressor() {
        cinfo.err = jpeg_std_error(&err);
        err.error_exit = AbortOnError;
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &size);
    }
    ~Compressor() {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

} // namespace

std::string EncodeJpeg(int width, int height, const PixelColour& colour, JpegKind kind) {
    Compressor c;
    auto& cinfo = c.cinfo;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kind == JpegKind::Grayscale ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    cinfo.in_color_space = kind == JpegKind::Grayscale ? JCS_GRAYSCALE
                           : kind == JpegKind::Cmyk    ? JCS_CMYK
                                                       : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width * cinfo.input_components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const QColor q = colour(x, y);
            unsigned char* p = row.data() + x * cinfo.input_components;
            if (kind == JpegKind::Grayscale) {
                p[0] = static_cast<unsigned char>(q.red());
            } else if (kind == JpegKind::Cmyk) {
                // Adobe CMYK: stored inverted, so the stored value is 255 - ink
                // = the RGB value itself with no black ink (stored 255).
                p[0] = static_cast<unsigned char>(q.red());
                p[1] = static_cast<unsigned char>(q.green());
                p[2] = static_cast<unsigned char>(q.blue());
                p[3] = 255;
            } else {
                p[0] = static_cast<unsigned char>(q.red());
                p[1] = static_cast<unsigned char>(q.green());
                p[2] = static_cast<unsigned char>(q.blue());
            }
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    return std::string(reinterpret_cast<const char*>(c.buffer), c.size);
}

QColor BlockColour(int x, int y) {
    const int bx = x / 8;
    const int by = y / 8;
    return QColor((bx * 37 + by * 11) % 200 + 40, (by * 53 + bx * 7) % 200 + 40,
                  ((bx + by) * 29) % 200 + 40);
}
