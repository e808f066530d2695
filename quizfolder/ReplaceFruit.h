#pragma once

#include "quiz/Fruits.h"
#include "quizfolder/AddFruit.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/FruitCommands.h"

#include <QSize>
#include <string>
#include <vector>

namespace quizfolder {

// A request of the replace command, checked: the fruit to replace, and the new
// fruit as the add command would take it (group 0: the old fruit's group).
struct ReplaceRequest {
    std::string oldName;
    AddRequest fruit;
};

// Throws AddRefused for a new name, group or extras the catalogue cannot hold.
ReplaceRequest CheckReplaceRequest(const ReplaceCommand& command);

// What replacing the fruit changes, decided before anything is written.
struct ReplacePlan {
    TFruit oldFruit;
    TFruit fruit;                         // the new entry as the quiz will read it
    int entry = -1;                       // the index both have in the table
    std::string picturePath;              // the new fruit's picture
    std::vector<std::string> oldPictures; // the old fruit's pictures that exist, to set aside
    std::string catalogue;                // the catalogue's new bytes
    int lineNumber = 0;                   // of the replaced line
    std::string line;                     // its new text
    std::vector<std::string> reports;     // other lines that named the old fruit, and what to do
};

// Plans the replacement on the catalogue `listing` of the quiz in `directory`,
// with `pictureExists` telling which files there are. Reads no file itself.
// Throws AddRefused when the old fruit is missing, the new one exists already,
// its picture's name is taken, or a quiz group would lose what it needs.
ReplacePlan PlanReplace(const CatalogueListing& listing, const ReplaceRequest& request,
                        const std::string& directory, const PictureExists& pictureExists);

struct ReplaceOutcome {
    std::string picture; // the new picture, e.g. "data/holunder.jpg"
    QSize photoSize;
    QSize pictureSize;
    int lineNumber = 0;
    std::string line;
    std::string oldName;
    std::vector<std::string> setAside; // where the old pictures went
    std::vector<std::string> leftOver; // old pictures that could not be moved, still in data/
    std::string moveError;             // why, when some were left over
    std::vector<std::string> reports;
};

// Writes the plan in an order that leaves nothing half: the new picture under
// a name that was free, then the catalogue in one step (a failure up to here
// removes the new picture again and changes nothing), then the old pictures
// into ersetzt/. Pictures that cannot be moved stay in data/, unused by the
// quiz, and are named in the outcome. Throws AddRefused.
ReplaceOutcome ReplaceFruit(const std::string& directory, const ReplaceCommand& command);

} // namespace quizfolder
