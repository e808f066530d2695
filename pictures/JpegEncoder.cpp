#include "pictures/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace pictures {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands us a pointer to it
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OutputMessage(j_common_ptr) {}

// Holds the setjmp; its frame and libjpeg's below it hold no C++ object with a
// destructor, so the longjmp skips nothing.
bool Compress(jpeg_compress_struct* cinfo, ErrorManager* err, const QImage& rgb, int quality,
              unsigned char** buffer, unsigned long* size) {
    if (setjmp(err->jump))
        return false;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo->image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo); // sequential Huffman coding: a baseline JPEG
    jpeg_set_quality(cinfo, quality, TRUE);
    cinfo->optimize_coding = TRUE; // smaller tables, still baseline
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

std::string EncodeBaselineJpeg(const QImage& picture, int quality) {
    if (picture.isNull())
        throw std::runtime_error("leeres Bild");
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = OutputMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = Compress(&cinfo, &err, rgb, quality, &buffer, &size);
    // libjpeg allocated the buffer with malloc; ours to free on every way out.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
    jpeg_destroy_compress(&cinfo);
    if (!done)
        throw std::runtime_error("JPEG-Kodierung fehlgeschlagen");
    return std::string(reinterpret_cast<const char*>(buffer), size);
}

} // namespace pictures
