#pragma once

#include "quizfolder/CatalogueListing.h"
#include "quizfolder/Problem.h"

#include <string>

namespace quizfolder {

// Everything the check finds in the quiz in `directory` whose catalogue reads
// as `listing`: the catalogue's problems, its pictures' and its recordings', by line, then
// column, in the order found where both agree.
struct QuizCheck {
    Problems problems;
    int picturesChecked = 0; // picture files the catalogue names
};

QuizCheck CheckQuiz(const std::string& directory, const CatalogueListing& listing);

} // namespace quizfolder
