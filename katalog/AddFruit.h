#pragma once

#include "katalog/CatalogueListing.h"
#include "katalog/CommandLine.h"
#include "quiz/Fruits.h"

#include <QSize>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace katalog {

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
    std::vector<std::string> notes; // worth telling, nothing wrong
};

// A request of the add command, checked: a name the quiz can ask and show,
// a quiz group, and the extras text ("*Name" or "Name[,Name]") when --wie or
// --auch was given.
struct AddRequest {
    std::string name;
    int group = 0;
    std::optional<std::string> extras;
    std::optional<std::string> looksLike; // the fruit named by --wie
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
    std::vector<std::string> notes; // worth telling, nothing wrong
};

using PictureExists = std::function<bool(const std::string& path)>;

// Plans the edit for `request` on the catalogue `listing` of the quiz in
// `directory`: the fruit's next picture (after the first, when a count of 0
// already shows one, as `pictureExists` tells), its line changed or added, the
// changed catalogue read back with the quiz's reader. Reads no file itself.
// Throws AddRefused for a tenth picture, a fifty-first fruit, or an edit that
// would not read as meant.
AddPlan PlanAdd(const CatalogueListing& listing, const AddRequest& request,
                const std::string& directory, const PictureExists& pictureExists);

// Turns the photo into the fruit's next picture in <directory>/data and adds
// the fruit to, or updates its line in, <directory>/data/obst.txt. Everything
// is checked before anything is written; the catalogue is replaced whole or
// not at all, and a new picture is removed again when the catalogue cannot be
// written. Throws AddRefused.
AddOutcome AddFruit(const std::string& directory, const AddCommand& command);

} // namespace katalog
