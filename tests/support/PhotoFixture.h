#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>
#include <string>

// Photos to make quiz pictures from: four quarters of one colour each, so that any
// turn or mirror shows in the corners.
inline const QColor TopLeft(255, 0, 0), TopRight(0, 255, 0), BottomLeft(0, 0, 255),
    BottomRight(255, 255, 0);

// Such a photo as an image, its quarters meeting at (width / 2, height / 2).
QImage QuarterImage(int width, int height);

// Where the quarters meet in `picture` (a photo as above, or a cut of one): the
// first column of row 0 and the first row of column 0 whose colour differs
// from the top left; -1 for either where there is none.
QPoint InnerCorner(const QImage& picture);

// The JPEG of such a photo, as bytes.
std::string QuarterJpeg(int width, int height);

// The PNG of such a photo, as bytes.
std::string QuarterPng(int width, int height);

// A PNG that declares width x height and ends where its pixels would begin.
std::string PngHeaderOnly(int width, int height);

// `jpeg` (a JPEG file as bytes) with an EXIF block whose orientation tag says
// `orientation`; inserted right after the start marker, where cameras put it.
std::string WithExifOrientation(const std::string& jpeg, int orientation);

// A HEIC or AVIF photo of tests/pictures/heif (made by
// tools/make_heif_fixtures.sh) as bytes: quarters as above, shown 64 x 32 and
// stored otherwise (gedreht: turned, gespiegelt: mirrored, ungerade: 63 x 31,
// padded and cropped back).
std::string HeifPhoto(const std::string& name);

// `heif` with every 'ispe' box (the size a stored image declares) saying
// width x height.
std::string WithIspeSize(const std::string& heif, std::uint32_t width, std::uint32_t height);

// A HEIF file whose primary item, a grid, is put together from `tiles` tiles:
// as much of one as counting the tiles needs.
std::string GridOfTiles(std::uint16_t tiles);

// The colour near each corner: top left, top right, bottom left, bottom right.
std::array<QColor, 4> Corners(const QImage& picture);

// Equal within what JPEG compression changes.
bool Near(QColor got, QColor want);
