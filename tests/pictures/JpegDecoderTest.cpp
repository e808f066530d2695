// Decoding JPEG data: colour spaces, the part a box keeps, damaged data
// wherever it lies, and the limits on what one picture may cost.
#include "pictures/JpegDecoder.h"

#include "errors/Exceptions.h"
#include "support/JpegEdits.h"
#include "support/JpegWriter.h"

#include <QColor>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

PicturePart Decode(const std::string& bytes, const std::optional<QSize>& box = std::nullopt) {
    return DecodeJpeg({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, box);
}

// The message of the error, "" when the data decodes.
std::string ErrorOf(const std::string& bytes, const std::optional<QSize>& box = std::nullopt) {
    try {
        Decode(bytes, box);
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

void ExpectNear(QRgb actual, QColor expected, int tolerance = 2) {
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance);
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance);
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance);
    EXPECT_EQ(qAlpha(actual), 255);
}

const QColor Blue(30, 150, 210);
const QColor Brown(100, 50, 20); // much black ink in CMYK

const QSize Box(200, 300);

// The end marker, FF D9, removed.
std::string WithoutEndMarker(const std::string& jpeg) {
    return jpeg.substr(0, jpeg.size() - 2);
}

// 64 bytes of FF at a fraction of the scan data: fill bytes and then a
// marker where the decoder expects data.
std::string ScrambledAt(const std::string& jpeg, double fraction) {
    const std::size_t data = ScanDataAt(jpeg);
    const auto at = data + static_cast<std::size_t>(fraction * (jpeg.size() - 2 - 64 - data));
    std::string scrambled = jpeg;
    scrambled.replace(at, 64, 64, '\xFF');
    return scrambled;
}

} // namespace

TEST(JpegDecoder, DecodesEveryColourSpace) {
    struct Case {
        JpegKind kind;
        QColor written;
        QColor decoded;
    };
    const Case cases[] = {
        {JpegKind::Colour, Blue, Blue},
        {JpegKind::Colour, Brown, Brown},
        {JpegKind::Grayscale, QColor(90, 0, 0), QColor(90, 90, 90)},
        {JpegKind::Cmyk, Blue, Blue},
        {JpegKind::Cmyk, Brown, Brown},
        {JpegKind::CmykPlain, Blue, Blue},
        {JpegKind::CmykPlain, Brown, Brown},
        {JpegKind::Ycck, Blue, Blue},
        {JpegKind::Ycck, Brown, Brown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.kind) << " " << c.written.name().toStdString());
        const PicturePart part = Decode(EncodeJpeg(
            40, 30, [&](int, int) { return c.written; }, c.kind));
        ASSERT_EQ(part.pixels.size(), QSize(40, 30));
        ExpectNear(part.pixels.pixel(0, 0), c.decoded, 3);
        ExpectNear(part.pixels.pixel(39, 29), c.decoded, 3);
    }
}

TEST(JpegDecoder, KeepsEveryPixelInPlace) {
    // Odd sizes: partial blocks at the right and lower edges.
    const PicturePart part = Decode(EncodeJpeg(21, 13, BlockColour));
    ASSERT_EQ(part.pictureSize, QSize(21, 13));
    ASSERT_EQ(part.pixels.size(), QSize(21, 13));
    EXPECT_EQ(part.origin, QPoint(0, 0));
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 21; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            ExpectNear(part.pixels.pixel(x, y), BlockColour(x, y));
        }
    }
}

