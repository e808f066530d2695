#pragma once

#include "editor/model/FolderPlan.h"

#include <functional>
#include <string>

namespace editor {

// The steps of a save, in their order; a hook sees each before it happens.
enum class SaveStep {
    Prepare,   // a save cut short before is finished; the new data folder is made
    Carry,     // one file or folder that stays is linked into the new data folder
    Picture,   // one picture is written or linked
    Catalogue, // the catalogue is written
    Sync,      // everything reaches the disk
    Exchange,  // the new data folder takes the place of the old one, at once
    Retire,    // one file of the old data folder goes to ersetzt/ or, kept, away
    Finish,    // the empty old folders are removed
};

// Called before each step; a test throws from it to end the save there, as if
// the program had been killed.
using SaveStepHook = std::function<void(SaveStep)>;

struct SaveOptions {
    SaveStepHook hook;
    // Waits until new files and folders are on the disk before they become
    // part of the quiz, so a power cut cannot leave a mixture either. Tests
    // that only end the process may skip the wait.
    bool sync = true;
};

// The folder next to data/ where the new data is put together; after the
// exchange it holds the old data until that is retired.
inline constexpr const char* StagingFolderName = ".lumivora-speichern";

// Writes `plan` and `catalogue` as the new data/ of `folder`. A picture whose
// file hint is of `generation` is linked from there; any other is written
// from its bytes. Until the exchange the folder reads as the old quiz, after
// it as the new one. Old files that no longer belong go to ersetzt/, never
// away. Returns a German warning when the new quiz is in place but old files
// could not be moved yet, else "". Throws SaveError when the folder still
// holds the old quiz; a hook's exception passes through untouched.
std::string SaveFolder(const std::string& folder, const FolderPlan& plan,
                       const std::string& catalogue, int generation,
                       const SaveOptions& options = {});

// Finishes a save that was cut short: the files of a left-over staging folder
// that data/ does not hold go to ersetzt/. Throws SaveError.
void FinishInterruptedSave(const std::string& folder);

} // namespace editor
