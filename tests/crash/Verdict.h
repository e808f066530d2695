#pragma once

#include "FolderSnapshot.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace crash {

// A run's folder before and after the call: everything below the run's
// folder apart from the log, home and mark (the files), and what the quiz reads.
struct State {
    Files files;
    QuizView view;
    bool hasQuiz = false; // root/quiz/data/obst.txt is there
};
State StateOf(const std::filesystem::path& root);

enum class Phase { Before, During, After };
enum class Outcome { Old, New, Neither };

// What a killed run left, judged against the old and the new state.
struct Verdict {
    Phase phase = Phase::During;
    Outcome outcome = Outcome::Neither;
    bool menuEntry = false;         // a menu entry is there (anlegen)
    std::set<std::string> leftOver; // what belongs to neither state after the checks, by kind
    std::vector<std::string> failures;
};

// Checks root/quiz after a kill, in the order a parent would meet it: the
// quiz reads the old or the new state; the editor's model opens the folder
// (finishing or setting aside a save cut short); `katalog` pruefen accepts it;
// the quiz still reads the same state; and every picture of the old state,
// and of the new one if that is what the folder holds, is below data/ or
// ersetzt/ byte for byte.
Verdict Judge(const std::filesystem::path& root, const State& old, const State& next,
              const std::string& katalog);

} // namespace crash
