#pragma once

#include "quizfolder/QuizArchive.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quizfolder {

// Quizzes for every user of a computer: installed by root, read-only, under
// /usr/local/share/lumivora/quizze/<name>, each with a menu entry in
// /usr/local/share/applications.
std::filesystem::path SystemQuizRoot();
std::filesystem::path SystemApplicationsFolder();

// The quiz folders under `root` that hold a catalogue, by name. Never throws.
std::vector<std::filesystem::path>
SystemQuizFolders(const std::filesystem::path& root = SystemQuizRoot());

// Takes a passed-on quiz in for every user (root only): unpacked read-only
// into a free folder under SystemQuizRoot(), with a menu entry in
// SystemApplicationsFolder(). Throws errors::Error; then nothing is left.
TakenInQuiz TakeInQuizForAll(const std::filesystem::path& archiveFile);

// Takes the quiz `name` (its folder's name under SystemQuizRoot()) away again,
// with its menu entry. Throws errors::Error.
void RemoveQuizForAll(const std::string& name);

} // namespace quizfolder
