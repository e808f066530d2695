// Making quiz pictures from photos: orientation, cut and whole, the formats
// read, and the reasons a photo is refused.
#include "pictures/Photo.h"

#include "PhotoFixture.h"
#include "errors/Error.h"
#include "pictures/JpegEncoder.h"
#include "pictures/PictureFile.h"
#include "support/HangGuard.h"
#include "support/JpegEdits.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"

#include <QImage>
#include <QImageReader>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using errors::Kind;
using pictures::MakeBothQuizPictures;
using pictures::MakeQuizPicture;
using pictures::PhotoFit;
using pictures::QuizPicture;

namespace {

struct OrientationCase {
    int orientation;
    bool turned; // width and height swap
    std::array<QColor, 4> corners;
};

class ExifOrientation : public testing::TestWithParam<OrientationCase> {};

// Whether the pixel is white, as the bands beside a whole photo are.
bool IsWhite(const QImage& picture, int x, int y) {
    return Near(picture.pixelColor(x, y), Qt::white);
}

// The picture in `fit` made the tool's way (one fit) and the editor's way
// (both from one decode); each test checks both.
struct Made {
    const char* how;
    QuizPicture made;
};
std::array<Made, 2> BothWays(const std::string& path, PhotoFit fit) {
    const pictures::QuizPictures both = MakeBothQuizPictures(path);
    return {Made{"one fit", MakeQuizPicture(path, fit)},
            Made{"both", {fit == PhotoFit::Cut ? both.cut : both.whole, both.photoSize}}};
}

} // namespace

TEST_P(ExifOrientation, TurnsThePhotoUpright) {
    const OrientationCase& c = GetParam();
    TempDir dir;
    const std::string path =
        dir.Write("foto.jpg", WithExifOrientation(QuarterJpeg(64, 32), c.orientation));
    // The middle of the photo is cut out, but all four quarters reach into it.
    for (const auto& [how, made] : BothWays(path, PhotoFit::Cut)) {
        SCOPED_TRACE(how);
        EXPECT_EQ(made.photoSize, c.turned ? QSize(32, 64) : QSize(64, 32));
        ASSERT_EQ(made.picture.size(), QSize(200, 300));
        const auto corners = Corners(made.picture);
        for (std::size_t i = 0; i < corners.size(); ++i)
            EXPECT_TRUE(Near(corners[i], c.corners[i]))
                << "corner " << i << ": " << corners[i].name().toStdString();
    }
    // The photo the editor cuts by hand is upright too, at its own size here.
    const QImage photo = MakeBothQuizPictures(path).photo;
    EXPECT_EQ(photo.size(), c.turned ? QSize(32, 64) : QSize(64, 32));
    const auto corners = Corners(photo);
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(Near(corners[i], c.corners[i])) << "photo corner " << i;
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

TEST(Photo, CameraPhotosOfAnySizeBecomeQuizPictures) {
    // 24 megapixels, more than the quiz would load as its own picture. Flat
    // quarters compress to a small file, so the test stays quick.
    JpegOptions camera;
    camera.quality = 80;
    camera.subsampled = true;
    const std::string photo = EncodeJpeg(
        6000, 4000,
        [](int x, int y) {
            return x < 3000 ? (y < 2000 ? TopLeft : BottomLeft)
                            : (y < 2000 ? TopRight : BottomRight);
        },
        camera);
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        QSize photoSize;
        std::array<QColor, 4> corners;
    } cases[] = {
        {"quer.jpg", photo, {6000, 4000}, {TopLeft, TopRight, BottomLeft, BottomRight}},
        {"hochkant.jpg",
         WithExifOrientation(photo, 6),
         {4000, 6000},
         {BottomLeft, TopLeft, BottomRight, TopRight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [how, made] : BothWays(dir.Write(c.name, c.bytes), PhotoFit::Cut)) {
            SCOPED_TRACE(how);
            EXPECT_EQ(made.photoSize, c.photoSize);
            ASSERT_EQ(made.picture.size(), QSize(200, 300));
            const auto corners = Corners(made.picture);
            for (std::size_t i = 0; i < corners.size(); ++i)
                EXPECT_TRUE(Near(corners[i], c.corners[i])) << "corner " << i;
        }
    }
}

TEST(Photo, CutFillsTheBoxAndWholeKeepsEverythingOnWhite) {
    // A photo of a red middle on green: what the cut keeps and where the
    // white bands go show in the picture. Small photos are enlarged too, so
    // that every fruit in the quiz is as large as the others.
    const struct {
        QSize photo;
        PhotoFit fit;
        QSize content; // the photo's part of the 200 x 300 picture
    } cases[] = {
        {{800, 400}, PhotoFit::Cut, {200, 300}},   {{800, 400}, PhotoFit::Whole, {200, 100}},
        {{300, 900}, PhotoFit::Cut, {200, 300}},   {{300, 900}, PhotoFit::Whole, {100, 300}},
        {{400, 600}, PhotoFit::Whole, {200, 300}}, {{80, 40}, PhotoFit::Cut, {200, 300}},
        {{80, 40}, PhotoFit::Whole, {200, 100}},   {{2000, 10}, PhotoFit::Whole, {200, 1}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.photo.width()) + "x" + std::to_string(c.photo.height()) +
                     (c.fit == PhotoFit::Cut ? " cut" : " whole"));
        const int w = c.photo.width(), h = c.photo.height();
        const std::string path = dir.Write("foto.jpg", EncodeJpeg(w, h, [=](int x, int y) {
                                               const bool middle = 4 * x >= w && 4 * x < 3 * w &&
                                                                   4 * y >= h && 4 * y < 3 * h;
                                               return middle ? QColor(Qt::red) : QColor(Qt::green);
                                           }));
        for (const auto& [how, made] : BothWays(path, c.fit)) {
            SCOPED_TRACE(how);
            const QImage& picture = made.picture;
            EXPECT_EQ(made.photoSize, c.photo);
            ASSERT_EQ(picture.size(), QSize(200, 300));
            const int bandX = (200 - c.content.width()) / 2;
            const int bandY = (300 - c.content.height()) / 2;
            const int middleX = bandX + c.content.width() / 2;
            const int middleY = bandY + c.content.height() / 2;
            EXPECT_EQ(IsWhite(picture, middleX, bandY / 2), bandY > 1);
            EXPECT_EQ(IsWhite(picture, bandX / 2, middleY), bandX > 1);
            EXPECT_FALSE(IsWhite(picture, bandX, middleY));
            EXPECT_FALSE(IsWhite(picture, middleX, bandY + c.content.height() - 1));
        }
    }
}

