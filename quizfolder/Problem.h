#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quizfolder {

// An error keeps the quiz from running as meant (an error dialog, a question
// that cannot be asked or judged right); a warning does not.
enum class Severity { Error, Warning };

// One problem at a place of the catalogue file: its line and column count from
// 1, the column in characters of the file line.
struct Problem {
    int line = 1;
    std::size_t column = 1;
    Severity severity = Severity::Error;
    std::string text;
};

using Problems = std::vector<Problem>;

} // namespace quizfolder
