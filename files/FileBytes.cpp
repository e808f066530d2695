#include "files/FileBytes.h"

#include "files/RegularFile.h"

#include <sys/stat.h>

namespace files {

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
    const OpenedFile opened = OpenRegularFile(path.string());
    if (!opened.Ok())
        return std::nullopt;
    std::string bytes;
    struct stat info {};
    if (::fstat(opened.file.Get(), &info) == 0 && static_cast<std::size_t>(info.st_size) <= limit)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (ssize_t n; (n = opened.file.Read(buffer, sizeof buffer)) != 0;) {
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > limit)
            return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace files
