#pragma once

#include <string>

namespace quizfolder {

// How messages name a file of the quiz in `directory`: as the user would type
// it where he stands, "data/obst.txt" when the quiz is the working folder and
// below the folder as given otherwise ("../quiz/data/obst.txt"). `path` is
// the file's path below `directory`, as PicturePath and CataloguePath make it.
std::string ShownPath(const std::string& directory, const std::string& path);

} // namespace quizfolder
