#pragma once

#include <filesystem>
#include <string>

// Steps that installing and removing a quiz for every user share.
namespace quizfolder {

// Throws errors::Error (Refused) unless the program runs as root.
void RequireRoot();

// Renames `from` to `to`, which must not exist yet (never over a folder that
// appeared meanwhile). Throws errors::Error (NotWritten) naming `what`.
void RenameNew(const std::filesystem::path& from, const std::filesystem::path& to,
               const std::string& what);

} // namespace quizfolder
