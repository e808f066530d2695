#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quizfolder {

// The user's applications folder: $XDG_DATA_HOME/applications, by default
// ~/.local/share/applications.
std::filesystem::path ApplicationsFolder();

// The menu entry of the quiz in `folder`: its file name comes from the folder's
// absolute path alone (letters and digits of its name and a checksum of the
// whole path), so no character of the input can reach outside the
// applications folder, and each quiz folder has its own entry.
std::filesystem::path MenuEntryPath(const std::filesystem::path& folder);
// Its file name alone, for an entry in another applications folder (the
// system's, for a quiz of every user).
std::string MenuEntryFileName(const std::filesystem::path& folder);

// The desktop entry's text: `title` as its name, starting `quizProgram` in
// `folder`. Throws errors::Error (Refused) when the title or a path cannot be written
// into a desktop entry (empty title, control characters, not UTF-8).
std::string MenuEntryText(const std::filesystem::path& folder, const std::string& title,
                          const std::filesystem::path& quizProgram);

// Writes the entry for the quiz in `folder`, replacing an older one whole, and
// returns its path. Throws errors::Error.
std::filesystem::path WriteMenuEntry(const std::filesystem::path& folder, const std::string& title);

// The title written into the quiz's menu entry, read back exactly as it was
// given (the entry's escapes undone); none when there is no entry or it
// cannot be read. Never throws.
std::optional<std::string> MenuEntryTitle(const std::filesystem::path& folder);

// Removes the entry again; false when there was none. Throws errors::Error
// with the reason when it is there but cannot go, or its place is unknown.
bool RemoveMenuEntry(const std::filesystem::path& folder);

} // namespace quizfolder
