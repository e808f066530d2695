#pragma once

#include <QColor>
#include <functional>
#include <string>

// Test pictures, compressed with libjpeg. By default at quality 100 without
// chroma subsampling: a block of 8 x 8 pixels of one colour (aligned to the
// picture's top-left corner) then decodes to that colour within a step or two.

// The colour of the pixel at (x, y).
using PixelColour = std::function<QColor(int x, int y)>;

// Grayscale uses the red channel. The four-channel kinds carry the colour as
// CMYK with black ink (k = 255 - the largest of red, green and blue): Adobe
// files store the inks inverted and say so in an Adobe marker; the plain
// kinds store them as they are, without the marker, so the decoder takes
// them for CMYK. YCCK is CMYK with the inks turned into luminance and colour
// difference, which an Adobe marker announces.
enum class JpegKind { Colour, Grayscale, Cmyk, CmykPlain, Ycck, YcckPlain };

struct JpegOptions {
    JpegKind kind = JpegKind::Colour;
    int quality = 100;
    bool subsampled = false; // chroma at half size both ways, as cameras write it
    bool progressive = false;
    // With `progressive`: this many scans, each a single coefficient of one
    // component (first its upper bits, later the last bit), after one scan
    // for all DC coefficients; a valid progression, at most 1 + 126 per
    // component. 0: libjpeg's usual ten or so.
    int scans = 0;
    bool arithmetic = false;
    int restartInterval = 0; // MCUs between restart markers; 0: none
    bool optimized = false;  // Huffman tables made for this picture
};

// A JPEG file of width x height pixels, as bytes.
std::string EncodeJpeg(int width, int height, const PixelColour& colour,
                       const JpegOptions& options);
std::string EncodeJpeg(int width, int height, const PixelColour& colour,
                       JpegKind kind = JpegKind::Colour);

// A picture of width x height in blocks of 8 x 8 pixels, each block a colour
// of its own: shows any shift of the picture by a pixel.
QColor BlockColour(int x, int y);
