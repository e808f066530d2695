#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

namespace pictures {

// Pixels as a decoder hands them out: rows of 8-bit R, G, B (and A) bytes.
struct InterleavedPixels {
    const std::uint8_t* data;
    int stride; // bytes from one row to the next
    QSize size;
    bool alpha; // four bytes a pixel, the last one opacity
};

// The pixels shrunk by a whole factor, each factor x factor block (less at the
// right and lower edges) averaged into one pixel, with transparent parts put
// on white. One pass over the source and no copy of it at full size, which Qt's
// scaling of a photo of three bytes a pixel would make. Format_RGB32.
QImage ShrinkOnWhite(const InterleavedPixels& pixels, int factor);

} // namespace pictures
