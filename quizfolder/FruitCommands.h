#pragma once

#include <optional>
#include <string>

namespace quizfolder {

// A request to add a picture or replace a fruit, as the user gave it (the
// catalogue tool's arguments, the editor's fields): not yet checked. The
// folder of a quiz is the one holding data/; "." is the working folder.

// What the new picture says about the fruit's extras: looks like another fruit
// (--wie) or is also asked by one or two other names (--auch).
struct AddCommand {
    std::string directory = ".";
    std::string photo;
    std::string name;
    std::string group; // empty: left out, the fruit keeps its group
    std::optional<std::string> looksLike;
    std::optional<std::string> otherNames;
    bool moveGroup = false;            // --verschieben: a group differing from the fruit's is meant
    std::optional<int> replacePicture; // --bild N: replaces picture N instead of adding one
    bool wholePhoto = false;           // --ganz: the whole photo with white bands, not a cut
    int quarterTurns = 0;              // --drehen: quarters clockwise the photo is turned
    bool operator==(const AddCommand&) const = default;
};

struct ReplaceCommand {
    std::string directory = ".";
    std::string oldName;
    std::string newName;
    std::string photo;
    std::string group; // empty: the old fruit's group
    std::optional<std::string> looksLike;
    std::optional<std::string> otherNames;
    bool wholePhoto = false;
    int quarterTurns = 0;
    bool operator==(const ReplaceCommand&) const = default;
};

} // namespace quizfolder
