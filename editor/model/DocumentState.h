#pragma once

#include "editor/model/PictureData.h"
#include "editor/model/RecordingData.h"
#include "quiz/Fruits.h"

#include <array>
#include <string>
#include <vector>

namespace editor {

// Everything a save writes: the catalogue's bytes and, for each table slot,
// its pictures in the order of their numbers (the first one is name.jpg, the
// second name2.jpg ...) and its spoken name, if it has one. Every edit is a
// step from one state to the next.
struct DocumentState {
    std::string catalogue;
    std::array<std::vector<Picture>, FruitSlots> pictures;
    std::array<RecordingRef, FruitSlots> recordings; // null: none
};

} // namespace editor