TEST(Photo, CutKeepsTheMiddle) {
    // A landscape photo 900 x 300: the box's proportions keep 200 x 300 of it.
    TempDir dir;
    const std::string path = dir.Write(
        "foto.jpg", EncodeJpeg(900, 300, [](int x, int) {
            return x < 400 ? QColor(Qt::green) : x < 500 ? QColor(Qt::red) : QColor(Qt::blue);
        }));
    const QImage picture = MakeQuizPicture(path).picture;
    ASSERT_EQ(picture.size(), QSize(200, 300));
    // The cut is columns 350 to 549: 50 green, 100 red, 50 blue.
    const struct {
        int x;
        QColor colour;
    } columns[] = {{2, Qt::green}, {40, Qt::green}, {60, Qt::red},
                   {140, Qt::red}, {160, Qt::blue}, {197, Qt::blue}};
    for (const auto& column : columns)
        EXPECT_TRUE(Near(picture.pixelColor(column.x, 150), column.colour)) << column.x;
}

TEST(Photo, ReadsAPngAndFillsTransparencyWithWhite) {
    QImage drawing(40, 60, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 60; ++y)
            drawing.setPixelColor(x, y, TopLeft);
    TempDir dir;
    const std::string path = dir.File("zeichnung.png");
    ASSERT_TRUE(drawing.save(QString::fromStdString(path), "png"));
    const QuizPicture made = MakeQuizPicture(path);
    EXPECT_EQ(made.photoSize, QSize(40, 60));
    ASSERT_EQ(made.picture.size(), QSize(200, 300));
    EXPECT_FALSE(made.picture.hasAlphaChannel());
    EXPECT_EQ(made.picture.pixelColor(50, 150), TopLeft);
    EXPECT_EQ(made.picture.pixelColor(150, 150), QColor(Qt::white));
}

TEST(Photo, ReadsWebPWhereQtCan) {
    if (!QImageReader::supportedImageFormats().contains("webp"))
        GTEST_SKIP() << "Qt's WebP plugin is not installed";
    QImage drawing(200, 300, QImage::Format_RGB32);
    drawing.fill(TopRight);
    TempDir dir;
    const std::string path = dir.File("bild.webp");
    ASSERT_TRUE(drawing.save(QString::fromStdString(path), "webp", 100));
    const QuizPicture made = MakeQuizPicture(path);
    EXPECT_TRUE(Near(made.picture.pixelColor(100, 150), TopRight));
}

