#pragma once

#include "editor/model/FolderPlan.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/Problem.h"

#include <string>

namespace editor {

// What the catalogue tool's check reports about `folder` as a save of `plan`
// would leave it, in its order; ProblemWords.h words it for the window. The check runs on `shadow`,
// a folder of the document's own that gets links to the files of `folder` and the pictures that are
// not saved yet; file hints of `generation` are valid.
quizfolder::Problems CheckAsSaved(const std::string& folder, const std::string& shadow,
                                  const FolderPlan& plan,
                                  const quizfolder::CatalogueListing& listing, int generation);

} // namespace editor
