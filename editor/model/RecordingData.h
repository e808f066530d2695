#pragma once

#include "sounds/Recording.h"

#include <memory>
#include <string>

namespace editor {

// A fruit's spoken name as the document holds it. The sound is kept in
// memory (at most a few hundred kilobytes), so an undo brings it back after
// a save has set its file aside. `file` is where it lies in the quiz folder as
// of the open or save numbered `generation`; a save links that file instead
// of writing it again, so a renamed fruit's recording is moved, not set aside.
struct RecordingData {
    // Null for a file in the folder that is no usable recording: it stays as
    // it is until the parent records anew or deletes it.
    std::shared_ptr<const sounds::Recording> sound;
    std::string problem; // why the file is not usable, in German
    std::string file;    // absolute path; empty for a new recording
    int generation = -1;
};

using RecordingRef = std::shared_ptr<RecordingData>;

} // namespace editor
