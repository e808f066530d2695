#pragma once

#include <optional>
#include <string>

namespace quizfolder {

// One planned change of a quiz folder: a picture and the catalogue.
struct FolderWrite {
    std::string picturePath;              // where the new picture goes
    std::string jpeg;                     // its bytes
    bool replacesPicture = false;         // a picture lies there already
    std::optional<std::string> catalogue; // the catalogue's new bytes; none: it stays
};

// Writes `write` into the quiz in `directory` so that the quiz reads either
// the old folder or the new one: the picture first, then the catalogue in one
// step. A picture that is replaced first gets a second name in ersetzt/, so
// it is never lost. When a step fails, the steps before it are undone (the new
// picture goes, the replaced one comes back) and errors::Error of kind
// NotWritten says why, ending in "Nichts wurde geändert." Returns where the
// replaced picture went, as messages name it, or "".
std::string WriteFolderChange(const std::string& directory, const FolderWrite& write);

} // namespace quizfolder
