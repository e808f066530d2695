/*
 * Makes small pictures in memory and samples pixels of finished ones. Both encoders take their
 * pixels from one colour rule, so a JPEG and a PNG of equal size show the same four quarters. The
 * EXIF step works on an already encoded JPEG and leaves its picture data untouched.
 */
#include "PhotoFixture.h"

#include "support/JpegWriter.h"

#include <QBuffer>
#include <cstdlib>
#include <libexif/exif-data.h>
#include <memory>
#include <stdexcept>

namespace {

// Halves round down, so an odd middle column or row counts as right or bottom: with width 5, x = 2
// is already right.
QColor Quarter(int x, int y, int width, int height) {
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return bottom ? (right ? BottomRight : BottomLeft) : (right ? TopRight : TopLeft);
}

} // namespace

std::string QuarterJpeg(int width, int height) {
    return EncodeJpeg(width, height, [=](int x, int y) { return Quarter(x, y, width, height); });
}

std::string QuarterPng(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, Quarter(x, y, width, height));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes.toStdString();
}

std::string WithExifOrientation(const std::string& jpeg, int orientation) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(exif_data_new(),
                                                                     &exif_data_unref);
    exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);
    ExifEntry* entry = exif_entry_new();
    // The entry must be in its directory before it is initialized: libexif gives no data to an
    // entry without a parent, and the write below needs that data.
    exif_content_add_entry(data->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(orientation));
    exif_entry_unref(entry); // the directory holds it now

    unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data.get(), &block, &size); // "Exif\0\0" and the TIFF data
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(block, &std::free);
    if (!block || jpeg.compare(0, 2, "\xFF\xD8") != 0)
        throw std::runtime_error("cannot build the EXIF fixture");
    // The segment length counts its own two bytes but not the marker, high byte first: a block of
    // 100 bytes gives 102, stored as 00 66.
    const unsigned length = size + 2;
    std::string app1 = "\xFF\xE1";
    app1 += static_cast<char>(length >> 8);
    app1 += static_cast<char>(length & 0xFF);
    app1.append(reinterpret_cast<const char*>(block), size);
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

std::array<QColor, 4> Corners(const QImage& picture) {
    // Stays two pixels clear of each edge: at width 200 the columns are 2 and 197.
    const int r = picture.width() - 3, b = picture.height() - 3;
    return {picture.pixelColor(2, 2), picture.pixelColor(r, 2), picture.pixelColor(2, b),
            picture.pixelColor(r, b)};
}

bool Near(QColor got, QColor want) {
    return std::abs(got.red() - want.red()) < 24 && std::abs(got.green() - want.green()) < 24 &&
           std::abs(got.blue() - want.blue()) < 24;
}
