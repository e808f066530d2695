#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quizfolder {

// A fruit's recorded name lies beside its pictures, named as its first
// picture with ".wav" for ".jpg": <directory>/data/zitrone.wav. Fruits that
// share their pictures share it too.
std::string RecordingPath(const std::string& directory, const std::string& fruitName);

// Whether a file's name is that of a recording (ending ".wav" in any case).
bool IsRecordingName(const std::filesystem::path& file);

// Everything in <directory>/data whose name is a recording's, sorted; also
// folders and other files that took such a name. None when data/ cannot be
// read.
std::vector<std::filesystem::path> RecordingFiles(const std::string& directory);

} // namespace quizfolder
