/*
 * Builds the paths of the catalogue, pictures and recordings as plain strings, without checking
 * that the files exist. Each path goes through Below, which joins it to the working directory.
 */
#include "quiz/PicturePath.h"

#include "errors/Exceptions.h"
#include "quiz/Utf8Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string Below(const std::string& workingDir, std::string relative) {
    constexpr char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // Only the relative part is rewritten; a backslash in workingDir itself stays.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::replace(relative.begin(), relative.end(), '/', separator);
    return workingDir + relative;
}

} // namespace

std::string WorkingDirectory() {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    if (error)
        throw EInOutError(error.message());
    return dir.string();
}

std::string CataloguePath(const std::string& workingDir) {
    return Below(workingDir, "/data/obst.txt");
}

std::string PicturePath(const std::string& workingDir, const std::string& name, int number) {
    std::string relative = "/data/" + utf8::LowerCase(name);
    // The first picture carries no number: "Birne" gives birne.jpg for 1 and birne2.jpg for 2.
    if (number >= 2)
        relative += std::to_string(number);
    return Below(workingDir, relative + ".jpg");
}

std::string RecordingPath(const std::string& workingDir, const std::string& name) {
    std::string path = PicturePath(workingDir, name, 1);
    // Number 1 adds no digit, so cutting the four characters of ".jpg" leaves the bare name.
    path.replace(path.size() - 4, 4, ".wav");
    return path;
}