TEST(JpegDecoder, BoxKeepsTheMiddleItShowsPixelForPixel) {
    struct Case {
        QSize picture;
        QSize box;
        QRect kept; // in the picture
    };
    const Case cases[] = {
        {{300, 400}, Box, {50, 50, 200, 300}},
        {{201, 300}, Box, {0, 0, 200, 300}}, // the rightmost column goes
        {{203, 301}, Box, {1, 0, 200, 300}}, // halves truncate toward zero
        {{517, 333}, Box, {158, 16, 200, 300}},
        {{100, 150}, Box, {0, 0, 100, 150}},   // fits: kept whole
        {{100, 900}, Box, {0, 300, 100, 300}}, // only rows are cut
        {{160, 240}, {160, 240}, {0, 0, 160, 240}},
        {{517, 333}, {13, 21}, {252, 156, 13, 21}},
    };
    for (const bool subsampled : {false, true}) {
        for (const bool progressive : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << c.picture.width() << "x" << c.picture.height() << " subsampled "
                             << subsampled << " progressive " << progressive);
                JpegOptions options;
                options.subsampled = subsampled;
                options.progressive = progressive;
                const std::string jpeg =
                    EncodeJpeg(c.picture.width(), c.picture.height(), BlockColour, options);
                const QImage whole = Decode(jpeg).pixels;
                const PicturePart part = Decode(jpeg, c.box);
                EXPECT_EQ(part.pictureSize, c.picture);
                EXPECT_EQ(QRect(part.origin, part.pixels.size()), c.kept);
                // Cropping and skipping change no pixel, also where colour is
                // smoothed across the kept part's edges.
                int worst = 0;
                for (int y = 0; y < part.pixels.height(); ++y) {
                    for (int x = 0; x < part.pixels.width(); ++x) {
                        const QRgb a = part.pixels.pixel(x, y);
                        const QRgb b = whole.pixel(c.kept.x() + x, c.kept.y() + y);
                        worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                          std::abs(qGreen(a) - qGreen(b)),
                                          std::abs(qBlue(a) - qBlue(b))});
                    }
                }
                EXPECT_EQ(worst, 0);
            }
        }
    }
}

TEST(JpegDecoder, BoxThatShowsNothingStillChecksThePicture) {
    const std::string jpeg = EncodeJpeg(40, 30, BlockColour);
    const PicturePart part = Decode(jpeg, QSize(0, 0));
    EXPECT_EQ(part.pictureSize, QSize(40, 30));
    EXPECT_TRUE(part.pixels.isNull());
    EXPECT_EQ(ErrorOf(ScrambledAt(jpeg, 0.5), QSize(0, 0)), "JPEG error");
}

TEST(JpegDecoder, DamageAnywhereIsJpegErrorWithOrWithoutBox) {
    // 400 x 900 in a 200 x 300 box: the box keeps rows 300 to 599, columns
    // 100 to 299; rows above and below are skipped, not converted.
    const std::string good = EncodeJpeg(400, 900, BlockColour);
    const std::size_t data = ScanDataAt(good);
    const std::size_t middle = data + (good.size() - data) / 2;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the picture data", good.substr(0, middle)},
        {"only the end marker missing", WithoutEndMarker(good)},
        {"cut in the header", good.substr(0, data / 2)},
        {"junk after the start marker", good.substr(0, 2) + std::string(200, '\x55')},
        {"not a JPEG at all", "Apfel, Birne\r\n"},
        // The decoder meets a marker while it still expects picture data.
        {"end marker in the picture data", good.substr(0, middle) + "\xFF\xD9"},
        {"damage in the rows above the box", ScrambledAt(good, 0.1)},
        {"damage in the rows the box shows", ScrambledAt(good, 0.5)},
        {"damage in the rows below the box", ScrambledAt(good, 0.85)},
        {"damage in the last rows", ScrambledAt(good, 0.99)},
    };
    ASSERT_EQ(ErrorOf(good, Box), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.bytes), "JPEG error");
        EXPECT_EQ(ErrorOf(c.bytes, Box), "JPEG error");
    }
}

TEST(JpegDecoder, MissingEndAfterTheLastRowIsSpared) {
    // Padding after the picture data lets every row decode; only then does
    // the end marker turn out to be missing, which costs the picture nothing.
    const std::string jpeg =
        WithoutEndMarker(EncodeJpeg(40, 30, BlockColour)) + std::string(8, '\0');
    EXPECT_EQ(Decode(jpeg).pixels.size(), QSize(40, 30));
    EXPECT_EQ(Decode(jpeg, QSize(13, 21)).pixels.size(), QSize(13, 21));
}

TEST(JpegDecoder, ScansOfAProgressivePictureAreLimited) {
    JpegOptions options;
    options.kind = JpegKind::Grayscale;
    options.progressive = true;
    options.scans = MaxJpegScans;
    EXPECT_EQ(ErrorOf(EncodeJpeg(64, 48, BlockColour, options)), "");
    options.scans = MaxJpegScans + 1;
    EXPECT_EQ(ErrorOf(EncodeJpeg(64, 48, BlockColour, options)), "JPEG error");
    // A scan that repeats one before it is a bogus progression, whatever their number.
    options.scans = 0;
    EXPECT_EQ(ErrorOf(WithLastScanRepeated(EncodeJpeg(64, 48, BlockColour, options), 1)),
              "JPEG error");
}

