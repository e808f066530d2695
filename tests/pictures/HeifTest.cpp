// Phone photos in HEIC and AVIF: made upright by the file's own rotation,
// mirroring and crop, and refused with a German reason when damaged, too
// large, put together from too many tiles or coded in a way libheif cannot
// decode here. The photos are small files made by tools/make_heif_fixtures.sh.
#include "PhotoFixture.h"
#include "errors/Error.h"
#include "pictures/HeifBoxes.h"
#include "pictures/HeifDecoder.h"
#include "pictures/Photo.h"
#include "pictures/ShrinkPixels.h"
#include "support/TempDir.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <vector>

using errors::Kind;
using pictures::MakeBothQuizPictures;
using pictures::MakeQuizPicture;
using pictures::PhotoFit;

namespace {

// `bytes` with every occurrence of `from` replaced by `to` (of the same length).
std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
        bytes.replace(at, to.size(), to);
    return bytes;
}

// Bits written most significant first, as HEVC's parameter sets are.
class BitWriter {
public:
    // More than 64 bits are zeros above the value's own.
    void Bits(std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits_.push_back(i < 64 && (value >> i & 1) != 0);
    }
    void Golomb(std::uint64_t value) {
        int length = 0;
        while ((value + 1) >> (length + 1))
            ++length;
        Bits(0, length);
        Bits(value + 1, length + 1);
    }
    std::string Bytes() const {
        std::string bytes((bits_.size() + 7) / 8, '\0');
        for (std::size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i])
                bytes[i / 8] = static_cast<char>(bytes[i / 8] | 0x80 >> (i % 8));
        return bytes;
    }

private:
    std::vector<bool> bits_;
};

std::string TestBox(std::string_view type, const std::string& contents) {
    const auto size = static_cast<std::uint32_t>(8 + contents.size());
    return std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                       static_cast<char>(size >> 8), static_cast<char>(size)} +
           std::string(type) + contents;
}

std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// A HEIF file whose only HEVC configuration codes a picture of width x height
// (its 'ispe', were there one, could say anything).
std::string CodedAs(std::uint32_t width, std::uint32_t height) {
    BitWriter sps;
    sps.Bits(33 << 9 | 1, 16); // NAL unit header: a sequence parameter set
    sps.Bits(0, 4 + 3 + 1);    // no sub-layers
    sps.Bits(0, 96);           // profile, tier, level
    sps.Golomb(0);             // its number
    sps.Golomb(1);             // 4:2:0
    sps.Golomb(width);
    sps.Golomb(height);
    sps.Bits(1, 1);
    const std::string nal = sps.Bytes();
    const std::string hvcC = std::string(22, '\0') + '\1' + // one array
                             static_cast<char>(33) + std::string("\0\1", 2) +
                             static_cast<char>(nal.size() >> 8) + static_cast<char>(nal.size()) +
                             nal;
    return TestBox("ftyp", "heic" + std::string(4, '\0') + "mif1heic") +
           TestBox("meta",
                   std::string(4, '\0') + TestBox("iprp", TestBox("ipco", TestBox("hvcC", hvcC))));
}

// An AVIF file whose only AV1 configuration holds a sequence header that
// allows frames of up to width x height; `reduced` is the short header of a
// still picture, otherwise one with timing, a decoder model and an initial
// delay, whose fields come before the size.
std::string Av1CodedAs(std::uint32_t width, std::uint32_t height, bool reduced) {
    BitWriter header;
    header.Bits(0, 3); // profile
    header.Bits(1, 1); // a still picture
    header.Bits(reduced ? 1 : 0, 1);
    if (reduced) {
        header.Bits(0, 5); // level
    } else {
        header.Bits(1, 1);  // timing info:
        header.Bits(0, 64); // ticks
        header.Bits(1, 1);  // equal picture intervals,
        header.Bits(1, 1);  // of zero ticks more
        header.Bits(1, 1);  // a decoder model:
        header.Bits(4, 5);  // buffer delays of 5 bits
        header.Bits(0, 42);
        header.Bits(1, 1); // initial delays
        header.Bits(0, 5); // one operating point:
        header.Bits(0, 12);
        header.Bits(8, 5); // level 8, so a tier
        header.Bits(0, 1);
        header.Bits(1, 1); // its decoder model
        header.Bits(0, 11);
        header.Bits(1, 1); // its initial delay
        header.Bits(0, 4);
    }
    header.Bits(15, 4); // 16 bits of width
    header.Bits(15, 4); // and of height
    header.Bits(width - 1, 16);
    header.Bits(height - 1, 16);
    header.Bits(1, 1);
    const std::string payload = header.Bytes();
    const std::string obu = std::string{0x0A, static_cast<char>(payload.size())} + payload;
    const std::string av1C = std::string{'\x81', 0, 0x0C, 0} + obu;
    return TestBox("ftyp", "avif" + std::string(4, '\0') + "mif1avif") +
           TestBox("meta",
                   std::string(4, '\0') + TestBox("iprp", TestBox("ipco", TestBox("av1C", av1C))));
}

