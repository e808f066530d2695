/*
 * Builds the text by which messages name a quiz file, comparing path text alone and never touching
 * the disk.
 */
#include "quizfolder/ShownPath.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace quizfolder {

std::string ShownPath(const std::string& directory, const std::string& path) {
    const std::string relative = fs::path(path).lexically_relative(directory).string();
    return directory == "." ? relative : (fs::path(directory) / relative).string();
}

} // namespace quizfolder
