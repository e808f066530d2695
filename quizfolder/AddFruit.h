#pragma once

#include "pictures/Photo.h"
#include "quiz/Fruits.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/FruitCommands.h"

#include <QSize>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quizfolder {

// The add command refused, and nothing was changed; the message is German.
class AddRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// A request of the add command, checked: a name the quiz can ask and show,
// a quiz group, and the extras text ("*Name" or "Name[,Name]") when --wie or
// --auch was given.
struct AddRequest {
    std::string name;
    int group = 0; // 0: left out, the fruit keeps its group
    std::optional<std::string> extras;
    std::optional<std::string> looksLike; // the fruit named by --wie
    bool moveGroup = false;               // a group differing from the fruit's is meant
    std::optional<int> replacePicture;    // picture N is replaced instead of one added
    pictures::PhotoFit fit = pictures::PhotoFit::Cut;
};

// Throws AddRefused for a name, group or extras the catalogue cannot hold.
AddRequest CheckRequest(const AddCommand& command);

// What adding the fruit changes, decided before anything is written.
struct AddPlan {
    TFruit fruit;                   // the fruit's entry as the quiz will read it
    int entry = -1;                 // its index in the table
    int pictureNumber = 0;          // of the new picture
    std::string picturePath;        // where the new picture goes
    std::string catalogue;          // the catalogue's new bytes
    int lineNumber = 0;             // of the fruit's line
    std::string line;               // its new text
    bool newFruit = false;          // the line is new
    bool catalogueChanged = true;   // false when only a picture is replaced
    bool pictureExists = false;     // the picture replaced by --bild is there to set aside
    std::vector<std::string> notes; // worth telling, nothing wrong
};

using PictureExists = std::function<bool(const std::string& path)>;

// Plans the edit for `request` on the catalogue `listing` of the quiz in
// `directory`: the fruit's next picture (after the first, when a count of 0
// already shows one, as `pictureExists` tells) or, with replacePicture, the
// picture to replace; its line changed or added, the changed catalogue read
// back with the quiz's reader. Reads no file itself. Throws AddRefused for a
// tenth picture, a fifty-first fruit, a new fruit without a group, a group
// change not asked for, a picture number the fruit does not have, an edit that
// would leave a quiz group too few fruits, or one that would not read as meant.
AddPlan PlanAdd(const CatalogueListing& listing, const AddRequest& request,
                const std::string& directory, const PictureExists& pictureExists);

// Turns the photo into the fruit's next picture in <directory>/data and adds
// the fruit to, or updates its line in, <directory>/data/obst.txt. Everything
// is checked before anything is written; the catalogue is replaced whole or
// not at all, and a new picture is removed again when the catalogue cannot be
// written. Throws AddRefused.
AddOutcome AddFruit(const std::string& directory, const AddCommand& command);

// Shared by the commands that write a quiz folder.

// A path below `directory` as the user would type it from there.
std::string ShownPath(const std::string& directory, const std::string& path);

// Throws AddRefused for a name the quiz cannot ask or show pictures of.
void CheckName(const std::string& name);

// The quiz's catalogue as it is (an empty listing when there is none yet).
// Throws AddRefused when there is no data/ folder, the file cannot be read, or
// the quiz rejects a line of it.
CatalogueListing ReadQuizCatalogue(const std::string& directory);

// The photo made into a quiz picture, encoded as JPEG; its sizes go to
// `photoSize` and `pictureSize`. Throws AddRefused.
std::string MakePictureJpeg(const std::string& photoPath, pictures::PhotoFit fit, QSize& photoSize,
                            QSize& pictureSize);

// Whether a file of that name exists (a dangling link counts).
bool FileExists(const std::string& path);

} // namespace quizfolder