struct UprightCase {
    const char* file;
    QSize photoSize;
    std::array<QColor, 4> corners;
};

class HeifUpright : public testing::TestWithParam<UprightCase> {};

} // namespace

// Each photo is stored otherwise than shown (turned, mirrored, padded to the
// codec's block size and cropped back); shown, it is 64 x 32 (63 x 31) with
// red at the top left.
TEST_P(HeifUpright, ComesOutUprightAsTheFileSays) {
    const UprightCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write(c.file, HeifPhoto(c.file));
    const pictures::QuizPicture whole = MakeQuizPicture(path, PhotoFit::Whole);
    const pictures::QuizPictures both = MakeBothQuizPictures(path);
    EXPECT_EQ(whole.photoSize, c.photoSize);
    EXPECT_EQ(both.photoSize, c.photoSize);
    // The whole photo, 200 x 100 in the middle of the box: its corners.
    ASSERT_EQ(whole.picture.size(), QSize(200, 300));
    const std::array<QColor, 4> shown{
        whole.picture.pixelColor(4, 104), whole.picture.pixelColor(195, 104),
        whole.picture.pixelColor(4, 195), whole.picture.pixelColor(195, 195)};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(Near(shown[i], c.corners[i]))
            << "corner " << i << ": " << shown[i].name().toStdString();
    EXPECT_TRUE(Near(whole.picture.pixelColor(100, 20), Qt::white));
    const auto cut = Corners(both.cut);
    EXPECT_TRUE(Near(cut[0], c.corners[0])) << cut[0].name().toStdString();
    EXPECT_TRUE(Near(cut[3], c.corners[3])) << cut[3].name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, HeifUpright,
    testing::Values(
        UprightCase{"quer.heic", {64, 32}, {TopLeft, TopRight, BottomLeft, BottomRight}},
        UprightCase{"gedreht.heic", {64, 32}, {TopLeft, TopRight, BottomLeft, BottomRight}},
        UprightCase{"gespiegelt.heic", {64, 32}, {TopLeft, TopRight, BottomLeft, BottomRight}},
        UprightCase{"ungerade.heic", {63, 31}, {TopLeft, TopRight, BottomLeft, BottomRight}},
        UprightCase{"quer.avif", {64, 32}, {TopLeft, TopRight, BottomLeft, BottomRight}},
        UprightCase{"gedreht.avif", {64, 32}, {TopLeft, TopRight, BottomLeft, BottomRight}}),
    [](const auto& info) {
        std::string name = info.param.file;
        name[name.find('.')] = '_';
        return name;
    });

TEST(HeifPhotoAsStored, ReadAsStoredTheTurnedPhotoShowsOtherCorners) {
    // The oracle above holds only because the turn is applied: the same
    // photo's pixels as stored are 32 x 64 with red elsewhere.
    const std::string heic = HeifPhoto("gedreht.heic");
    const std::string stripped = Replaced(heic, "irot", "free");
    TempDir dir;
    const pictures::QuizPicture made =
        MakeQuizPicture(dir.Write("foto.heic", stripped), PhotoFit::Whole);
    EXPECT_EQ(made.photoSize, QSize(32, 64));
    EXPECT_FALSE(Near(made.picture.pixelColor(70, 4), TopLeft));
}

