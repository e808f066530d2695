#pragma once

#include <QImage>
#include <cstdio>

// Decodes the whole JPEG stream read from `file` (libjpeg) into a new picture:
// colour, grayscale and CMYK JPEGs give a Format_RGBX8888 image. Any failure,
// a stream that ends early included, raises Exception("JPEG error"); the file
// stays open for the caller to close.
QImage DecodeJpeg(std::FILE* file);
