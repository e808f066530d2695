/*
 * Compresses a picture, given as a function of the pixel position, into a JPEG in memory.
 * EncodeJpeg sets up libjpeg in the order it needs (input format, defaults, then deviations from
 * them), asks for the colours row by row and turns each into the channels of the chosen kind. The
 * Compressor owns libjpeg's state and the output buffer, so the result is copied out before it
 * goes.
 */
#include "support/JpegWriter.h"

#include <algorithm>
#include <array>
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

// Must stay where it was built: cinfo points to err, and libjpeg keeps the addresses of buffer and
// size.
struct Compressor {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Compressor() {
        // The error handler comes first, because jpeg_create_compress already reports through it.
        cinfo.err = jpeg_std_error(&err);
        err.error_exit = AbortOnError;
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &size);
    }
    ~Compressor() {
        jpeg_destroy_compress(&cinfo);
        // The buffer comes from malloc inside libjpeg, which leaves freeing it to the caller.
        std::free(buffer);
    }
};

bool IsFourChannel(JpegKind kind) {
    return kind != JpegKind::Colour && kind != JpegKind::Grayscale;
}

bool IsAdobe(JpegKind kind) {
    return kind == JpegKind::Cmyk || kind == JpegKind::Ycck;
}

// The inks of a colour, 0 = none: black takes what all three share.
std::array<int, 4> Inks(const QColor& q) {
    const int brightest = std::max({q.red(), q.green(), q.blue()});
    // Pure black would divide by zero below.
    if (brightest == 0) {
        return {0, 0, 0, 255};
    }
    auto ink = [&](int channel) {
        // Rounded to the nearest step. For (200, 100, 50) the inks are 0, (25500 + 100) / 200 =
        // 128 and (38250 + 100) / 200 = 191, with black 255 - 200 = 55.
        return (255 * (brightest - channel) + brightest / 2) / brightest;
    };
    return {ink(q.red()), ink(q.green()), ink(q.blue()), 255 - brightest};
}

void WritePixel(JpegKind kind, const QColor& q, unsigned char* p) {
    if (kind == JpegKind::Grayscale) {
        p[0] = static_cast<unsigned char>(q.red());
    } else if (kind == JpegKind::Colour) {
        p[0] = static_cast<unsigned char>(q.red());
        p[1] = static_cast<unsigned char>(q.green());
        p[2] = static_cast<unsigned char>(q.blue());
    } else {
        const auto inks = Inks(q);
        for (int i = 0; i < 4; ++i) {
            p[i] = static_cast<unsigned char>(IsAdobe(kind) ? 255 - inks[i] : inks[i]);
        }
    }
}

// A progression of `count` scans: all DC coefficients, then one AC
// coefficient of one component a scan, first without its lowest bit, then
// that bit.
std::vector<jpeg_scan_info> SingleCoefficientScans(int components, int count) {
    std::vector<jpeg_scan_info> scans;
    jpeg_scan_info dc{};
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c) {
        dc.component_index[c] = c;
    }
    scans.push_back(dc);
    // Each pass gives 63 scans a component: the first with Ah = 0, Al = 1, the second with Ah = 1,
    // Al = 0. Three components make 1 + 2 * 3 * 63 = 379 scans in all.
    for (int refine = 0; refine < 2; ++refine) {
        for (int c = 0; c < components; ++c) {
            for (int k = 1; k < DCTSIZE2; ++k) {
                jpeg_scan_info scan{};
                scan.comps_in_scan = 1;
                scan.component_index[0] = c;
                scan.Ss = scan.Se = k;
                scan.Ah = refine;
                scan.Al = 1 - refine;
                scans.push_back(scan);
            }
        }
    }
    // Growing the list would add zeroed scans without components.
    if (count > static_cast<int>(scans.size())) {
        std::abort();
    }
    scans.resize(static_cast<std::size_t>(count));
    return scans;
}

} // namespace

std::string EncodeJpeg(int width, int height, const PixelColour& colour,
                       const JpegOptions& options) {
    Compressor c;
    auto& cinfo = c.cinfo;
    const JpegKind kind = options.kind;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kind == JpegKind::Grayscale ? 1 : IsFourChannel(kind) ? 4 : 3;
    cinfo.in_color_space = kind == JpegKind::Grayscale ? JCS_GRAYSCALE
                           : IsFourChannel(kind)       ? JCS_CMYK
                                                       : JCS_RGB;
    // Derives the file's colour space from in_color_space, so that must be set before, and
    // everything that departs from the defaults after.
    jpeg_set_defaults(&cinfo);
    if (kind == JpegKind::Ycck || kind == JpegKind::YcckPlain) {
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    }
    // After the colour space, which would turn the marker back on.
    cinfo.write_Adobe_marker = IsAdobe(kind);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    // Equal factors keep the chroma at full size; the default for colour halves it both ways.
    if (!options.subsampled) {
        for (int i = 0; i < cinfo.num_components; ++i) {
            cinfo.comp_info[i].h_samp_factor = 1;
            cinfo.comp_info[i].v_samp_factor = 1;
        }
    }
    // Declared out here because cinfo only points to the scans and needs them until compression
    // has finished.
    std::vector<jpeg_scan_info> scans;
    if (options.progressive && options.scans > 0) {
        scans = SingleCoefficientScans(cinfo.num_components, options.scans);
        cinfo.scan_info = scans.data();
        cinfo.num_scans = options.scans;
    } else if (options.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    cinfo.arith_code = options.arithmetic;
    cinfo.optimize_coding = options.optimized;
    cinfo.restart_interval = static_cast<unsigned int>(options.restartInterval);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width * cinfo.input_components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            WritePixel(kind, colour(x, y), row.data() + x * cinfo.input_components);
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Finishing has set buffer and size to their final values.
    return std::string(reinterpret_cast<const char*>(c.buffer), c.size);
}

std::string EncodeJpeg(int width, int height, const PixelColour& colour, JpegKind kind) {
    JpegOptions options;
    options.kind = kind;
    return EncodeJpeg(width, height, colour, options);
}

QColor BlockColour(int x, int y) {
    const int bx = x / 8;
    const int by = y / 8;
    // Each channel lies within 40 to 239. Pixels 8 to 15 of the top row are block (1, 0): 37 + 40
    // = 77, 7 + 40 = 47, 29 + 40 = 69.
    return QColor((bx * 37 + by * 11) % 200 + 40, (by * 53 + bx * 7) % 200 + 40,
                  ((bx + by) * 29) % 200 + 40);
}
