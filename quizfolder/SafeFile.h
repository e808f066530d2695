#pragma once

#include <string>

namespace quizfolder {

// Replaces (or creates) the file at `path` with `bytes` without ever leaving a
// half-written file: the bytes go to a temporary file in the same directory,
// which is then renamed over the old one. On any failure the old file is
// untouched and errors::Error (NotWritten) carries a German message naming `shownPath`.
void WriteFileSafely(const std::string& path, const std::string& bytes,
                     const std::string& shownPath);

} // namespace quizfolder
