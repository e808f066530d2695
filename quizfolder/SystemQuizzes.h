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

// The two folders a quiz for every user lives in. The functions above use
// the system's; tests give folders of their own, which need no root.
struct SystemPlaces {
    std::filesystem::path quizzes = SystemQuizRoot();
    std::filesystem::path applications = SystemApplicationsFolder();
};
TakenInQuiz TakeInQuizForAll(const std::filesystem::path& archiveFile, const SystemPlaces& places);
void RemoveQuizForAll(const std::string& name, const SystemPlaces& places);

// Whether `folder` is (or lies in) a quiz for every user under `root`, links
// resolved: such a quiz is not changed in place. Never throws.
bool IsSystemQuiz(const std::filesystem::path& folder,
                  const std::filesystem::path& root = SystemQuizRoot());

} // namespace quizfolder
