#pragma once

#include "quizfolder/AddFruit.h"
#include "quizfolder/FruitCommands.h"
#include "quizfolder/ReplacePlan.h"

#include <QSize>
#include <string>
#include <vector>

namespace quizfolder {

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
    std::string recordingSetAside;     // where the old fruit's recording went, if it had one
    std::string recordingLeftOver;     // the recording, when it could not be moved
    std::vector<std::string> reports;  // the plan's reports, a line's named as "FILE:N: "
};

// Writes the plan in an order that leaves nothing half: the new picture under
// a name that was free, then the catalogue in one step (a failure up to here
// removes the new picture again and changes nothing), then the old pictures
// and its recording into ersetzt/. Files that cannot be moved stay in data/, unused by the
// quiz, and are named in the outcome. Throws errors::Error.
ReplaceOutcome ReplaceFruit(const std::string& directory, const ReplaceCommand& command);

} // namespace quizfolder
