#pragma once

#include "editor/model/FolderPlan.h"

#include <functional>
#include <string>
#include <utility>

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
    SaveOptions(SaveStepHook hook = {}, bool sync = true) : hook(std::move(hook)), sync(sync) {}

    SaveStepHook hook;
    // Waits until new files and folders are on the disk before they become
    // part of the quiz, so a power cut cannot leave a mixture either. Tests
    // that only end the process may skip the wait.
    bool sync = true;
    // Puts a file's or folder's bytes on the disk; ::fsync unless a test
    // stands in for a failing disk.
    std::function<int(int fd)> fsync;
};

// The folder next to data/ where the new data is put together; after the
// exchange it holds the old data until that is retired.
inline constexpr const char* StagingFolderName = ".lumivora-speichern";

// Written into the old data/ just before the exchange, so that it travels
// with the old data: a staging folder that holds it is the old quiz, one
// without it a new one that never took the old one's place.
inline constexpr const char* OldDataMarkName = ".lumivora-alt";

// Inside the set-aside folder: where a staging folder goes whose save was cut
// short before the exchange (a number is added when the name is taken).
inline constexpr const char* UnfinishedSaveName = "nicht-gespeichert";

// Writes `plan` and `catalogue` as the new data/ of `folder`. A picture whose
// file hint is of `generation` is linked from there; any other is written
// from its bytes. Until the exchange the folder reads as the old quiz, after
// it as the new one. Old files that no longer belong go to ersetzt/, never
// away. Returns a German warning when the new quiz is in place but old files
// could not be moved yet or may not have reached the disk, else "". Throws
// errors::Error when the folder still holds the old quiz; a hook's exception
// passes through untouched. After the exchange nothing is deleted.
std::string SaveFolder(const std::string& folder, const FolderPlan& plan,
                       const std::string& catalogue, int generation,
                       const SaveOptions& options = {});

// Finishes a save that was cut short. After the exchange the left-over
// staging folder holds the old quiz: its files that data/ does not hold go to
// ersetzt/. Before it, the staging folder is a new quiz that never took the
// old one's place: it goes to ersetzt/nicht-gespeichert as a whole, apart
// from the old pictures. Throws errors::Error.
void FinishInterruptedSave(const std::string& folder);

} // namespace editor
