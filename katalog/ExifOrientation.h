#pragma once

#include <QImage>
#include <string>

namespace katalog {

// The EXIF orientation (1 to 8) that a camera wrote into a JPEG file, read with
// libexif; 1 (upright) when the file carries none or an invalid one.
int ReadExifOrientation(const std::string& path);

// Turns a picture as stored into the picture as meant, for an EXIF orientation:
// 2 mirrored, 3 upside down, 4 flipped, 5 transposed, 6 turned a quarter to the
// left (shown after a quarter turn clockwise), 7 transverse, 8 the other way.
QImage ApplyExifOrientation(const QImage& stored, int orientation);

} // namespace katalog
