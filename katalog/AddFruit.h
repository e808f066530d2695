#pragma once

#include "katalog/CommandLine.h"

#include <QSize>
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

// Turns the photo into the fruit's next picture in <directory>/data and adds
// the fruit to, or updates its line in, <directory>/data/obst.txt. Everything
// is checked before anything is written; the catalogue is replaced whole or
// not at all, and a new picture is removed again when the catalogue cannot be
// written. Throws AddRefused.
AddOutcome AddFruit(const std::string& directory, const AddCommand& command);

} // namespace katalog
