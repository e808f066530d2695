// Picture files as a parent might hand them over or a damaged stick might
// deliver them, loaded into a picture box: each gives its exact outcome, and
// a failing load leaves the box as it was.
#include "pictures/PictureErrors.h"
#include "errors/Exceptions.h"
#include "support/JpegEdits.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"
#include "toolkit/Picture.h"

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <typeinfo>

namespace {

namespace fs = std::filesystem;

// Loads a table of whole, damaged and odd picture files into one Picture and compares each result
// with the Outcome in its row. The helpers above the test make file contents or expected outcomes,
// and the rows write their files while the table is being built. For each row the loop first loads
// a known good picture and then the row's path. A load that succeeds is judged by its size; one
// that fails is judged by the error's exact type and text, and the good picture must still be in
// the box.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Encodes in memory: the buffer has to be open for writing before save, and the bytes collect in
// the array behind it.
std::string Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Bytes that look like nothing: a fixed pseudo-random sequence.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        // Unsigned arithmetic wraps round without an error, so the sequence is the same on each
        // run. The byte is taken from the upper half of the state because the low bits of such a
        // generator repeat after a few steps.
        state = state * 1103515245 + 12345;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string Encoded(int width, int height, JpegOptions options) {
    return EncodeJpeg(width, height, BlockColour, options);
}

JpegOptions Kind(JpegKind kind) {
    JpegOptions options;
    options.kind = kind;
    return options;
}

// What loading a row's file must give: an error of this type and message, or
// a picture of this size (empty for an empty file).
struct Outcome {
    // Null means the file has to load, and then size is what counts; otherwise message counts.
    // Type information lives until the program ends, so a plain pointer is enough.
    const std::type_info* error = nullptr;
    std::string message;
    QSize size;
};

Outcome JpegError() {
    return {&typeid(Exception), "JPEG error", {}};
}

// The path as the message shows it, which is not the row's own path where that holds a NUL byte.
Outcome OpenError(const std::string& shownPath) {
    return {&typeid(EFOpenError), "Unable to open file \"" + shownPath + "\"", {}};
}

Outcome Loads(int width, int height) {
    return {nullptr, "", QSize(width, height)};
}

Outcome LoadsEmpty() {
    // QSize() is -1 x -1, not 0 x 0, and the loop compares it with pictureSize as it stands.
    return {nullptr, "", QSize()};
}

} // namespace

