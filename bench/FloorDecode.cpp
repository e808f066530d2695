/*
 * Decodes an in-memory JPEG into a buffer of four-byte pixels that the caller owns, and supplies
 * the pictures to decode. The picture list is read from disk on the first request and shared by
 * later ones, so file reading stays out of the decoding itself. It is sorted by path, because
 * directory iteration promises no order.
 */
#include "FloorDecode.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
#include <stdexcept>

std::uint8_t FloorDecode(const std::string& jpeg, std::vector<std::uint8_t>& pixels) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr); // the bundled pictures are known to be good
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Has to stand between the header read, which sets the default output format, and the start,
    // which fixes it.
    cinfo.out_color_space = JCS_EXT_BGRX; // the byte order the program decodes into
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t{cinfo.output_width} * 4;
    // A vector reused between calls keeps its capacity; 200 x 300 needs 800 * 300 = 240000 bytes.
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels.front();
}

std::string SourceRoot() {
    return LUMIVORA_SOURCE_DIR;
}

const std::vector<BundledPicture>& BundledPictures() {
    // If the initialiser throws, the static stays unset and the next call tries again.
    static const std::vector<BundledPicture> pictures = [] {
        std::vector<BundledPicture> found;
        for (const auto& entry : std::filesystem::directory_iterator(SourceRoot() + "/data")) {
            if (entry.path().extension() != ".jpg") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            found.push_back({entry.path().string(), std::string(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>())});
        }
        if (found.empty()) {
            throw std::runtime_error("no pictures in " + SourceRoot() + "/data");
        }
        std::sort(found.begin(), found.end(),
                  [](const BundledPicture& a, const BundledPicture& b) { return a.path < b.path; });
        return found;
    }();
    return pictures;
}
