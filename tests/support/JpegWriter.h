#pragma once

#include <QColor>
#include <functional>
#include <string>

// Test pictures, compressed with libjpeg at quality 100 without chroma
// subsampling: a block of 8 x 8 pixels of one colour (aligned to the picture's
// top-left corner) decodes to that colour within a step or two.

// The colour of the pixel at (x, y).
using PixelColour = std::function<QColor(int x, int y)>;

enum class JpegKind { Colour, Grayscale, Cmyk };

// A JPEG file of width x height pixels, as bytes. Grayscale uses the red
// channel; CMYK is written the Adobe way (inverted inks) with the colour's
// plain CMY conversion (k = 0).
std::string EncodeJpeg(int width, int height, const PixelColour& colour,
                       JpegKind kind = JpegKind::Colour);

// A picture of width x height in blocks of 8 x 8 pixels, each block a colour
// of its own: shows any shift of the picture by a pixel.
QColor BlockColour(int x, int y);
