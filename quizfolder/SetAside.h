#pragma once

#include <string>
#include <vector>

namespace quizfolder {

// Pictures that an edit replaces are set aside in <quiz folder>/ersetzt/,
// never deleted and never overwriting a file there: a name that is taken gets
// a free number ("ananas.jpg", "ananas-2.jpg", ...).
inline constexpr const char* SetAsideFolderName = "ersetzt";

// Gives the file at `path` a second name in the set-aside folder of
// `directory` (made when missing) and returns that path; the file itself stays
// where it is. Throws errors::Error (NotWritten) whose message is the reason
// alone, as files::SystemReason words it.
std::string LinkAside(const std::string& directory, const std::string& path);

// Moves the file at `path` into the set-aside folder; returns its new path.
// Throws errors::Error as LinkAside does, and then leaves the file where it
// was.
std::string MoveAside(const std::string& directory, const std::string& path);

} // namespace quizfolder
