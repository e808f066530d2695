#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace files {

// The bytes of a regular file of at most `limit` bytes; none for a missing,
// unreadable or larger file, and for anything else that took its name (a
// FIFO is opened without waiting for a writer).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path,
                                           std::size_t limit = std::size_t{64} << 20);

} // namespace files
