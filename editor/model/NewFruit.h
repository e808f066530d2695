#pragma once

#include <string>

namespace editor {

// A fruit the parent describes to take a slot's place, as its fields say:
// not yet checked. Its pictures come separately.
struct NewFruit {
    std::string name;
    std::string otherName1;
    std::string otherName2;
    std::string looksLike; // the name of a fruit of the quiz; empty for none
    int group = 1;
};

// How many of `offered` photos a new fruit takes when `chosen` are taken
// already: no more than a fruit may have pictures. `note` says, in German,
// how many were left out; it is empty when all were taken.
struct PhotoRoom {
    int taken = 0;
    std::string note;
};
PhotoRoom TakePhotos(int offered, int chosen);

} // namespace editor
