#pragma once

#include "pictures/PicturePart.h"

#include <QSize>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

// What one picture may cost, whatever its bytes: enough for a 16-megapixel
// photo, progressive too, and no picture file up to 10 MB loads for longer
// than a second.
// The most pixels a picture may declare.
inline constexpr std::uint64_t MaxPicturePixels = std::uint64_t{1} << 24;
// The most scans a progressive picture may have; real ones have about ten,
// and each costs a pass over the whole picture.
inline constexpr int MaxJpegScans = 50;
// libjpeg's own working memory, mostly the coefficients that a progressive
// picture collects before its first row comes out (a 4000 x 3000 photo
// without chroma subsampling needs 69 MiB).
inline constexpr long MaxJpegLibraryMemory = 96L * 1024 * 1024;

// Decodes a JPEG stream with libjpeg. With a box, only the part of the picture
// that the box shows (ShownInBox) is kept and converted; without one, the whole
// picture. Either way every byte of picture data is decoded, so damage
// anywhere fails the load. Colour, grayscale, CMYK and YCCK pictures all give
// Format_RGB32 pixels, which Qt paints without converting. Any failure
// (damaged or truncated data, a size or cost over the limits above) raises
// Exception("JPEG error").
// The file stays open for the caller to close.
PicturePart DecodeJpeg(std::FILE* file, const std::optional<QSize>& box);
PicturePart DecodeJpeg(std::span<const std::uint8_t> bytes, const std::optional<QSize>& box);

// How a photo will be scaled into a box: to cover it, and then be cut to it, or
// to fit inside it whole.
enum class BoxScaling { Cover, Fit };

// Decodes a photo of any size JPEG allows (65500 pixels a side) that is to be
// scaled into `box`, given in the photo's stored orientation, as `scaling`
// says. libjpeg scales while it decodes, by the smallest of its factors 1/8,
// 2/8 ... 8/8 that still leaves the photo at least as large as the box needs
// it, so a 50-megapixel photo costs about a sixtieth of its full size; a photo
// smaller than that comes out at its own size. The decoded photo may have at
// most MaxPicturePixels; the scan and memory limits above hold as well. Every
// byte is decoded, as above; failures raise Exception("JPEG error").
QImage DecodeJpegForBox(std::FILE* file, QSize box, BoxScaling scaling);
QImage DecodeJpegForBox(std::span<const std::uint8_t> bytes, QSize box, BoxScaling scaling);

// The size a JPEG stream's header declares, read without decoding any pixel;
// empty when there is no readable header.
QSize JpegHeaderSize(std::span<const std::uint8_t> bytes);
