#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace files {

inline constexpr std::size_t ReadLimit = std::size_t{64} << 20;

// The bytes of a regular file of at most `limit` bytes; none for a missing,
// unreadable or larger file, and for anything else that took its name (a
// FIFO is opened without waiting for a writer).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path,
                                           std::size_t limit = ReadLimit);

// The same, for a file that must be there: throws errors::Error whose message
// is the German reason alone ("ist ein Ordner, keine Datei", a SystemReason),
// for the caller to put into its own sentence. The kind is NotFound for a
// missing file, else Unreadable.
std::string ReadRegularFileOrFail(const std::filesystem::path& path, std::size_t limit = ReadLimit);

} // namespace files
