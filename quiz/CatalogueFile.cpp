#include "quiz/CatalogueFile.h"

#include "errors/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t PieceSize = 64 * 1024;

// The user-facing reason why the catalogue cannot be opened.
std::string OpenFailure(const std::string& path, const OpenedFile& opened) {
    // A directory, FIFO, socket or device is not a catalogue.
    if (opened.error == 0)
        return "Access denied";
    switch (opened.error) {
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
        return "Access denied";
    default:
        return std::strerror(opened.error);
    }
}

FileDescriptor OpenCatalogue(const std::string& path) {
    OpenedFile opened = OpenRegularFile(path);
    if (!opened.Ok())
        throw EInOutError(OpenFailure(path, opened));
    return std::move(opened.file);
}

} // namespace

CatalogueFile::CatalogueFile(const std::string& path)
    : file_(OpenCatalogue(path)), buffer_(std::make_unique_for_overwrite<char[]>(PieceSize)) {}

std::string_view CatalogueFile::NextPiece() {
    if (!file_.IsOpen())
        return {};
    const ssize_t count = file_.Read(buffer_.get(), PieceSize);
    if (count < 0)
        throw EInOutError("Disk read error");
    return {buffer_.get(), static_cast<std::size_t>(count)};
}

void CatalogueFile::Close() {
    if (file_.Close() != 0)
        throw EInOutError("Disk read error");
}
