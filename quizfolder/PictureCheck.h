#pragma once

#include "quizfolder/CatalogueListing.h"
#include "quizfolder/Problem.h"

#include <string>

namespace quizfolder {

struct PictureCount {
    int checked = 0; // picture files the catalogue names
};

// Problems of the pictures in <directory>/data, shown at the line of the fruit
// they belong to: missing, unreadable, not JPEG, empty, damaged, larger than
// the picture box (pictures::PictureBox), a count above what exists, and files no fruit uses.
Problems CheckPictures(const std::string& directory, const CatalogueListing& listing,
                       PictureCount& count);

} // namespace quizfolder
