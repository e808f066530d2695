// Arbitrary bytes through the picture decoding that a picture box uses: the
// error manager, the size, scan and memory limits, cropping and skipping rows.
// Inputs that start like a HEIC or AVIF file go through the phone photos'
// decoding (tile count, size limits, libheif) instead.
// Inputs of odd length go into the program's own box, the others into one
// smaller than most seeds, so that the small pictures that fuzz fast are
// cropped too.
#include "errors/Error.h"
#include "errors/Exceptions.h"
#include "pictures/HeifDecoder.h"
#include "pictures/JpegDecoder.h"
#include "pictures/PhotoFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// libjpeg is the system's library, built without coverage instrumentation, so
// the fuzzer sees only the edges of our own code. These counters, which
// libFuzzer reads as coverage, tell it what kinds of frame and scan headers
// an input holds and how far the decoding got, so that it keeps inputs that
// reach new corners of the library.
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t headerFeatures[1 << 14];

// Marks a feature as seen; how often does not matter.
void Feature(unsigned kind, unsigned value) {
    const unsigned hash = (kind * 0x9E3779B1u) ^ (value * 0x85EBCA77u);
    headerFeatures[(hash ^ hash >> 15) % sizeof headerFeatures] = 1;
}

// Markers by what they do: all application segments are one kind, all
// restarts another, and codes that mean nothing to a decoder a third.
unsigned MarkerKind(unsigned code) {
    if (code >= 0xE0 && code <= 0xEF) {
        return 0xE0;
    }
    if (code >= 0xD0 && code <= 0xD7) {
        return 0xD0;
    }
    return code >= 0xC0 ? code : 0;
}

unsigned Capped(unsigned value, unsigned most) {
    return std::min(value, most);
}

unsigned SizeClass(unsigned pixels) {
    return pixels == 0 ? 0 : pixels % 16 + 16 * (pixels < 13 ? 1 : pixels < 300 ? 2 : 3);
}

// Walks the marker segments and records what the headers declare.
void RecordHeaders(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 2;
    unsigned scans = 0;
    unsigned previous = 0;
    while (i + 4 <= size && data[i] == 0xFF) {
        const unsigned code = data[i + 1];
        const std::size_t length = std::size_t{data[i + 2]} << 8 | data[i + 3];
        const std::uint8_t* segment = data + i + 4;
        const std::size_t available = size - i - 4;
        Feature(1, previous << 8 | MarkerKind(code)); // which marker follows which
        previous = MarkerKind(code);
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xCC && available >= 6) {
            const unsigned components = segment[5];
            Feature(2, code << 8 | Capped(segment[0], 16)); // coding and precision
            Feature(3, SizeClass(segment[1] << 8 | segment[2]));
            Feature(4, SizeClass(segment[3] << 8 | segment[4]));
            Feature(5, Capped(components, 5));
            for (unsigned c = 0; c < 4 && c < components && 6 + 3 * c + 2 < available; ++c) {
                Feature(6, c << 8 | segment[6 + 3 * c + 1]); // sampling factors
            }
        } else if (code == 0xDA && available >= 1) {
            const unsigned components = segment[0];
            const std::size_t tail = 1 + 2 * std::size_t{components};
            if (tail + 3 <= available) {
                // spectral selection and successive approximation, by kind
                const unsigned ss = segment[tail], se = segment[tail + 1];
                const unsigned band = ss == 0 ? (se == 0 ? 0 : 1) : ss == se ? 2 : se == 63 ? 3 : 4;
                Feature(7, Capped(components, 5) << 12 | band << 8 |
                               Capped(segment[tail + 2] >> 4, 14) << 4 |
                               Capped(segment[tail + 2] & 15, 14));
            }
            Feature(8, std::min(++scans, 64u));
            // The entropy-coded data runs to the next marker that is no
            // stuffing or restart.
            std::size_t next = i + 2 + length;
            while (next + 1 < size && !(data[next] == 0xFF && data[next + 1] != 0 &&
                                        (data[next + 1] < 0xD0 || data[next + 1] > 0xD7))) {
                ++next;
            }
            i = next;
            continue;
        } else if (code == 0xEE && available >= 12) {
            Feature(9, Capped(segment[11], 3)); // Adobe colour transform
        } else if (code == 0xD9) {
            break;
        }
        i += 2 + length;
    }
}

} // namespace

// A decode may hold up to libjpeg's memory limit; memory freed a moment ago
// need not wait in AddressSanitizer's quarantine long enough to add up to
// more, so that the fuzzer's memory limit measures one decode.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

namespace {

// A phone photo's decoding either refuses or gives pixels within the limits.
void DecodePhonePhoto(const std::uint8_t* data, std::size_t size, pictures::PhotoFormat format) {
    try {
        const pictures::UprightPhoto photo = pictures::DecodeHeif(
            {data, size}, "foto", format == pictures::PhotoFormat::Avif ? "AVIF" : "HEIC",
            QSize(200, 300), BoxScaling::Cover);
        if (photo.pixels.isNull() ||
            std::uint64_t(photo.fullSize.width()) * std::uint64_t(photo.fullSize.height()) >
                pictures::MaxHeifPixels) {
            std::abort();
        }
        Feature(12, 1);
    } catch (const errors::Error&) {
        Feature(12, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto format = pictures::SniffFormat(
        {reinterpret_cast<const char*>(data), std::min(size, pictures::SniffedBytes)});
    if (format == pictures::PhotoFormat::Heic || format == pictures::PhotoFormat::Avif) {
        DecodePhonePhoto(data, size, format);
        return 0;
    }
    const QSize box = size % 2 ? QSize(200, 300) : QSize(13, 21);
    RecordHeaders(data, size);
    if (size % 3 == 0) {
        // Also as a photo for the catalogue tool, scaled while it is decoded.
        try {
            const QImage photo = DecodeJpegForBox({data, size}, QSize(200, 300),
                                                  size % 2 ? BoxScaling::Cover : BoxScaling::Fit);
            if (photo.isNull() ||
                std::uint64_t(photo.width()) * std::uint64_t(photo.height()) > MaxPicturePixels) {
                std::abort();
            }
            Feature(11, 1);
        } catch (const Exception&) {
            Feature(11, 0);
        }
    }
    try {
        const PicturePart part = DecodeJpeg({data, size}, box);
        const QRect shown = ShownInBox(part.pictureSize, box);
        if (part.pixels.size() != shown.size() || part.origin != shown.topLeft()) {
            std::abort(); // kept something other than what the box shows
        }
        Feature(10, 1);
    } catch (const Exception&) {
        // What the program shows in its error dialog.
        Feature(10, 0);
    }
    return 0;
}
