#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quizfolder {

// A quiz passed on as one file: a ZIP archive named "<Titel>.lumivora" that
// holds a small manifest and the quiz's data/ (catalogue, pictures,
// recordings, credits), never ersetzt/ or anything else of the folder.

inline constexpr int kArchiveFormatVersion = 1;
inline constexpr const char* kArchiveSuffix = ".lumivora";

// What the manifest says.
struct ArchiveManifest {
    std::string title;
    int formatVersion = kArchiveFormatVersion;
    std::string programVersion;
};

// The file name proposed for passing the quiz titled `title` on: the title
// with every character a file name cannot hold on common disks replaced,
// plus ".lumivora".
std::string PassOnFileName(const std::string& title);

// Writes the quiz in `quizFolder` to `archiveFile`, replacing an older file
// whole. The same quiz always gives the same bytes (sorted entries, fixed
// times). Throws errors::Error.
// Takes the quiz's lock while it reads (Busy while another program holds
// it), after finishing a save that was cut short.
void PassOnQuiz(const std::filesystem::path& quizFolder, const std::string& title,
                const std::filesystem::path& archiveFile);

// The same for a caller that holds the quiz's lock already: the editor, with
// the quiz open and saved.
void PassOnLockedQuiz(const std::filesystem::path& quizFolder, const std::string& title,
                      const std::filesystem::path& archiveFile);

// Reads and checks a whole archive held in memory, without writing anything,
// and returns its manifest. Every hostile entry (a path leading out, a link,
// a device, a duplicate or case-only twin, too many or too large entries, a
// compression bomb, encryption, truncation, no ZIP at all, a newer format) is
// refused with errors::Error (Refused) and a German message.
ArchiveManifest CheckQuizArchive(std::string_view archiveBytes);

// Unpacks `archiveFile` into `target`, which must not exist yet: into a hidden
// sibling folder first, renamed into place at the end, so a failure leaves
// nothing behind. Returns the manifest. Throws errors::Error.
ArchiveManifest UnpackQuizArchive(const std::filesystem::path& archiveFile,
                                  const std::filesystem::path& target);

// What TakeInQuiz made.
struct TakenInQuiz {
    std::filesystem::path folder;    // absolute
    std::filesystem::path menuEntry; // the desktop file
    std::string title;
};

// Takes a passed-on quiz in: unpacks it into a free folder named after its
// title under `parentFolder` (made when missing) and writes its menu entry.
// Throws errors::Error; then nothing is left behind.
TakenInQuiz TakeInQuiz(const std::filesystem::path& archiveFile,
                       const std::filesystem::path& parentFolder);

} // namespace quizfolder
