#pragma once

#include "pictures/Photo.h"
#include "quiz/Fruits.h"
#include "quizfolder/Advice.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/FruitCommands.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quizfolder {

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
    int quarterTurns = 0; // the photo turned clockwise before it is cut
};

// Refuses (errors::Error, Refused) a name, group or extras the catalogue
// cannot hold.
AddRequest CheckRequest(const AddCommand& command, const Advice& advice = ToolAdvice());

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
// back with the quiz's reader. Reads no file itself. Refuses a tenth picture,
// a fifty-first fruit, a new fruit without a group, a group change not asked
// for, a picture number the fruit does not have, an edit that would leave a
// quiz group too few fruits, or one that would not read as meant.
AddPlan PlanAdd(const CatalogueListing& listing, const AddRequest& request,
                const std::string& directory, const PictureExists& pictureExists,
                const Advice& advice = ToolAdvice());

// The note for a look-alike link to a fruit the catalogue does not have; none
// when it has one of exactly that name (the quiz compares the bytes).
std::optional<std::string> LinkNote(const CatalogueListing& listing, const std::string& looksLike);

} // namespace quizfolder