TEST(JpegDecoder, PicturesOverThePixelLimitAreJpegError) {
    // One grey is two bits a block: a small file that is a complete picture.
    JpegOptions grey;
    grey.kind = JpegKind::Grayscale;
    grey.optimized = true;
    const auto flat = [](int, int) { return QColor(128, 128, 128); };
    static_assert(MaxPicturePixels == 4096 * 4096);
    EXPECT_EQ(ErrorOf(EncodeJpeg(4096, 4096, flat, grey), Box), "");
    EXPECT_EQ(ErrorOf(EncodeJpeg(4096, 4097, flat, grey), Box), "JPEG error");
    // Declared sizes far beyond it fail before the data is looked at.
    const std::string small = EncodeJpeg(16, 16, BlockColour);
    EXPECT_EQ(ErrorOf(WithDeclaredSize(small, 65500, 65500), Box), "JPEG error");
    EXPECT_EQ(ErrorOf(WithDeclaredSize(small, 65535, 257), Box), "JPEG error");
}

TEST(JpegDecoder, ProgressivePhotoLoadsButNotBeyondTheLibraryMemoryLimit) {
    const auto flat = [](int, int) { return QColor(200, 120, 40); };
    // A 12-megapixel photo without chroma subsampling, progressive: its
    // coefficients take 69 MiB while it is read.
    JpegOptions photo;
    photo.quality = 75;
    photo.progressive = true;
    const PicturePart whole = Decode(EncodeJpeg(4000, 3000, flat, photo));
    EXPECT_EQ(whole.pixels.size(), QSize(4000, 3000));
    // Four channels of 16 megapixels would take 128 MiB.
    photo.kind = JpegKind::Cmyk;
    EXPECT_EQ(ErrorOf(EncodeJpeg(4096, 4096, flat, photo), Box), "JPEG error");
}

TEST(JpegDecoder, PhotoDecodesAtTheSmallestEighthThatStillCoversTheBox) {
    // Photos beyond the quiz's own pixel limit load, scaled while decoded.
    JpegOptions grey;
    grey.kind = JpegKind::Grayscale;
    grey.optimized = true;
    const auto flat = [](int, int) { return QColor(128, 128, 128); };
    const struct {
        QSize photo;
        BoxScaling scaling;
        QSize decoded; // libjpeg's size at the chosen eighth, each side rounded up
    } cases[] = {
        {{1600, 1200}, BoxScaling::Cover, {400, 300}}, // 2/8: 1/8 is 150 high
        {{1600, 1200}, BoxScaling::Fit, {200, 150}},   // 1/8: fits as 200 x 150
        {{1000, 1000}, BoxScaling::Cover, {375, 375}}, // 3/8
        {{1000, 1000}, BoxScaling::Fit, {250, 250}},   // 2/8: fits as 200 x 200
        {{6000, 4000}, BoxScaling::Cover, {750, 500}}, // 24 megapixels, 1/8
        {{150, 100}, BoxScaling::Cover, {150, 100}},   // smaller than the box: as it is
        {{199, 301}, BoxScaling::Fit, {199, 301}},     // 7/8 would be 175 x 264
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.photo.width()) + "x" + std::to_string(c.photo.height()));
        const std::string jpeg = EncodeJpeg(c.photo.width(), c.photo.height(), flat, grey);
        const QImage decoded = DecodeJpegForBox(
            {reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()}, Box, c.scaling);
        EXPECT_EQ(decoded.size(), c.decoded);
    }
    // Still refused: damage, and a size whose smallest eighth is beyond the
    // pixel limit, before any pixel is decoded.
    const auto errorOf = [](const std::string& jpeg) -> std::string {
        try {
            DecodeJpegForBox({reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()}, Box,
                             BoxScaling::Cover);
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    };
    const std::string small = EncodeJpeg(16, 16, BlockColour);
    EXPECT_EQ(errorOf(WithDeclaredSize(small, 65500, 65500)), "JPEG error");
    EXPECT_EQ(errorOf(ScrambledAt(EncodeJpeg(1600, 1200, BlockColour), 0.5)), "JPEG error");
}
