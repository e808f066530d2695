/*
 * Derives a recording's path from that of the fruit's first picture, and gathers recordings from
 * data/ by their file names alone.
 */
#include "quizfolder/Recordings.h"

#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace quizfolder {

std::string RecordingPath(const std::string& directory, const std::string& fruitName) {
    std::string path = PicturePath(directory, fruitName, 1);
    // The swap counts characters: PicturePath must end in a four-character extension, or part of
    // the name would be cut.
    path.replace(path.size() - 4, 4, ".wav"); // ".jpg"
    return path;
}

bool IsRecordingName(const fs::path& file) {
    return utf8::LowerCase(file.extension().string()) == ".wav";
}

std::vector<fs::path> RecordingFiles(const std::string& directory) {
    std::vector<fs::path> found;
    std::error_code error;
    fs::directory_iterator it(fs::path(directory) / "data", error);
    // An error ends the walk without a throw.
    for (; !error && it != fs::directory_iterator(); it.increment(error))
        if (IsRecordingName(it->path()))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace quizfolder
