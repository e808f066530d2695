#pragma once

#include <memory>
#include <string>

namespace editor {

// One picture of a fruit as the document holds it. A picture of the quiz
// folder is read from its file when it is needed; a new picture, and an old
// one whose file a save moves away (so an undo can still bring it back),
// keeps its bytes in memory. `file` is where the bytes lie in the quiz folder
// as of the open or save numbered `generation`; a save links that file
// instead of writing the bytes again.
struct PictureData {
    std::shared_ptr<const std::string> jpeg; // null: read from `file` when needed
    std::string file;                        // absolute path; empty when there was none
    int generation = -1;
};

using Picture = std::shared_ptr<PictureData>;

// The picture's bytes: those in memory, else its file's; null when it has
// none (its file was missing, or cannot be read). Changes nothing, so a copy
// may be read on another thread.
std::shared_ptr<const std::string> PictureBytes(const PictureData& picture);

} // namespace editor