TEST(HostilePicture, EachFileGivesItsOutcomeAndFailuresKeepTheOldPicture) {
    const TempDir dir;
    const std::string picture = EncodeJpeg(300, 400, BlockColour);
    // Offset that the cut rows count from: one file stops right there, another 16 bytes later, and
    // the garbage row replaces all that follows it.
    const std::size_t scanData = ScanDataAt(picture);
    const std::string bombs = LUMIVORA_PICTURE_REGRESSIONS;
    const std::string repeatedScan = ReadFile(bombs + "/repeated-last-scan.jpg");
    JpegOptions arithmeticProgressive;
    arithmeticProgressive.arithmetic = arithmeticProgressive.progressive = true;
    JpegOptions restarts;
    restarts.restartInterval = 3;
    JpegOptions progressive;
    progressive.progressive = true;

    fs::create_directory(dir.path() / "ordner.jpg");
    // The link names itself as its target, so following it never reaches a file.
    fs::create_symlink("schleife.jpg", dir.path() / "schleife.jpg");
    // A good picture under the name that is left if the path "Ap\0fel.jpg" is cut at its NUL byte.
    // Such a cut would load this file, and the row that expects an open error would fail.
    dir.Write("Ap", picture);
    using namespace std::string_literals;

    struct Row {
        const char* what;
        std::string path;
        Outcome outcome;
    };
    // A row's file is written when the row is made.
    auto file = [&](const char* name, const std::string& bytes) { return dir.Write(name, bytes); };
    // The stored file already repeats its last scan 1,000 times, so adding 29,000 makes the 30,000
    // of the later row. The s suffix on the NUL path keeps the bytes after the NUL, which a plain
    // literal would lose on conversion to a string.
    const Row rows[] = {
        {"empty", file("leer.jpg", ""), LoadsEmpty()},
        {"cut after 1 byte", file("cut1.jpg", picture.substr(0, 1)), JpegError()},
        {"cut after the start marker", file("cut2.jpg", picture.substr(0, 2)), JpegError()},
        {"cut in the tables", file("cut3.jpg", picture.substr(0, scanData / 2)), JpegError()},
        {"cut after the scan header", file("cut4.jpg", picture.substr(0, scanData)), JpegError()},
        {"cut early in the data", file("cut5.jpg", picture.substr(0, scanData + 16)), JpegError()},
        {"cut in the middle", file("cut6.jpg", picture.substr(0, picture.size() / 2)), JpegError()},
        {"cut before the end marker", file("cut7.jpg", picture.substr(0, picture.size() - 2)),
         JpegError()},
        {"garbage after a valid header",
         file("garbage.jpg", picture.substr(0, scanData) + Garbage(4000)), JpegError()},
        {"progressive", file("progressive.jpg", Encoded(300, 400, progressive)), Loads(300, 400)},
        {"greyscale", file("grey.jpg", EncodeJpeg(300, 400, BlockColour, JpegKind::Grayscale)),
         Loads(300, 400)},
        {"CMYK, Adobe", file("cmyk.jpg", Encoded(120, 90, Kind(JpegKind::Cmyk))), Loads(120, 90)},
        {"CMYK, plain", file("cmyk-plain.jpg", Encoded(120, 90, Kind(JpegKind::CmykPlain))),
         Loads(120, 90)},
        {"YCCK, Adobe", file("ycck.jpg", Encoded(120, 90, Kind(JpegKind::Ycck))), Loads(120, 90)},
        {"YCCK, plain", file("ycck-plain.jpg", Encoded(120, 90, Kind(JpegKind::YcckPlain))),
         Loads(120, 90)},
        {"arithmetic-coded", file("arith.jpg", Encoded(300, 400, arithmeticProgressive)),
         Loads(300, 400)},
        {"12-bit samples", file("12bit.jpg", WithPrecision(picture, 12)), JpegError()},
        {"restart markers", file("restarts.jpg", Encoded(300, 400, restarts)), Loads(300, 400)},
        {"declared 65500 x 65500", file("huge.jpg", WithDeclaredSize(picture, 65500, 65500)),
         JpegError()},
        {"zero width", file("width0.jpg", WithDeclaredSize(picture, 0, 400)), JpegError()},
        {"zero height", file("height0.jpg", WithDeclaredSize(picture, 300, 0)), JpegError()},
        {"a directory", dir.File("ordner.jpg"), OpenError(dir.File("ordner.jpg"))},
        {"a symbolic-link loop", dir.File("schleife.jpg"), OpenError(dir.File("schleife.jpg"))},
        {"a PNG file", file("png.jpg", Png(30, 20)), JpegError()},
        {"a NUL byte in the path", dir.File("Ap\0fel.jpg"s),
         OpenError(dir.File("Ap\u2400fel.jpg"))},
        {"last scan repeated 1,000 times", bombs + "/repeated-last-scan.jpg", JpegError()},
        {"last scan repeated 30,000 times",
         file("30000.jpg", WithLastScanRepeated(repeatedScan, 29000)), JpegError()},
        {"8190 x 8190 of one grey", bombs + "/huge-flat.jpg", JpegError()},
    };

    Picture box;
    box.resize(200, 300);
    const std::string before = dir.Write("vorher.jpg", EncodeJpeg(100, 150, BlockColour));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Puts the same 100 x 150 picture back before each row, so that a row never depends on
        // what the one before it left in the box.
        box.LoadFromFile(before);
        const QImage old = box.image();
        try {
            box.LoadFromFile(row.path);
            // Reached only if nothing was thrown; for a row that expects an error it fails and
            // reports the size that was loaded.
            EXPECT_EQ(row.outcome.error, nullptr)
                << "loads as " << box.pictureSize().width() << "x" << box.pictureSize().height();
            EXPECT_EQ(box.pictureSize(), row.outcome.size);
            EXPECT_EQ(box.image().isNull(), row.outcome.size.isEmpty());
        } catch (const Exception& e) {
            // Has to be an ASSERT, because the next line dereferences the pointer.
            ASSERT_NE(row.outcome.error, nullptr) << e.what();
            // Compares the exact type of the thrown object: an EFOpenError would fail a row that
            // expects a plain Exception, though the catch takes both.
            EXPECT_EQ(typeid(e), *row.outcome.error);
            EXPECT_EQ(e.what(), row.outcome.message);
            EXPECT_EQ(box.pictureSize(), QSize(100, 150));
            EXPECT_EQ(box.partOrigin(), QPoint(0, 0));
            // QImage compares size and pixels, so a picture that was partly overwritten would show
            // up here.
            EXPECT_EQ(box.image(), old);
        }
    }
}
