#pragma once

#include "errors/Error.h"
#include "pictures/Photo.h"
#include "quizfolder/AddPlan.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/FruitCommands.h"
#include "quizfolder/ShownPath.h"

#include <QSize>
#include <string>
#include <vector>

// The catalogue tool's writing commands on a quiz folder: each reads the
// catalogue, plans the change (AddPlan.h, ReplacePlan.h), makes the picture
// and writes both in one transaction (FolderWrite.h).
namespace quizfolder {

// Kept for callers written before the library had one error type.

struct AddOutcome {
    std::string picture; // the new picture, e.g. "data/kiwi2.jpg"
    QSize photoSize;     // the photo upright, before scaling
    QSize pictureSize;   // the new picture
    int lineNumber = 0;  // of the fruit's line in the catalogue
    std::string line;    // its new text
    bool newFruit = false;
    bool catalogueChanged = true;   // false when only a picture was replaced
    std::string setAside;           // where the replaced picture went, if one did
    std::vector<std::string> notes; // worth telling, nothing wrong
};

// Turns the photo into the fruit's next picture in <directory>/data and adds
// the fruit to, or updates its line in, <directory>/data/obst.txt. Everything
// is checked before anything is written; the catalogue is replaced whole or
// not at all, and a new picture is removed again when the catalogue cannot be
// written. Throws errors::Error.
AddOutcome AddFruit(const std::string& directory, const AddCommand& command);

// The quiz's catalogue as it is (an empty listing when there is none yet).
// Throws errors::Error when there is no data/ folder (NotFound), the file
// cannot be read (Unreadable), or the quiz rejects a line of it (Refused).
CatalogueListing ReadQuizCatalogue(const std::string& directory);

// The photo made into a quiz picture, encoded as JPEG; its sizes go to
// `photoSize` and `pictureSize`; turned first by `quarterTurns` quarters
// clockwise. Throws errors::Error.
std::string MakePictureJpeg(const std::string& photoPath, pictures::PhotoFit fit, int quarterTurns,
                            QSize& photoSize, QSize& pictureSize);

// Whether a file of that name exists (a dangling link counts).
bool FileExists(const std::string& path);

} // namespace quizfolder