// Every photo that cannot become a quiz picture is refused with a German
// reason that names the file, and a kind a program can act on; the editor's
// import of both pictures refuses it alike.
TEST(Photo, RefusesWhatItCannotReadWithReasonAndKind) {
    const HangGuard guard; // a FIFO among the cases
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "urlaub");
    // A FIFO would block a reader until someone writes into it.
    ASSERT_EQ(mkfifo(dir.File("warteschlange.jpg").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::optional<std::string> bytes; // written first; none for what is made above
        Kind kind;
        const char* says;
    } cases[] = {
        {"fehlt.jpg", std::nullopt, Kind::NotFound,
         " gibt es nicht; bitte den Namen des Fotos prüfen."},
        {"urlaub", std::nullopt, Kind::Unreadable, " ist ein Ordner; bitte ein Foto darin nennen."},
        {"warteschlange.jpg", std::nullopt, Kind::Unreadable, " ist keine gewöhnliche Datei"},
        {"leer.jpg", "", Kind::Unreadable, " ist leer; bitte ein anderes Foto nennen."},
        // Shorter than any format's signature.
        {"kurz.jpg", "BM", Kind::Unreadable, " ist ein BMP-Bild"},
        {"zwei.jpg", "ab", Kind::Unreadable, " ist kein Bild, das Lumivora lesen kann"},
        {"riff.webp", "RIFF", Kind::Unreadable, " ist kein Bild, das Lumivora lesen kann"},
        {"kaputt.jpg", QuarterJpeg(64, 32).substr(0, 300), Kind::Unreadable,
         " lässt sich nicht lesen: das JPEG-Bild ist beschädigt, unvollständig oder zu groß."},
        {"riesig.jpg", WithDeclaredSize(QuarterJpeg(16, 16), 65500, 65500), Kind::Unreadable,
         " lässt sich nicht lesen: das JPEG-Bild ist beschädigt"},
        {"foto.dat", QuarterJpeg(16, 16), Kind::Refused,
         " ist ein JPEG-Bild, endet aber nicht auf .jpg oder .jpeg; bitte entsprechend "
         "umbenennen."},
        {"bild.jpg", QuarterPng(16, 16), Kind::Refused,
         " ist ein PNG-Bild, endet aber nicht auf .png"},
        {"kaputt.png", QuarterPng(64, 32).substr(0, 60), Kind::Unreadable,
         " lässt sich nicht lesen: das PNG-Bild ist beschädigt oder unvollständig."},
        {"riesig.png", PngHeaderOnly(10000, 10000), Kind::Refused,
         " ist mit 10000 × 10000 Pixeln zu groß: höchstens 16 Megapixel gehen."},
        {"handy.heic",
         std::string("\0\0\0\x18"
                     "ftypheic\0\0\0\0",
                     16),
         Kind::Unreadable, " lässt sich nicht lesen: das HEIC-Bild ist beschädigt"},
        {"bild.avif",
         std::string("\0\0\0\x1C"
                     "ftypavif\0\0\0\0",
                     16),
         Kind::Unreadable, " lässt sich nicht lesen: das AVIF-Bild ist beschädigt"},
        {"bild.tif", std::string("MM\0*\0\0\0\x08", 8), Kind::Unreadable, " ist ein TIFF-Bild"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes ? dir.Write(c.name, *c.bytes) : dir.File(c.name);
        const std::string expected = "„" + path + "“" + c.says;
        for (const auto& make : {std::function<void()>([&] { MakeQuizPicture(path); }),
                                 std::function<void()>([&] { MakeBothQuizPictures(path); })}) {
            try {
                make();
                ADD_FAILURE() << "made a picture";
            } catch (const errors::Error& error) {
                EXPECT_EQ(error.kind(), c.kind) << error.what();
                EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
            }
        }
    }
}

TEST(JpegEncoder, WritesABaselineJpegThatTheQuizDecodes) {
    const QImage picture = QImage::fromData(QByteArray::fromStdString(QuarterPng(200, 150)));
    const std::string jpeg = pictures::EncodeBaselineJpeg(picture);
    EXPECT_NE(jpeg.find("\xFF\xC0"), std::string::npos) << "no baseline frame header";
    EXPECT_EQ(jpeg.find("\xFF\xC2"), std::string::npos) << "progressive";
    TempDir dir;
    const QImage decoded = LoadPictureFile(dir.Write("bild.jpg", jpeg));
    ASSERT_EQ(decoded.size(), QSize(200, 150));
    const auto corners = Corners(decoded);
    EXPECT_TRUE(Near(corners[0], TopLeft));
    EXPECT_TRUE(Near(corners[3], BottomRight));
}
