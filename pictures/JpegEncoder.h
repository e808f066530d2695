#pragma once

#include <QImage>
#include <string>

namespace pictures {

// Compresses `picture` with libjpeg into a baseline (sequential, Huffman-coded)
// JFIF file, as bytes. Transparent parts must already be filled in: the alpha
// channel is dropped. Throws std::runtime_error when libjpeg fails.
std::string EncodeBaselineJpeg(const QImage& picture, int quality = 90);

} // namespace pictures
