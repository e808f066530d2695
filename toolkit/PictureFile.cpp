#include "toolkit/PictureFile.h"

#include "toolkit/Exceptions.h"
#include "toolkit/JpegDecoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The extension of the last path component, ASCII letters lowered; empty when
// the name has none.
std::string LowerExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return ext;
}

bool IsJpegExtension(std::string_view ext) {
    constexpr std::array<std::string_view, 4> jpeg{"jpeg", "jpg", "jpe", "jfif"};
    return std::find(jpeg.begin(), jpeg.end(), ext) != jpeg.end();
}

} // namespace

QImage LoadPictureFile(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    const std::string openError = "Unable to open file \"" + path + "\"";
    if (!file) {
        throw EFOpenError(openError);
    }
    const std::string ext = LowerExtension(path);
    if (!IsJpegExtension(ext)) {
        throw Exception(ext.empty() ? "Unknown picture format: the file name has no extension"
                                    : "Unknown picture format: ." + ext);
    }
    const int first = std::fgetc(file.get());
    if (first == EOF) {
        // A directory opens but cannot be read: it is not a file to open.
        if (std::ferror(file.get())) {
            throw EFOpenError(openError);
        }
        return {};
    }
    std::ungetc(first, file.get());
    return DecodeJpeg(file.get());
}