// Every bad phone photo is refused with a reason that names the file, and
// nothing is decoded beyond the limits.
TEST(HeifPhotoRefused, RefusesBadPhotosWithReasonAndKind) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "urlaub.heic");
    ASSERT_EQ(mkfifo(dir.File("warteschlange.heic").c_str(), 0600), 0);
    const std::string heic = HeifPhoto("quer.heic");
    const std::string avif = HeifPhoto("quer.avif");
    const struct {
        const char* name;
        std::optional<std::string> bytes; // none for what is made above
        Kind kind;
        const char* says;
    } cases[] = {
        // Chosen as a photo, then replaced by a folder or a FIFO.
        {"urlaub.heic", std::nullopt, Kind::Unreadable, " ist ein Ordner"},
        {"warteschlange.heic", std::nullopt, Kind::Unreadable, " ist keine gewöhnliche Datei"},
        {"kaputt.heic", heic.substr(0, heic.size() / 2), Kind::Unreadable,
         " lässt sich nicht lesen: das HEIC-Bild ist beschädigt oder unvollständig. Bitte das "
         "Foto noch einmal vom Handy kopieren."},
        {"kaputt.avif", avif.substr(0, avif.size() - 40), Kind::Unreadable,
         " lässt sich nicht lesen: das AVIF-Bild ist beschädigt oder unvollständig."},
        {"nur-kopf.heic", heic.substr(0, 24), Kind::Unreadable,
         " lässt sich nicht lesen: das HEIC-Bild ist beschädigt"},
        {"bombe.heic", WithIspeSize(heic, 65535, 65535), Kind::Refused,
         " ist zu groß: höchstens 50 Megapixel gehen."},
        {"bombe.avif", WithIspeSize(avif, 65535, 65535), Kind::Refused,
         " ist zu groß: höchstens 50 Megapixel gehen."},
        {"riesig.heic", WithIspeSize(heic, 9000, 8000), Kind::Refused,
         " ist mit 9000 × 8000 Pixeln zu groß: höchstens 50 Megapixel gehen."},
        {"fremd.heic", Replaced(heic, "hvc1", "vvc1"), Kind::Unreadable,
         ": das HEIC-Bild ist auf eine Art gespeichert, die Lumivora nicht lesen kann."},
        {"kacheln.heic", GridOfTiles(4096), Kind::Refused,
         " ist aus 4096 Bildkacheln zusammengesetzt; so viele hat kein Foto (höchstens 2048 "
         "gehen)."},
        // The bitstream, not 'ispe', decides what the decoder allocates.
        {"strom.heic", CodedAs(20000, 16), Kind::Refused,
         " ist zu groß: höchstens 50 Megapixel gehen."},
        {"strom2.heic", CodedAs(8000, 8000), Kind::Refused,
         " ist zu groß: höchstens 50 Megapixel gehen."},
        {"strom.avif", WithIspeSize(HeifPhoto("gross.avif"), 64, 12), Kind::Refused,
         " ist zu groß: höchstens 50 Megapixel gehen."},
        {"strom2.avif", Av1CodedAs(65535, 65535, false), Kind::Refused,
         " ist zu groß: höchstens 50 Megapixel gehen."},
        {"foto.jpg", heic, Kind::Refused,
         " ist ein HEIC-Bild, endet aber nicht auf .heic, .heif oder .avif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes ? dir.Write(c.name, *c.bytes) : dir.File(c.name);
        const std::string expected = "„" + path + "“" + c.says;
        try {
            MakeBothQuizPictures(path);
            ADD_FAILURE() << "made a picture";
        } catch (const errors::Error& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
        }
    }
}

TEST(HeifBoxes, FindTheCodedSizeAndTheTiles) {
    // HEVC codes whole blocks (of 8 up to 64 pixels): the 63 x 31 photo is
    // coded larger, by less than one block of 64.
    const std::string ungerade = HeifPhoto("ungerade.heic");
    const pictures::CodedSize coded = pictures::LargestCodedPicture(AsBytes(ungerade));
    EXPECT_EQ(coded.width % 8, 0u);
    EXPECT_EQ(coded.height % 8, 0u);
    EXPECT_TRUE(coded.width >= 63 && coded.width < 63 + 64) << coded.width;
    EXPECT_TRUE(coded.height >= 31 && coded.height < 31 + 64) << coded.height;
    const std::string madeFile = CodedAs(1000, 500);
    const pictures::CodedSize made = pictures::LargestCodedPicture(AsBytes(madeFile));
    EXPECT_EQ(made.pixels, 500'000u);
    // AV1: the largest frame its sequence header allows, after either header form.
    const pictures::CodedSize large =
        pictures::LargestCodedPicture(AsBytes(HeifPhoto("gross.avif")));
    EXPECT_EQ(large.width, 16384u);
    EXPECT_EQ(large.height, 3072u);
    for (const bool reduced : {true, false}) {
        const std::string avif = Av1CodedAs(1000, 500, reduced);
        const pictures::CodedSize coded = pictures::LargestCodedPicture(AsBytes(avif));
        EXPECT_EQ(coded.width, 1000u) << reduced;
        EXPECT_EQ(coded.height, 500u) << reduced;
    }
    const std::string grid = GridOfTiles(300);
    EXPECT_EQ(pictures::CountTileReferences(AsBytes(grid)), 300u);
}

TEST(ShrinkOnWhite, AveragesBlocksAndPutsTransparencyOnWhite) {
    // 5 x 3 pixels shrunk by 2: blocks of 2 x 2, 1 x 2, 2 x 1 and 1 x 1.
    // Grey values: row y, column x is 10 * x + 100 * y.
    std::array<std::uint8_t, 5 * 3 * 3> grey{};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                grey[static_cast<std::size_t>((y * 5 + x) * 3 + c)] =
                    static_cast<std::uint8_t>(10 * x + 100 * y);
    const QImage shrunk = pictures::ShrinkOnWhite({grey.data(), 15, {5, 3}, false}, 2);
    ASSERT_EQ(shrunk.size(), QSize(3, 2));
    const int expected[2][3] = {{55, 75, 90}, {205, 225, 240}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(qRed(shrunk.pixel(x, y)), expected[y][x]) << x << "," << y;

    // Black at half opacity over white is middle grey; transparent is white.
    const std::array<std::uint8_t, 8> halfAndClear{0, 0, 0, 128, 0, 0, 0, 0};
    const QImage onWhite = pictures::ShrinkOnWhite({halfAndClear.data(), 8, {2, 1}, true}, 1);
    EXPECT_EQ(onWhite.pixel(0, 0), qRgb(127, 127, 127));
    EXPECT_EQ(onWhite.pixel(1, 0), qRgb(255, 255, 255));
}
