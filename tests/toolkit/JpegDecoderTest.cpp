// Decoding straight from a FILE*: colour spaces, damaged data and absurd sizes.
#include "toolkit/JpegDecoder.h"

#include "support/JpegWriter.h"
#include "support/TempDir.h"
#include "toolkit/Exceptions.h"

#include <QColor>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

QImage DecodeBytes(const std::string& bytes) {
    const TempDir dir;
    const std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(dir.Write("p.jpg", bytes).c_str(), "rb"));
    return DecodeJpeg(file.get(), std::nullopt).pixels;
}

void ExpectJpegError(const std::string& bytes) {
    try {
        DecodeBytes(bytes);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "JPEG error");
    }
}

void ExpectNear(QRgb actual, QColor expected) {
    EXPECT_NEAR(qRed(actual), expected.red(), 2);
    EXPECT_NEAR(qGreen(actual), expected.green(), 2);
    EXPECT_NEAR(qBlue(actual), expected.blue(), 2);
    EXPECT_EQ(qAlpha(actual), 255);
}

const QColor Blue(30, 150, 210);

} // namespace

TEST(JpegDecoder, DecodesColourGrayscaleAndCmyk) {
    struct Case {
        JpegKind kind;
        QColor written;
        QColor decoded;
    };
    const Case cases[] = {
        {JpegKind::Colour, Blue, Blue},
        {JpegKind::Grayscale, QColor(90, 0, 0), QColor(90, 90, 90)},
        {JpegKind::Cmyk, Blue, Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const QImage image = DecodeBytes(EncodeJpeg(
            200, 300, [&](int, int) { return c.written; }, c.kind));
        ASSERT_EQ(image.size(), QSize(200, 300));
        ExpectNear(image.pixel(0, 0), c.decoded);
        ExpectNear(image.pixel(199, 299), c.decoded);
    }
}

TEST(JpegDecoder, KeepsEveryPixelInPlace) {
    // Odd sizes: partial blocks at the right and lower edges.
    const QImage image = DecodeBytes(EncodeJpeg(21, 13, BlockColour));
    ASSERT_EQ(image.size(), QSize(21, 13));
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 21; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            ExpectNear(image.pixel(x, y), BlockColour(x, y));
        }
    }
}

TEST(JpegDecoder, DamagedDataIsJpegError) {
    const std::string good = EncodeJpeg(200, 300, BlockColour);
    // The entropy-coded data follows the SOS header; damage it there, where
    // libjpeg itself would only warn and fill the rest of the picture grey.
    const auto sos = good.find("\xFF\xDA");
    ASSERT_NE(sos, std::string::npos);
    const std::size_t scanMiddle = sos + (good.size() - sos) / 2;
    std::string scrambledScan = good;
    for (std::size_t i = scanMiddle; i < scanMiddle + 64; ++i) {
        scrambledScan[i] = static_cast<char>(0xFF);
    }
    const std::string cases[] = {
        good.substr(0, scanMiddle),                   // file cut in the picture data
        good.substr(0, good.size() - 2),              // only the end marker missing
        scrambledScan,                                // scan data overwritten
        good.substr(0, sos / 2),                      // file cut in the header
        good.substr(0, 2) + std::string(200, '\x55'), // junk after the start marker
        "Apfel, Birne\r\n",                           // not a JPEG at all
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectJpegError(cases[i]);
    }
}

TEST(JpegDecoder, HugeDeclaredSizeIsJpegErrorBeforeAllocating) {
    std::string bytes = EncodeJpeg(16, 16, BlockColour);
    // Baseline SOF0: FF C0, length (2), precision (1), height (2), width (2).
    const auto sof = bytes.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    for (const std::size_t at : {sof + 5, sof + 7}) {
        bytes[at] = static_cast<char>(60000 >> 8);
        bytes[at + 1] = static_cast<char>(60000 & 0xFF);
    }
    ExpectJpegError(bytes);
}
