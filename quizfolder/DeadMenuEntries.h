#pragma once

#include "quizfolder/MenuEntry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quizfolder {

// A menu entry this program wrote for a quiz folder that is gone (deleted,
// moved to the trash, or its program removed while the folders stayed).
struct DeadMenuEntry {
    std::filesystem::path entry;  // the desktop file
    std::filesystem::path folder; // the quiz folder it starts, no longer there
    std::string title;
};

// The dead entries in `applications`, by file name. Only entries this program
// wrote count: a name as MenuEntryPath gives it, whose checksum fits the
// folder the entry starts, and the text WriteMenuEntry writes. A folder on
// removable media (/media, /run/media, /mnt) is never taken for gone: the
// stick may only be out. Never throws.
std::vector<DeadMenuEntry>
FindDeadMenuEntries(const std::filesystem::path& applications = ApplicationsFolder());

// Removes the entries whose folders are still gone; returns how many went.
// Throws errors::Error (NotWritten) when one is there but cannot go.
int RemoveDeadMenuEntries(const std::vector<DeadMenuEntry>& entries);

} // namespace quizfolder
