#include "pictures/Photo.h"

#include "CatalogueFixture.h"
#include "PhotoFixture.h"
#include "pictures/JpegEncoder.h"
#include "pictures/PictureFile.h"
#include "support/JpegEdits.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using pictures::MakeQuizPicture;
using pictures::PhotoError;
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

// A PNG that declares width x height and ends where its pixels would begin.
std::string PngHeaderOnly(int width, int height) {
    const auto u32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF),
                           char(v & 0xFF)};
    };
    const std::string chunk = "IHDR" + u32(width) + u32(height) + std::string("\x08\x02\0\0\0", 5);
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : chunk) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    // The header of the first data chunk, where a reader stops to learn the size.
    return std::string("\x89PNG\r\n\x1A\n", 8) + u32(13) + chunk + u32(~crc) + u32(100) + "IDAT";
}

} // namespace

TEST_P(ExifOrientation, TurnsThePhotoUpright) {
    const OrientationCase& c = GetParam();
    TempDir dir;
    const std::string path =
        dir.Write("foto.jpg", WithExifOrientation(QuarterJpeg(64, 32), c.orientation));
    // The middle of the photo is cut out, but all four quarters reach into it.
    const QuizPicture made = MakeQuizPicture(path);
    EXPECT_EQ(made.photoSize, c.turned ? QSize(32, 64) : QSize(64, 32));
    ASSERT_EQ(made.picture.size(), QSize(200, 300));
    const auto corners = Corners(made.picture);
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
        const QuizPicture made = MakeQuizPicture(dir.Write(c.name, c.bytes));
        EXPECT_EQ(made.photoSize, c.photoSize);
        ASSERT_EQ(made.picture.size(), QSize(200, 300));
        const auto corners = Corners(made.picture);
        for (std::size_t i = 0; i < corners.size(); ++i)
            EXPECT_TRUE(Near(corners[i], c.corners[i])) << "corner " << i;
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
        const QImage picture = MakeQuizPicture(path, c.fit).picture;
        ASSERT_EQ(picture.size(), QSize(200, 300));
        const int bandX = (200 - c.content.width()) / 2, bandY = (300 - c.content.height()) / 2;
        const int middleX = bandX + c.content.width() / 2, middleY = bandY + c.content.height() / 2;
        EXPECT_EQ(IsWhite(picture, middleX, bandY / 2), bandY > 1);
        EXPECT_EQ(IsWhite(picture, bandX / 2, middleY), bandX > 1);
        EXPECT_FALSE(IsWhite(picture, bandX, middleY));
        EXPECT_FALSE(IsWhite(picture, middleX, bandY + c.content.height() - 1));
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

// Every photo the add and replace commands cannot use is refused in German,
// with nothing written: no picture, no catalogue line, nothing set aside.
TEST(Photo, AddAndReplaceRefuseWhatTheyCannotReadInGermanChangingNothing) {
    CatalogueFixture quiz;
    std::filesystem::create_directory(quiz.Dir() + "/urlaub");
    // A FIFO would block a reader until someone writes into it.
    ASSERT_EQ(mkfifo((quiz.Dir() + "/warteschlange.jpg").c_str(), 0600), 0);
    const std::string pngHead = std::string("\x89PNG\r\n\x1A\n", 8);
    const struct {
        const char* name;
        std::string bytes; // the file's contents; none for the folder and the FIFO
        const char* says;
    } cases[] = {
        {"urlaub", "", "ist ein Ordner"},
        {"warteschlange.jpg", "", "ist keine gewöhnliche Datei"},
        {"leer.jpg", "", "ist leer"},
        {"kaputt.jpg", QuarterJpeg(64, 32).substr(0, 300),
         "das JPEG-Bild ist beschädigt, unvollständig"},
        {"riesig.jpg", WithDeclaredSize(QuarterJpeg(16, 16), 65500, 65500),
         "das JPEG-Bild ist beschädigt"},
        {"foto.dat", QuarterJpeg(16, 16),
         "ist ein JPEG-Bild, endet aber nicht auf .jpg oder .jpeg"},
        {"bild.jpg", QuarterPng(16, 16),
         "ist ein PNG-Bild, endet aber nicht auf .png; bitte entsprechend umbenennen."},
        {"kaputt.png", pngHead + "nonsense", "das PNG-Bild ist beschädigt oder unvollständig"},
        {"kaputt2.png", QuarterPng(64, 32).substr(0, 60), "das PNG-Bild ist beschädigt"},
        {"riesig.png", PngHeaderOnly(10000, 10000),
         "ist mit 10000 × 10000 Pixeln zu groß: höchstens 16 Megapixel"},
        {"handy.heic",
         std::string("\0\0\0\x18"
                     "ftypheic\0\0\0\0",
                     16),
         "„Maximale Kompatibilität“"},
        {"bild.avif",
         std::string("\0\0\0\x1C"
                     "ftypavif\0\0\0\0",
                     16),
         "im AVIF-Format"},
        {"bild.gif", "GIF89a\x10\0\x10\0", "ist ein GIF-Bild"},
        {"brief.jpg", "Liebe Oma", "ist kein Bild, das Lumivora lesen kann"},
    };
    const std::string before = quiz.Read("data/obst.txt");
    const auto files = quiz.DataFiles();
    for (const auto& c : cases)
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"hinzufuegen", c.name, "Sorteaa", "1"},
              std::vector<std::string>{"hinzufuegen", c.name, "Sorteaa", "--bild", "1"},
              std::vector<std::string>{"ersetzen", "Sorteaa", "Holunder", c.name}}) {
            std::string call;
            for (const std::string& arg : args)
                call += arg + " ";
            SCOPED_TRACE(call);
            if (!quiz.Exists(c.name))
                quiz.Write(c.name, c.bytes);
            const ToolRun run = RunKatalog(args, quiz.Dir());
            EXPECT_EQ(run.exit, 1);
            const std::string file = std::string("„") + c.name + "“";
            ASSERT_NE(run.err.find(file), std::string::npos) << run.err;
            const std::string message = run.err.substr(run.err.find(file) + file.size());
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            // Qt's and the system's words stay out of the message.
            for (const char* english : {"error", "Error", "file", "format", "Byte"})
                EXPECT_EQ(message.find(english), std::string::npos) << message;
            EXPECT_EQ(quiz.Read("data/obst.txt"), before);
            EXPECT_EQ(quiz.DataFiles(), files);
            EXPECT_FALSE(quiz.Exists("ersetzt"));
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
