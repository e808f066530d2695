/*
 * Loads a whole regular file into a string by way of OpenRegularFile. One function throws
 * errors::Error with a German reason; the other wraps it and turns that error into an empty
 * optional.
 */
#include "files/FileBytes.h"

#include "errors/Error.h"
#include "files/RegularFile.h"
#include "files/SystemReason.h"

#include <cerrno>
#include <sys/stat.h>

namespace files {
namespace {

using errors::Error;
using errors::Kind;

[[noreturn]] void FailWith(int error) {
    throw Error(error == ENOENT ? Kind::NotFound : Kind::Unreadable,
                SystemReason(std::error_code(error, std::generic_category())));
}

} // namespace

std::string ReadRegularFileOrFail(const std::filesystem::path& path, std::size_t limit) {
    const OpenedFile opened = OpenRegularFile(path.string());
    if (!opened.Ok()) {
        if (opened.kind == FileKind::Directory)
            throw Error(Kind::Unreadable, "ist ein Ordner, keine Datei");
        if (opened.error == 0)
            throw Error(Kind::Unreadable, "ist keine gewöhnliche Datei");
        FailWith(opened.error);
    }
    std::string bytes;
    // The size only serves to reserve memory ahead. The limit itself is enforced while reading, so
    // a file that grows after fstat is still caught.
    struct stat info {};
    if (::fstat(opened.file.Get(), &info) == 0 && static_cast<std::size_t>(info.st_size) <= limit)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (ssize_t n; (n = opened.file.Read(buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            FailWith(errno);
        // Checked before appending, so the string never exceeds the limit: with a limit of 100, a
        // file of 100 bytes passes and one of 101 fails.
        if (bytes.size() + static_cast<std::size_t>(n) > limit)
            FailWith(EFBIG);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
    try {
        return ReadRegularFileOrFail(path, limit);
    } catch (const errors::Error&) {
        return std::nullopt;
    }
}

} // namespace files
