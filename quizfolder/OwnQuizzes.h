#pragma once

#include <filesystem>
#include <string>

namespace quizfolder {

// Where a user's own quizzes are made, listed and taken in: Lumivora/ in the
// documents folder ("Dokumente/Lumivora" on a German desktop). The editor
// and the catalogue tool share it.
std::filesystem::path OwnQuizzesFolder();

// A quiz's title: the name of its menu entry, else its folder's name. Never
// throws.
std::string QuizTitle(const std::filesystem::path& folder);

} // namespace quizfolder
