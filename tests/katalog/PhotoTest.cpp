#include "katalog/Photo.h"

#include "PhotoFixture.h"
#include "katalog/JpegEncoder.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"
#include "toolkit/PictureFile.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using katalog::FitIntoBox;
using katalog::LoadPhoto;
using katalog::PhotoError;

namespace {

struct OrientationCase {
    int orientation;
    bool turned; // width and height swap
    std::array<QColor, 4> corners;
};

class ExifOrientation : public testing::TestWithParam<OrientationCase> {};

} // namespace

TEST_P(ExifOrientation, TurnsThePhotoUpright) {
    const OrientationCase& c = GetParam();
    TempDir dir;
    const std::string path =
        dir.Write("foto.jpg", WithExifOrientation(QuarterJpeg(64, 32), c.orientation));
    const QImage upright = LoadPhoto(path);
    EXPECT_EQ(upright.size(), c.turned ? QSize(32, 64) : QSize(64, 32));
    const auto corners = Corners(upright);
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(Near(corners[i], c.corners[i]))
            << "corner " << i << ": " << corners[i].name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AllEight, ExifOrientation,
    testing::Values(OrientationCase{1, false, {TopLeft, TopRight, BottomLeft, BottomRight}},
                    OrientationCase{2, false, {TopRight, TopLeft, BottomRight, BottomLeft}},
                    OrientationCase{3, false, {BottomRight, BottomLeft, TopRight, TopLeft}},
                    OrientationCase{4, false, {BottomLeft, BottomRight, TopLeft, TopRight}},
                    OrientationCase{5, true, {TopLeft, BottomLeft, TopRight, BottomRight}},
                    OrientationCase{6, true, {BottomLeft, TopLeft, BottomRight, TopRight}},
                    OrientationCase{7, true, {BottomRight, TopRight, BottomLeft, TopLeft}},
                    OrientationCase{8, true, {TopRight, BottomRight, TopLeft, BottomLeft}}),
    [](const auto& info) { return "Orientation" + std::to_string(info.param.orientation); });

TEST(Photo, ReadsAPngAndFillsTransparencyWithWhite) {
    QImage drawing(40, 20, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            drawing.setPixelColor(x, y, TopLeft);
    TempDir dir;
    const std::string path = dir.File("zeichnung.png"); // the name says nothing: contents count
    ASSERT_TRUE(drawing.save(QString::fromStdString(path), "png"));
    const QImage read = LoadPhoto(path);
    ASSERT_EQ(read.size(), QSize(40, 20));
    EXPECT_FALSE(read.hasAlphaChannel());
    EXPECT_EQ(read.pixelColor(5, 5), TopLeft);
    EXPECT_EQ(read.pixelColor(35, 5), QColor(Qt::white));
}

TEST(Photo, RefusesWhatItCannotRead) {
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"brief.jpg", "Liebe Oma", "weder ein JPEG- noch ein PNG-Bild"},
        {"kaputt.jpg", QuarterJpeg(64, 32).substr(0, 300), "lässt sich nicht lesen"},
        {"kaputt.png", std::string("\x89PNG\r\n\x1A\n", 8) + "nonsense", "PNG lässt sich nicht"},
        {"foto.dat", QuarterJpeg(16, 16), "heißt aber nicht auf .jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadPhoto(dir.Write(c.name, c.bytes));
            ADD_FAILURE() << "no error";
        } catch (const PhotoError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(LoadPhoto(dir.File("fehlt.jpg")), PhotoError);
}

TEST(Photo, FitsIntoTheBoxKeepingProportionsWithoutEnlarging) {
    const struct {
        QSize photo, fitted;
    } cases[] = {
        {{4000, 3000}, {200, 150}}, {{3000, 4000}, {200, 266}}, {{1000, 3000}, {100, 300}},
        {{150, 120}, {150, 120}},   {{200, 300}, {200, 300}},   {{5000, 10}, {200, 1}},
    };
    for (const auto& c : cases) {
        QImage photo(c.photo, QImage::Format_RGB32);
        photo.fill(Qt::red);
        EXPECT_EQ(FitIntoBox(photo).size(), c.fitted) << c.photo.width() << "x" << c.photo.height();
    }
}

TEST(Photo, ScalesSmoothly) {
    // Stripes one pixel wide average to an even mix, not to one of the colours.
    QImage stripes(400, 400, QImage::Format_RGB32);
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 400; ++y)
            stripes.setPixelColor(x, y, x % 2 ? Qt::black : Qt::white);
    const QColor mixed = FitIntoBox(stripes).pixelColor(100, 100);
    EXPECT_NEAR(mixed.red(), 128, 20);
}

TEST(JpegEncoder, WritesABaselineJpegThatTheQuizDecodes) {
    const QImage picture = QImage::fromData(QByteArray::fromStdString(QuarterPng(200, 150)));
    const std::string jpeg = katalog::EncodeBaselineJpeg(picture);
    EXPECT_NE(jpeg.find("\xFF\xC0"), std::string::npos) << "no baseline frame header";
    EXPECT_EQ(jpeg.find("\xFF\xC2"), std::string::npos) << "progressive";
    TempDir dir;
    const QImage decoded = LoadPictureFile(dir.Write("bild.jpg", jpeg));
    ASSERT_EQ(decoded.size(), QSize(200, 150));
    const auto corners = Corners(decoded);
    EXPECT_TRUE(Near(corners[0], TopLeft));
    EXPECT_TRUE(Near(corners[3], BottomRight));
}
