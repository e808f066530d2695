// Writes the picture fuzz target's seed corpus and the two picture bombs
// among its regressions:
//   make_picture_fuzz_inputs <corpus dir> <regressions dir>
// The seeds are small, so the fuzzer runs fast, and cover what the decoder
// must handle: every colour space, progressive and arithmetic coding, restart
// markers, chroma subsampling, and pictures larger than the box (cropping).
#include "support/JpegEdits.h"
#include "support/JpegWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    std::cout << path.string() << ": " << bytes.size() << " bytes\n";
}

QColor Checker(int x, int y) {
    return (x / 64 + y / 64) % 2 ? QColor(200, 140, 40) : QColor(200, 120, 40);
}

QColor Flat(int, int) {
    return QColor(200, 120, 40);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: make_picture_fuzz_inputs <corpus dir> <regressions dir>\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    const std::filesystem::path regressions = argv[2];

    JpegOptions small;
    small.quality = 50;
    const struct {
        const char* name;
        JpegKind kind;
        bool subsampled, progressive, arithmetic;
        int restartInterval;
    } seeds[] = {
        {"colour.jpg", JpegKind::Colour, false, false, false, 0},
        {"colour-420.jpg", JpegKind::Colour, true, false, false, 0},
        {"progressive-420.jpg", JpegKind::Colour, true, true, false, 0},
        {"grayscale.jpg", JpegKind::Grayscale, false, false, false, 0},
        {"grayscale-progressive.jpg", JpegKind::Grayscale, false, true, false, 0},
        {"cmyk-adobe.jpg", JpegKind::Cmyk, false, false, false, 0},
        {"cmyk-plain.jpg", JpegKind::CmykPlain, false, false, false, 0},
        {"ycck-adobe.jpg", JpegKind::Ycck, false, false, false, 0},
        {"arithmetic.jpg", JpegKind::Colour, true, false, true, 0},
        {"arithmetic-progressive.jpg", JpegKind::Colour, true, true, true, 0},
        {"restarts.jpg", JpegKind::Colour, true, false, false, 2},
    };
    for (const auto& seed : seeds) {
        JpegOptions options = small;
        options.kind = seed.kind;
        options.subsampled = seed.subsampled;
        options.progressive = seed.progressive;
        options.arithmetic = seed.arithmetic;
        options.restartInterval = seed.restartInterval;
        Write(corpus / seed.name, EncodeJpeg(24, 20, BlockColour, options));
    }
    // Larger than the fuzzer's boxes, so rows are skipped and columns cropped.
    JpegOptions camera = small;
    camera.subsampled = true;
    Write(corpus / "crop-420.jpg", EncodeJpeg(216, 320, BlockColour, camera));
    camera.progressive = true;
    Write(corpus / "crop-progressive-420.jpg", EncodeJpeg(216, 320, BlockColour, camera));

    // A progressive picture whose last scan comes 1,000 times: each repeat
    // costs a pass over the whole picture.
    JpegOptions bomb;
    bomb.quality = 75;
    bomb.subsampled = true;
    bomb.progressive = true;
    Write(regressions / "repeated-last-scan.jpg",
          WithLastScanRepeated(EncodeJpeg(3600, 2700, Checker, bomb), 1000));
    // A small file that holds a huge picture of one grey: two bits a block.
    bomb.kind = JpegKind::Grayscale;
    bomb.progressive = false;
    bomb.optimized = true;
    Write(regressions / "huge-flat.jpg", EncodeJpeg(8190, 8190, Flat, bomb));
    return 0;
}
