#pragma once

#include <filesystem>
#include <string>

namespace quizfolder {

// Where this program's own files are: the bundled catalogue with its pictures,
// the picture credits (BILDNACHWEIS.txt and LICENSES/) and the quiz program.
// Installed under any prefix they are found from the program's own location;
// a program in the build tree uses the source tree's data/ and the built quiz.
struct Installation {
    std::filesystem::path dataFolder;    // obst.txt and the pictures
    std::filesystem::path creditsFolder; // BILDNACHWEIS.txt and LICENSES/
    std::filesystem::path quizProgram;
};

// Throws errors::Error (NotFound) when the bundled files are not there.
Installation FindInstallation();
std::filesystem::path BundledDataFolder();

// What CreateQuiz made.
struct CreatedQuiz {
    std::filesystem::path folder;    // absolute
    std::filesystem::path menuEntry; // the desktop file
    int files = 0;                   // copied into folder/data
};

// Makes `folder` (which must not exist or be empty) with data/ holding a copy
// of the bundled catalogue, pictures and credits, and a menu entry named
// `title` that starts the quiz in it. All or nothing: the copy is made in a
// temporary sibling folder and renamed into place, and it goes again when the
// menu entry cannot be written. Throws errors::Error: Refused for a folder
// that is not empty, NotFound without the bundled files, NotWritten or
// Unreadable when the disk refuses.
CreatedQuiz CreateQuiz(const std::filesystem::path& folder, const std::string& title);

// The folder a user named for a quiz: one that ends in "data" and holds no
// data/ of its own means the folder above. `note` then says so, else stays
// empty.
std::string QuizFolderFromArgument(const std::string& given, std::string& note);

} // namespace quizfolder
