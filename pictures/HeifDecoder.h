#pragma once

#include "pictures/PhotoDecoder.h"

#include <QSize>
#include <cstdint>
#include <span>
#include <string>

namespace pictures {

// What a HEIC or AVIF photo may cost. libheif decodes only at full size: the
// codec's picture, libheif's copy of it and the RGB pixels are held at once,
// about 8 bytes a pixel for a moment (96 MiB for a 12-megapixel photo, as much
// as libheif's own decode takes). So the limits bound memory: a 48-megapixel
// phone photo (8064 x 6048) passes and costs about 400 MiB for a moment;
// nothing larger is decoded, whatever its header says: both the declared size
// ('ispe') and, for HEVC, the size the bitstream codes are looked at.
inline constexpr std::uint64_t MaxHeifPixels = 50'000'000;
// No side longer than this; libheif refuses such a file while it reads it.
inline constexpr int MaxHeifSide = 16384;
// A phone's photo takes a few megabytes; the file is read into memory.
inline constexpr std::uint64_t MaxHeifFileBytes = 64 * 1024 * 1024;
// The most tiles a photo may be put together from (CountTileReferences): a
// 50-megapixel photo in tiles of 256 x 256 with an alpha plane beside it.
inline constexpr std::uint64_t MaxHeifTiles = 2048;

// Decodes a HEIC or AVIF photo (`format` names it in messages) with libheif,
// with the file's rotation, mirroring and crop applied, so that it comes out
// upright; scaled down by a whole factor that still leaves it as large as
// `box` (upright) needs it for `scaling`; transparent parts on white. Throws
// errors::Error with a German message naming `path`: Refused for a photo over
// the limits above, Unreadable for damaged data or a codec that libheif
// cannot decode here.
UprightPhoto DecodeHeif(std::span<const std::uint8_t> file, const std::string& path,
                        const char* format, QSize box, BoxScaling scaling);

// The same from an opened HEIC or AVIF file, read whole from its descriptor.
UprightPhoto DecodeHeif(const PhotoFile& photo, QSize box, BoxScaling scaling);

// Whether this machine's libheif can decode the codec that files of `format`
// (Heic or Avif) normally hold; on some systems the decoders are packages of
// their own.
bool CanDecodeHeif(PhotoFormat format);

} // namespace pictures
