/*
 * Averages square blocks of source pixels into one output pixel each, one output row at a time.
 * The colour sums for a row of blocks are gathered while the source rows are read in memory order,
 * then divided and written. Transparency is blended onto white for each source pixel before the
 * averaging.
 */
#include "pictures/ShrinkPixels.h"

#include <algorithm>
#include <vector>

namespace pictures {

QImage ShrinkOnWhite(const InterleavedPixels& pixels, int factor) {
    factor = std::max(factor, 1);
    const int width = pixels.size.width(), height = pixels.size.height();
    // Rounded up so that a partial block at the edge still gets a pixel: width 10 with factor 4
    // gives 3, the last covering 2 columns.
    const int outWidth = (width + factor - 1) / factor;
    const int outHeight = (height + factor - 1) / factor;
    QImage shrunk(outWidth, outHeight, QImage::Format_RGB32);
    if (shrunk.isNull())
        return shrunk;
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(outWidth) * 3);
    for (int outY = 0; outY < outHeight; ++outY) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = outY * factor, bottom = std::min(top + factor, height);
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* pixel =
                pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.stride;
            std::uint64_t* sum = sums.data();
            for (int left = 0; left < width; left += factor, sum += 3) {
                const int right = std::min(left + factor, width);
                if (pixels.alpha) {
                    for (int x = left; x < right; ++x, pixel += 4) {
                        // Over white: c * a + 255 * (255 - a), in 255ths.
                        const std::uint32_t a = pixel[3], white = 255 * (255 - a);
                        // Adding 127 rounds to nearest: c = 0 with a = 128 gives (0 + 32385 + 127)
                        // / 255 = 127.
                        for (int c = 0; c < 3; ++c)
                            sum[c] += (pixel[c] * a + white + 127) / 255;
                    }
                } else {
                    for (int x = left; x < right; ++x, pixel += 3) {
                        sum[0] += pixel[0];
                        sum[1] += pixel[1];
                        sum[2] += pixel[2];
                    }
                }
            }
        }
        auto* row = reinterpret_cast<QRgb*>(shrunk.scanLine(outY));
        for (int outX = 0; outX < outWidth; ++outX) {
            const int left = outX * factor, right = std::min(left + factor, width);
            // Blocks at the right and lower edges hold fewer pixels, so the divisor is the real
            // count, not factor * factor.
            const std::uint64_t count = static_cast<std::uint64_t>((right - left) * (bottom - top));
            const std::uint64_t* sum = &sums[static_cast<std::size_t>(outX) * 3];
            row[outX] = qRgb(static_cast<int>((sum[0] + count / 2) / count),
                             static_cast<int>((sum[1] + count / 2) / count),
                             static_cast<int>((sum[2] + count / 2) / count));
        }
    }
    return shrunk;
}

} // namespace pictures
