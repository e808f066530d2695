#include "pictures/PictureFile.h"

#include "errors/Exceptions.h"
#include "files/RegularFile.h"
#include "pictures/Extension.h"
#include "pictures/JpegDecoder.h"
#include "pictures/PictureErrors.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool IsJpegExtension(std::string_view ext) {
    constexpr std::array<std::string_view, 4> jpeg{"jpeg", "jpg", "jpe", "jfif"};
    return std::find(jpeg.begin(), jpeg.end(), ext) != jpeg.end();
}

// The path as a message can show it: a NUL byte would end the message there,
// so it appears as the symbol for NUL.
std::string Printable(const std::string& path) {
    std::string shown;
    for (const char c : path) {
        shown += c == '\0' ? std::string_view("\u2400") : std::string_view(&c, 1);
    }
    return shown;
}

// Opens a regular file for reading: a FIFO, a device or a directory is no
// picture file to open.
File OpenRegularPicture(const std::string& path) {
    OpenedFile opened = OpenRegularFile(path);
    if (!opened.Ok()) {
        return nullptr;
    }
    File file(::fdopen(opened.file.Get(), "rb"));
    if (file) {
        opened.file.Release(); // the stream closes it now
    }
    return file;
}

std::string OpenError(const std::string& path) {
    return "Unable to open file \"" + Printable(path) + "\"";
}

// Opens the file; null when it is empty.
File OpenNonEmpty(const std::string& path) {
    File file = OpenRegularPicture(path);
    if (!file) {
        throw EFOpenError(OpenError(path));
    }
    const int first = std::fgetc(file.get());
    if (first == EOF) {
        // Nothing to read is an empty picture; failing to read is not.
        if (std::ferror(file.get())) {
            throw EFOpenError(OpenError(path));
        }
        return nullptr;
    }
    std::ungetc(first, file.get());
    return file;
}

// Opens and checks the file; null when it is empty.
File OpenPicture(const std::string& path) {
    const std::string ext = pictures::LowerExtension(path);
    File file = OpenNonEmpty(path);
    if (!IsJpegExtension(ext)) {
        throw Exception(ext.empty() ? "Unknown picture format: the file name has no extension"
                                    : "Unknown picture format: ." + ext);
    }
    return file;
}

PicturePart Load(const std::string& path, const std::optional<QSize>& box) {
    const File file = OpenPicture(path);
    return file ? DecodeJpeg(file.get(), box) : PicturePart{};
}

} // namespace

QImage LoadPictureFile(const std::string& path) {
    return Load(path, std::nullopt).pixels;
}

PicturePart LoadPictureFile(const std::string& path, QSize box) {
    return Load(path, box);
}
