#pragma once

#include "quiz/Fruits.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace crash {

// Every file below a folder: relative path to bytes (a symbolic link as
// "-> target", a folder as "/").
using Files = std::map<std::string, std::string>;
Files FilesBelow(const std::filesystem::path& root);

// The bytes of every picture (.jpg) among `files`.
std::set<std::string> PictureBytes(const Files& files);

// What the quiz reads in `folder`: its table through ReadFruits, run in the
// folder as the quiz runs it, and the bytes of every picture file the table
// names ("" for a missing one). `error` holds what the reader threw.
struct QuizView {
    TFruits fruits{};
    std::map<std::string, std::string> pictures;
    std::string error;

    bool operator==(const QuizView&) const = default;
};
QuizView ReadAsTheQuiz(const std::filesystem::path& folder);

} // namespace crash
