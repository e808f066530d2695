#pragma once

#include "editor/model/DocumentState.h"
#include "errors/Error.h"
#include "quizfolder/CatalogueListing.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor {

struct PlannedPicture {
    std::filesystem::path relative; // below data/, as the quiz looks it up
    Picture picture;
};

struct PlannedRecording {
    std::filesystem::path relative; // below data/
    RecordingRef recording;         // one with a sound
};

// What data/ holds after a save: the catalogue, the pictures it names and
// every other file that was there and is no picture or recording of the old
// catalogue (credits, licences, files of the parent's own). The old
// catalogue's pictures and recordings that the new one does not name are left
// out: they go to ersetzt/. A recording the document could not use stays as
// it is while its fruit keeps its name.
struct FolderPlan {
    std::vector<PlannedPicture> pictures;
    std::vector<PlannedRecording> recordings;
    std::vector<std::filesystem::path> carried; // below data/; folders before their files
};

// Plans data/ of `folder` for `state`, whose catalogue reads as `listing`.
// Throws errors::Error (Refused) for a fruit name whose pictures would lie outside data/.
FolderPlan PlanFolder(const std::string& folder, const DocumentState& state,
                      const quizfolder::CatalogueListing& listing);

// The pictures the quiz looks up for the entries of `listing`, below data/:
// 1 to the picture count, and the first one also for a count of 0.
// Where the quiz looks for the spoken name of the fruit `name`: beside its
// first picture, as <base name>.wav.
std::string RecordingFile(const std::string& folder, const std::string& name);

std::vector<std::filesystem::path> PicturesNamed(const std::string& folder,
                                                 const quizfolder::CatalogueListing& listing);

} // namespace editor
