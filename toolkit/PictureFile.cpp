#include "toolkit/PictureFile.h"

#include "toolkit/Exceptions.h"
#include "toolkit/JpegDecoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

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

// The path as a message can show it: a NUL byte would end the message there,
// so it appears as the symbol for NUL.
std::string Printable(const std::string& path) {
    std::string shown;
    for (const char c : path) {
        shown += c == '\0' ? std::string_view("\u2400") : std::string_view(&c, 1);
    }
    return shown;
}

// Opens a regular file for reading. The system would stop at a NUL byte and
// open another file than the one named; a FIFO would block until someone
// writes to it, and a directory cannot be read: none of them is a file to open.
File OpenRegularFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    File file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
    }
    return file;
}

std::string OpenError(const std::string& path) {
    return "Unable to open file \"" + Printable(path) + "\"";
}

// Opens the file; null when it is empty.
File OpenNonEmpty(const std::string& path) {
    File file = OpenRegularFile(path);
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
    const std::string ext = LowerExtension(path);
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

QImage LoadJpegPhotoFile(const std::string& path, QSize box, BoxScaling scaling) {
    const File file = OpenNonEmpty(path);
    return file ? DecodeJpegForBox(file.get(), box, scaling) : QImage();
}
