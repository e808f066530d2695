#include "quiz/CatalogueFile.h"

#include "toolkit/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

// The user-facing reason why the catalogue cannot be opened.
std::string OpenFailure(const std::string& path, int error) {
    switch (error) {
    case ENOENT: {
        // A missing file in an existing directory, or no directory at all.
        std::error_code ignored;
        const bool dirExists =
            std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ignored);
        return dirExists ? "File not found" : "Invalid filename";
    }
    case ENOTDIR:
    case ENAMETOOLONG:
        return "Invalid filename";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "Access denied";
    default:
        return std::strerror(error);
    }
}

// Opens without blocking: opening a FIFO for reading would otherwise wait
// for a writer that may never come.
int OpenRegularFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw EInOutError(OpenFailure(path, errno));
    return descriptor;
}

} // namespace

CatalogueFile::CatalogueFile(const std::string& path)
    : buffer_(OpenRegularFile(path)), stream_(&buffer_) {
    struct stat info {};
    if (::fstat(buffer_.Descriptor(), &info) != 0)
        throw EInOutError("Disk read error");
    // A directory, FIFO, socket or device is not a catalogue.
    if (!S_ISREG(info.st_mode))
        throw EInOutError("Access denied");
    const int flags = ::fcntl(buffer_.Descriptor(), F_GETFL);
    if (flags < 0 || ::fcntl(buffer_.Descriptor(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw EInOutError("Disk read error");
}

void CatalogueFile::Close() {
    buffer_.Close();
}
