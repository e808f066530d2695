/*
 * Copies the data folder of a quiz into a new folder and adds a menu entry for the copy. CopyQuiz
 * first refuses what cannot work, then lets CopyTree fill a temporary folder beside the target,
 * and renames that to the final name once it is complete. So the target name does not appear with
 * half of the files in it. The menu entry comes last, as it refers to the finished folder, and
 * failures are thrown as errors::Error with a German message.
 */
#include "quizfolder/CopyQuiz.h"

#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/FolderCleanup.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/SafeFile.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace quizfolder {
using errors::Error;
using errors::Kind;
using files::SystemReason;
namespace fs = std::filesystem;
namespace {

std::string QuotedPath(const fs::path& path) {
    return Quoted(path.string());
}

// A folder that already exists is no error for create_directory, so this throws only when the
// folder cannot be made.
void MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directory(folder, error);
    if (error)
        throw Error(Kind::NotWritten, "Der Ordner " + QuotedPath(folder) +
                                          " ließ sich nicht anlegen: " + SystemReason(error) + ".");
}

// Folders and regular files below `from`, copied into `to` as new files of
// the user's (read-only originals give writable copies); anything else,
// links included, stays behind. Returns how many files.
int CopyTree(const fs::path& from, const fs::path& to) {
    MakeFolder(to);
    int copied = 0;
    std::error_code error;
    fs::directory_iterator it(from, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        // symlink_status looks at the link itself and not at its target. A link is thus neither
        // folder nor regular file below and is passed over, which also keeps the recursion from
        // following a link back up the tree.
        const fs::file_status status = it->symlink_status(statusError);
        const fs::path target = to / it->path().filename();
        if (fs::is_directory(status))
            copied += CopyTree(it->path(), target);
        else if (fs::is_regular_file(status)) {
            WriteFileSafely(target.string(), files::ReadRegularFileOrFail(it->path()),
                            target.string());
            ++copied;
        }
    }
    // Opening and stepping both report through `error`, and either ends the loop. Without this
    // test a folder read only in part would count as copied.
    if (error)
        throw Error(Kind::Unreadable, "Der Ordner " + QuotedPath(from) +
                                          " lässt sich nicht lesen: " + SystemReason(error) + ".");
    return copied;
}

} // namespace

CreatedQuiz CopyQuiz(const fs::path& from, const fs::path& folder, const std::string& title) {
    CreatedQuiz created;
    std::error_code error;
    created.folder = fs::absolute(folder, error).lexically_normal();
    // A path such as "/a/kopie/" keeps its final slash when normalised and has an empty file name;
    // its parent path is "/a/kopie". For "/" the parent is "/" again, which the next test refuses.
    if (!error && created.folder.filename().empty())
        created.folder = created.folder.parent_path();
    if (error || created.folder == created.folder.root_path())
        throw Error(Kind::Refused,
                    "Eine Kopie braucht einen eigenen Ordner, nicht " + QuotedPath(folder) + ".");
    // A title no menu entry can hold, and a user without a home, are refused
    // before anything is written.
    MenuEntryText(created.folder, title, FindInstallation().quizProgram);
    MenuEntryPath(created.folder);
    if (!fs::is_directory(from / "data", error))
        throw Error(Kind::NotFound,
                    "Im Ordner " + QuotedPath(from) + " ist kein Quiz (der Ordner data fehlt).");
    // symlink_status makes a link that leads nowhere count as existing too.
    if (fs::exists(fs::symlink_status(created.folder, error)))
        throw Error(Kind::Refused, QuotedPath(created.folder) +
                                       " gibt es schon; die Kopie braucht einen neuen Ordner.");

    const fs::path parent = created.folder.parent_path();
    fs::create_directories(parent, error);
    if (error)
        throw Error(Kind::NotWritten, "Der Ordner " + QuotedPath(parent) +
                                          " ließ sich nicht anlegen: " + SystemReason(error) + ".");
    // The temporary folder lies in the same parent as the target, so that the later rename need
    // not cross file systems. mkdtemp writes the name it chose into `pattern`, which is why the
    // path is taken from it afterwards.
    std::string pattern =
        (parent / ("." + created.folder.filename().string() + ".kopieren-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw Error(Kind::NotWritten,
                    "Im Ordner " + QuotedPath(parent) + " lässt sich nichts anlegen: " +
                        SystemReason(std::error_code(errno, std::generic_category())) + ".");
    const fs::path temporary = pattern;
    FolderCleanup madeTemporary(temporary);
    // mkdtemp makes a folder only its owner may enter; the copy gets the
    // permissions any new folder gets.
    const mode_t mask = umask(0);
    // umask can only be read by setting it, so the old value is put back at once. A mask of 022
    // gives 0777 & ~022 = 0755.
    umask(mask);
    fs::permissions(temporary, static_cast<fs::perms>(0777 & ~mask), error);
    created.files = CopyTree(from / "data", temporary / "data");

    fs::rename(temporary, created.folder, error);
    if (error)
        throw Error(Kind::NotWritten, "Der Ordner " + QuotedPath(created.folder) +
                                          " ließ sich nicht anlegen: " + SystemReason(error) + ".");
    // After the rename the temporary path is gone, so the cleanup passes to the final folder until
    // the menu entry is written.
    madeTemporary.Release();
    FolderCleanup madeCopy(created.folder);
    created.menuEntry = WriteMenuEntry(created.folder, title);
    madeCopy.Release();
    return created;
}

} // namespace quizfolder
