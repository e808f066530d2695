#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quizfolder {

// A save puts the new data folder together beside data/ and then lets it take
// data/'s place. The names beside data/ tell how far a save got, so that one
// cut short (a crash, a pulled stick) is finished or set aside on the next
// opening, by the editor and the catalogue tool alike.

// Where the new data is put together. After an exchange in one step it holds
// the old data, marked, until that is retired.
inline constexpr const char* StagingFolderName = ".lumivora-speichern";

// On a disk that cannot exchange two folders in one step: the new data,
// complete and on the disk, waiting to take data/'s place.
inline constexpr const char* ReadyFolderName = ".lumivora-bereit";

// On such a disk: the old data, moved away from data/ to make room for the
// new; a save cut short from then on is finished, not undone.
inline constexpr const char* OldDataFolderName = ".lumivora-alte-daten";

// Written into the old data/ just before the exchange, so that it travels
// with the old data: a staging folder that holds it is the old quiz, one
// without it a new one that never took the old one's place.
inline constexpr const char* OldDataMarkName = ".lumivora-alt";

// Inside the set-aside folder: where new data goes whose save was cut short
// before it took data/'s place (a number is added when the name is taken).
inline constexpr const char* UnfinishedSaveName = "nicht-gespeichert";

// Throws errors::Error (NotWritten): `path` could not be saved, and why.
[[noreturn]] void FailToSave(const std::filesystem::path& path, int error);

// Moves `from` to `folder`/`relative`, or beside it under a name with a
// number when that is taken: nothing in ersetzt/ is ever overwritten.
void MoveAside(const std::filesystem::path& from, const std::filesystem::path& folder,
               const std::filesystem::path& relative);

// Empties `old`, an old data folder whose place `data` took: a file that data/
// holds too (the same file, or the same bytes at the same place), the old
// catalogue and the mark go away, any other file to `replaced`. Then the empty
// folders are removed. `beforeFile` is called before each file, `beforeFinish`
// before the folders go (a test ends the work there). Throws errors::Error.
void Retire(const std::filesystem::path& old, const std::filesystem::path& data,
            const std::filesystem::path& replaced, const std::function<void()>& beforeFile = {},
            const std::function<void()>& beforeFinish = {});

// Finishes a save of the quiz in `folder` that was cut short. A save that got
// past the moment the new data took data/'s place is finished: the old data's
// files that data/ does not hold go to ersetzt/. New data that never got there
// goes to ersetzt/nicht-gespeichert as a whole, apart from the old pictures.
// Nothing is deleted that is not kept elsewhere. Throws errors::Error.
void FinishInterruptedSave(const std::string& folder);

// Why the quiz in `folder` cannot be saved at all (no write permission, a
// read-only disk), as a German sentence; none when a save can work: a hidden
// folder can be made and removed beside data/, and data/ can be written.
std::optional<std::string> WhyNotSavable(const std::string& folder);

} // namespace quizfolder
