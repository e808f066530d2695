/*
 * Finds places in a JPEG by stepping from marker to marker with the segments' own lengths,
 * starting after SOI. The edits then overwrite bytes at fixed distances from the frame header, or
 * copy a scan in front of the end marker. Walking off the end of the data throws std::logic_error.
 */
#include "support/JpegEdits.h"

#include <cstdlib>
#include <stdexcept>

namespace {

unsigned char At(const std::string& jpeg, std::size_t i) {
    if (i >= jpeg.size()) {
        throw std::logic_error("JPEG fixture ends inside a marker segment");
    }
    return static_cast<unsigned char>(jpeg[i]);
}

// The offset just past the marker segment that starts at `marker`.
std::size_t SegmentEnd(const std::string& jpeg, std::size_t marker) {
    // The big-endian length counts its own two bytes but not the marker: FF C0 00 11 at offset 20
    // ends at 20 + 2 + 17 = 39.
    return marker + 2 + (std::size_t{At(jpeg, marker + 2)} << 8 | At(jpeg, marker + 3));
}

// The offset of the first marker at or after `from` that is not inside a
// segment or entropy-coded data (FF 00 is stuffing, FF D0-D7 a restart).
std::size_t NextMarker(const std::string& jpeg, std::size_t from) {
    for (std::size_t i = from; i + 1 < jpeg.size(); ++i) {
        const unsigned char next = At(jpeg, i + 1);
        // FF before another FF is a fill byte, so the last FF of a run is taken as the marker's
        // start.
        if (At(jpeg, i) == 0xFF && next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) {
            return i;
        }
    }
    throw std::logic_error("JPEG fixture has no further marker");
}

bool IsFrameHeader(unsigned char code) {
    // The three codes left out lie in the range but are no frame headers: C4 defines Huffman
    // tables, C8 is reserved, CC sets arithmetic conditioning.
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

void PutWord(std::string& jpeg, std::size_t at, int value) {
    jpeg[at] = static_cast<char>(value >> 8 & 0xFF);
    jpeg[at + 1] = static_cast<char>(value & 0xFF);
}

} // namespace

std::size_t FrameHeaderAt(const std::string& jpeg) {
    std::size_t marker = 2; // after SOI
    while (!IsFrameHeader(At(jpeg, marker + 1))) {
        marker = SegmentEnd(jpeg, marker);
    }
    return marker;
}

std::size_t ScanDataAt(const std::string& jpeg) {
    std::size_t marker = FrameHeaderAt(jpeg);
    while (At(jpeg, marker + 1) != 0xDA) {
        marker = SegmentEnd(jpeg, marker);
    }
    return SegmentEnd(jpeg, marker);
}

std::string WithDeclaredSize(std::string jpeg, int width, int height) {
    // FF Cn, length (2), precision (1), height (2), width (2)
    const std::size_t sof = FrameHeaderAt(jpeg);
    PutWord(jpeg, sof + 5, height);
    PutWord(jpeg, sof + 7, width);
    return jpeg;
}

std::string WithPrecision(std::string jpeg, int bits) {
    // Precision follows the marker (2 bytes) and the length (2 bytes).
    jpeg[FrameHeaderAt(jpeg) + 4] = static_cast<char>(bits);
    return jpeg;
}

std::string WithLastScanRepeated(const std::string& jpeg, int extra) {
    std::size_t lastScan = std::string::npos;
    std::size_t marker = FrameHeaderAt(jpeg);
    while (At(jpeg, marker + 1) != 0xD9) {  // EOI
        if (At(jpeg, marker + 1) == 0xDA) { // SOS: header, then entropy-coded data
            lastScan = marker;
            // Entropy-coded data has no length field, so its end has to be searched for.
            marker = NextMarker(jpeg, SegmentEnd(jpeg, marker));
        } else {
            marker = SegmentEnd(jpeg, marker);
        }
    }
    if (lastScan == std::string::npos) {
        throw std::logic_error("JPEG fixture has no scan");
    }
    // The loop stopped at EOI, so this is everything from the last SOS up to it.
    const std::string scan = jpeg.substr(lastScan, marker - lastScan);
    std::string repeated = jpeg.substr(0, marker);
    repeated.reserve(jpeg.size() + scan.size() * static_cast<std::size_t>(extra));
    for (int i = 0; i < extra; ++i) {
        repeated += scan;
    }
    return repeated + jpeg.substr(marker);
}
