#pragma once

#include "pictures/JpegDecoder.h"
#include "pictures/PhotoFile.h"

#include <QImage>
#include <QSize>

namespace pictures {

// A photo decoded and turned upright.
struct UprightPhoto {
    QImage pixels;  // possibly scaled down already, never below what the box needs
    QSize fullSize; // the photo upright, at its full size
};

// Decodes an opened photo from its own descriptor, rereading it from the
// start: a JPEG scaled while it is decoded so that it still covers or fits
// `box` (given upright) as `scaling` says, and turned as its EXIF orientation
// says; a PNG or WebP through Qt's reader, at most MaxPicturePixels, with
// transparent parts on white; a HEIC or AVIF through libheif (HeifDecoder.h). Throws errors::Error:
// Unreadable for damaged data, Refused for a PNG, WebP, HEIC or AVIF with too many pixels.
UprightPhoto DecodePhoto(PhotoFile photo, QSize box, BoxScaling scaling);

} // namespace pictures
