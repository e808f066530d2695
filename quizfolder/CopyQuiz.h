#pragma once

#include "quizfolder/QuizFolder.h"

#include <filesystem>
#include <string>

namespace quizfolder {

// Makes `folder` (which must not exist yet; its parent is made when missing)
// an editable copy of the quiz in `from`, typically one for every user that
// the user may only look at: its data/ alone (catalogue, pictures,
// recordings, credits), never ersetzt/ or its lock; links and other odd
// files in data/ are left out. The copy belongs to the user whatever the
// original's permissions, and gets a menu entry named `title`. All or
// nothing: made in a hidden sibling folder, renamed into place, and removed
// again when the menu entry cannot be written. Throws errors::Error.
CreatedQuiz CopyQuiz(const std::filesystem::path& from, const std::filesystem::path& folder,
                     const std::string& title);

} // namespace quizfolder
