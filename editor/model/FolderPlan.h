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

// What data/ holds after a save: the catalogue, the pictures it names and
// every other file that was there and is no picture of the old catalogue
// (credits, licences, files of the parent's own). The old catalogue's
// pictures that the new one does not name are left out: they go to ersetzt/.
struct FolderPlan {
    std::vector<PlannedPicture> pictures;
    std::vector<std::filesystem::path> carried; // below data/; folders before their files
};

// Plans data/ of `folder` for `state`, whose catalogue reads as `listing`.
// Throws errors::Error (Refused) for a fruit name whose pictures would lie outside data/.
FolderPlan PlanFolder(const std::string& folder, const DocumentState& state,
                      const quizfolder::CatalogueListing& listing);

// The pictures the quiz looks up for the entries of `listing`, below data/:
// 1 to the picture count, and the first one also for a count of 0.
std::vector<std::filesystem::path> PicturesNamed(const std::string& folder,
                                                 const quizfolder::CatalogueListing& listing);

} // namespace editor
