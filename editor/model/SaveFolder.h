#pragma once

#include "editor/model/FolderPlan.h"
#include "quizfolder/SaveRecovery.h"

#include <functional>
#include <string>
#include <utility>

namespace editor {

// The steps of a save, in their order; a hook sees each before it happens.
enum class SaveStep {
    Prepare,   // a save cut short before is finished; the new data folder is made
    Carry,     // one file or folder that stays is linked into the new data folder
    Picture,   // one picture is written or linked
    Recording, // one recording is written or linked
    Catalogue, // the catalogue is written
    Sync,      // everything reaches the disk
    Exchange,  // the new data folder takes the place of the old one, at once
    // Where a disk cannot exchange two folders in one step, two renames instead:
    MoveOldAway, // data/ goes to the old data's name; from here the save is finished
    MoveNewIn,   // the new data folder, ready, becomes data/
    Retire,      // one file of the old data folder goes to ersetzt/ or, kept, away
    Finish,      // the empty old folders are removed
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
    // Exchanges the folders in one step where the disk can; false takes the
    // two renames of a disk that cannot (FAT, exFAT, many network folders),
    // so that a test can run them on any disk.
    bool exchangeInOneStep = true;
};

// The names beside data/ that tell how far a save got, and the recovery of
// one cut short, are the quiz folder library's: the catalogue tool runs it too.
using quizfolder::FinishInterruptedSave;
using quizfolder::OldDataMarkName;
using quizfolder::StagingFolderName;
using quizfolder::UnfinishedSaveName;

// Writes `plan` and `catalogue` as the new data/ of `folder`. A picture whose
// file hint is of `generation` is linked from there; any other is written
// from its bytes. Until the exchange (or, on a disk that cannot exchange two
// folders, until the old data/ is moved away) the folder reads as the old
// quiz, after it as the new one. Old files that no longer belong go to
// ersetzt/, never away. Returns a German warning when the new quiz is in place but old files
// could not be moved yet or may not have reached the disk, else "". Throws
// errors::Error when the folder still holds the old quiz, or, when the two
// renames were cut short between them, says the next opening finishes the
// save; a hook's exception passes through untouched. After the exchange
// nothing is deleted.
std::string SaveFolder(const std::string& folder, const FolderPlan& plan,
                       const std::string& catalogue, int generation,
                       const SaveOptions& options = {});

} // namespace editor
