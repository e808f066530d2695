#pragma once

#include <memory>
#include <optional>
#include <string>

namespace editor {

// One picture of a fruit as the document holds it. Its bytes are kept in
// memory, so an undo after a save can bring back a picture whose file has
// since moved to ersetzt/. `file` is a hint for saving and checking: where
// the same bytes lie in the quiz folder as of the open or save numbered
// `generation`; a save links that file instead of writing the bytes again.
struct PictureData {
    std::optional<std::string> jpeg; // none: the file was missing or unreadable
    std::string file;                // absolute path; empty when there was none
    int generation = -1;
};

using Picture = std::shared_ptr<PictureData>;

} // namespace editor
