#pragma once

#include "files/RegularFile.h"

#include <string>
#include <string_view>

namespace pictures {

// The formats a photo file may be in, told apart by its first bytes.
enum class PhotoFormat { Empty, Jpeg, Png, WebP, Heic, Avif, Gif, Bmp, Tiff, Other };

// How many first bytes SniffFormat needs to tell every format apart.
inline constexpr std::size_t SniffedBytes = 12;

// What a file's first bytes (up to SniffedBytes of them) say it is, whatever
// the file is called.
PhotoFormat SniffFormat(std::string_view head);

// A photo file opened once for everything that follows: its format was read
// from the opened file itself, so nothing can be swapped in before it is
// decoded. The descriptor's offset is wherever sniffing left it.
struct PhotoFile {
    std::string path; // as given, for messages
    FileDescriptor file;
    PhotoFormat format; // Jpeg, Png, WebP, Heic or Avif: the formats this machine decodes
};

// Opens a photo and accepts it for decoding: a regular file in a format that
// Lumivora reads (WebP only where Qt's plugin is installed, HEIC and AVIF
// where libheif has their decoders), named with that
// format's extension. Throws errors::Error with a German message: NotFound for
// a missing file, Refused for a name that says another format, Unreadable for
// everything else.
PhotoFile OpenPhoto(const std::string& path);

// The path as a message shows it, in German quotation marks.
std::string Quoted(const std::string& path);

} // namespace pictures
