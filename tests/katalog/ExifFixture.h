#pragma once

#include <string>

// `jpeg` (a JPEG file as bytes) with an EXIF block, written by libexif, whose
// orientation tag says `orientation`; inserted right after the start marker,
// where cameras put it.
std::string WithExifOrientation(const std::string& jpeg, int orientation);
