#pragma once

#include "quiz/Fruits.h"
#include "quizfolder/AddPlan.h"
#include "quizfolder/Advice.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/FruitCommands.h"

#include <string>
#include <vector>

namespace quizfolder {

// A request of the replace command, checked: the fruit to replace, and the new
// fruit as the add command would take it (group 0: the old fruit's group).
struct ReplaceRequest {
    std::string oldName;
    AddRequest fruit;
};

// Refuses a new name, group or extras the catalogue cannot hold.
ReplaceRequest CheckReplaceRequest(const ReplaceCommand& command,
                                   const Advice& advice = ToolAdvice());

// Something worth telling about a catalogue line (0: about none).
struct LineReport {
    int line = 0;
    std::string text;
    bool operator==(const LineReport&) const = default;
};

// What replacing the fruit changes, decided before anything is written.
struct ReplacePlan {
    TFruit oldFruit;
    TFruit fruit;                         // the new entry as the quiz will read it
    int entry = -1;                       // the index both have in the table
    std::string picturePath;              // the new fruit's picture
    std::vector<std::string> oldPictures; // the old fruit's pictures that exist, to set aside
    std::string oldRecording;             // the old fruit's recorded name, if any, to set aside
    std::string catalogue;                // the catalogue's new bytes
    int lineNumber = 0;                   // of the replaced line
    std::string line;                     // its new text
    std::vector<LineReport> reports;      // other lines that named the old fruit, and what to do
};

// Plans the replacement on the catalogue `listing` of the quiz in `directory`,
// with `pictureExists` telling which files there are. Reads no file itself.
// Refuses when the old fruit is missing, and what PlanReplaceEntry refuses.
ReplacePlan PlanReplace(const CatalogueListing& listing, const ReplaceRequest& request,
                        const std::string& directory, const PictureExists& pictureExists,
                        const Advice& advice = ToolAdvice());

// The same for the fruit of entry `entry`, which has a line. Refuses a new
// fruit that is the old one (their pictures share files) or another of the
// catalogue, a group the quiz has none of, a quiz group losing what it needs,
// and a new picture whose name is taken by a file.
ReplacePlan PlanReplaceEntry(const CatalogueListing& listing, int entry, const AddRequest& wanted,
                             const std::string& directory, const PictureExists& pictureExists,
                             const Advice& advice = ToolAdvice());

} // namespace quizfolder
