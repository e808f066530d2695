/*
 * Builds or loads test pictures, as bytes or images, and measures them. One function decides the
 * colour of each pixel for the JPEG, the PNG and the plain image, so they agree on where the
 * quarters meet. Other builders assemble or patch file bytes by hand, to set a declared size, an
 * orientation or a tile count.
 */
#include "PhotoFixture.h"

#include "support/JpegWriter.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

QColor Quarter(int x, int y, int width, int height) {
    // With an odd size the middle column or row goes right or down: width 5 gives columns 0 and 1
    // to the left, 2 to 4 to the right.
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return bottom ? (right ? BottomRight : BottomLeft) : (right ? TopRight : TopLeft);
}

std::string BigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string IsoBox(std::string_view type, const std::string& contents) {
    // The size field counts its own four bytes and the four of the type, so six bytes of contents
    // give 14.
    return BigEndian32(static_cast<std::uint32_t>(8 + contents.size())) + std::string(type) +
           contents;
}

} // namespace

std::string QuarterJpeg(int width, int height) {
    return EncodeJpeg(width, height, [=](int x, int y) { return Quarter(x, y, width, height); });
}

QImage QuarterImage(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, Quarter(x, y, width, height));
    return picture;
}

QPoint InnerCorner(const QImage& picture) {
    QPoint corner(-1, -1);
    // Column 0 is the reference, so the search starts at 1; setting the corner ends the loop,
    // which keeps the first match.
    for (int x = 1; x < picture.width() && corner.x() < 0; ++x)
        if (!Near(picture.pixelColor(x, 0), picture.pixelColor(0, 0)))
            corner.setX(x);
    for (int y = 1; y < picture.height() && corner.y() < 0; ++y)
        if (!Near(picture.pixelColor(0, y), picture.pixelColor(0, 0)))
            corner.setY(y);
    return corner;
}

std::string QuarterPng(int width, int height) {
    const QImage picture = QuarterImage(width, height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes.toStdString();
}

std::string PngHeaderOnly(int width, int height) {
    const auto u32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF),
                           char(v & 0xFF)};
    };
    // The explicit length keeps the zero bytes, at which a plain C string would end. The chunk's
    // data is 4 + 4 + 5 = 13 bytes, the length written before it.
    const std::string chunk = "IHDR" + u32(width) + u32(height) + std::string("\x08\x02\0\0\0", 5);
    std::uint32_t crc = 0xFFFFFFFF;
    // CRC-32 taken bit by bit over the chunk's type and data, without its length field; the final
    // inversion follows where the file is put together.
    for (const char c : chunk) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    // The header of the first data chunk, where a reader stops to learn the size.
    return std::string("\x89PNG\r\n\x1A\n", 8) + u32(13) + chunk + u32(~crc) + u32(100) + "IDAT";
}

std::string WithExifOrientation(const std::string& jpeg, int orientation) {
    if (jpeg.compare(0, 2, "\xFF\xD8") != 0)
        throw std::runtime_error("cannot build the EXIF fixture");
    // An APP1 block as cameras write it: "Exif", a little-endian TIFF header,
    // and a first directory with the one orientation entry (a SHORT).
    const auto u16 = [](int v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; };
    const auto u32 = [&](int v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    // Offset 8 places the directory right behind the eight-byte header. The orientation fills two
    // bytes of a four-byte value field, hence the zero after it; the last zero says that no
    // further directory follows.
    const std::string tiff = std::string("II*\0", 4) + u32(8) + u16(1) + u16(0x0112) + u16(3) +
                             u32(1) + u16(orientation) + u16(0) + u32(0);
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker: 26 bytes of TIFF and 6 of
    // "Exif" make 32, so 34 is written.
    const int length = static_cast<int>(exif.size()) + 2;
    const std::string app1 =
        std::string("\xFF\xE1") + char(length >> 8) + char(length & 0xFF) + exif;
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

std::array<QColor, 4> Corners(const QImage& picture) {
    // Samples lie two pixels in from the edges: at width 64, columns 2 and 61.
    const int r = picture.width() - 3, b = picture.height() - 3;
    return {picture.pixelColor(2, 2), picture.pixelColor(r, 2), picture.pixelColor(2, b),
            picture.pixelColor(r, b)};
}

bool Near(QColor got, QColor want) {
    return std::abs(got.red() - want.red()) < 24 && std::abs(got.green() - want.green()) < 24 &&
           std::abs(got.blue() - want.blue()) < 24;
}

std::string HeifPhoto(const std::string& name) {
    std::ifstream in(std::string(HEIF_FIXTURES) + "/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("no test photo " + name);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string WithIspeSize(const std::string& heif, std::uint32_t width, std::uint32_t height) {
    std::string bytes = heif;
    // The match is at the box type; four bytes of type and four of version and flags precede the
    // width. Replacing eight bytes by eight keeps every other offset in the file valid.
    for (auto at = bytes.find("ispe"); at != std::string::npos; at = bytes.find("ispe", at + 1))
        bytes.replace(at + 8, 8, BigEndian32(width) + BigEndian32(height));
    return bytes;
}

std::string GridOfTiles(std::uint16_t tiles) {
    const std::string fullBox(4, '\0');
    std::string references = std::string("\0\1", 2) + // from item 1, the grid
                             static_cast<char>(tiles >> 8) + static_cast<char>(tiles & 0xFF);
    // Tiles take the item ids after the grid's own, so three tiles are 2, 3 and 4.
    for (std::uint32_t item = 2; item < 2u + tiles; ++item)
        references += std::string{static_cast<char>(item >> 8), static_cast<char>(item)};
    const std::string meta = IsoBox(
        "meta",
        fullBox + IsoBox("hdlr", fullBox + std::string(4, '\0') + "pict" + std::string(13, '\0')) +
            IsoBox("pitm", fullBox + std::string("\0\1", 2)) +
            IsoBox("iref", fullBox + IsoBox("dimg", references)));
    return IsoBox("ftyp", std::string("heic") + std::string(4, '\0') + "mif1heic") + meta;
}
