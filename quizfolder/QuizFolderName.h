#pragma once

#include <filesystem>
#include <string>

namespace quizfolder {

// The folder under `parent` for a new quiz titled `title`: the title as the
// folder's name (a slash becomes a dash, and a leading dot gets an
// underscore before it so that the folder is not hidden), with " 2", " 3" ...
// added while something has that name already.
std::filesystem::path FreeQuizFolder(const std::filesystem::path& parent, const std::string& title);

} // namespace quizfolder
