#pragma once

#include "KillRun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace crash {

// One writing call of a program under test, on a folder `root` of the run's
// own: `quiz` is the quiz folder the call writes (for anlegen, the one it
// makes), and `menuFolder` where a menu entry goes.
struct Variant {
    std::string name;
    bool createsQuiz = false; // root/quiz is not there before the call
    // It makes root/mark/saving when it starts to write: its kills are timed
    // from there rather than from its first change in the quiz folder (the
    // editor changes the folder when it opens it, long before the save).
    bool marksItsStart = false;
    std::vector<std::string> (*arguments)(const std::filesystem::path& root,
                                          const std::filesystem::path& photo);
};

// A program's writing command and its variants, each killed `runs` times.
struct Way {
    std::string name;
    std::vector<Variant> variants;
};

// The ways by name: editor, hinzufuegen, ersetzen, anlegen. Throws
// std::invalid_argument for another name.
const Way& FindWay(const std::string& name);

// The small quiz folder every run starts from, in `folder`: 50 fruits Sorteaa,
// Sorteab, ... (15, 15 and 20 in the groups), each picture a 20 x 30 JPEG of a colour of
// its own; Sorteab, Sorteac and Sorteae have two pictures. The credits too.
void MakeQuizFolder(const std::filesystem::path& folder);
// A photo for the tool, in a colour no picture of the quiz folder has.
void MakePhoto(const std::filesystem::path& file);

// The launch of `variant` in a run's folder.
Launch LaunchOf(const Variant& variant, const std::filesystem::path& root,
                const std::filesystem::path& photo);

} // namespace crash
