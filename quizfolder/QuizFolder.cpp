/*
 * Makes new quiz folders from the data installed with the program, and finds that data from where
 * the running program lies. CreateQuiz does its checks first, then copies into a temporary folder
 * beside the target, renames that into place and writes the menu entry last, so the chosen name
 * does not show a half-filled folder. Failures of the system are turned into errors::Error with a
 * German message that carries the reason. QuizFolderFromArgument stands apart from this: it
 * interprets a path and changes nothing on disk.
 */
#include "quizfolder/QuizFolder.h"

#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/FolderCleanup.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/Recordings.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quizfolder {
using errors::Error;
using errors::Kind;
using files::SystemReason;
namespace fs = std::filesystem;
namespace {

// A path in messages, with what cannot be printed escaped.
std::string QuotedPath(const fs::path& path) {
    return Quoted(path.string());
}

// Does not return, so a function such as FindInstallation can end with it and needs no value to
// return there.
[[noreturn]] void Fail(Kind kind, const std::string& message) {
    throw Error(kind, message);
}

// The kernel's link names the program file itself, so the result depends neither on the working
// directory nor on how the program was called. For /usr/bin/x it is /usr/bin.
fs::path ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        Fail(Kind::NotFound, "Der Ort dieses Programms lässt sich nicht feststellen (" +
                                 SystemReason(error) +
                                 "), also auch nicht der der mitgelieferten Früchte.");
    return program.parent_path();
}

// A status that cannot be read counts as no file.
bool Holds(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(folder / file, error);
}

// The files of the bundled data that make a quiz: the catalogue, pictures and
// recordings.
bool IsQuizFile(const fs::path& name) {
    // The picture test minds upper and lower case: birne.jpg is copied, birne.JPG is not.
    return name == "obst.txt" || name.extension() == ".jpg" || IsRecordingName(name);
}

// Only the bytes: a copy that also set the permissions (std::filesystem's)
// fails on a FAT stick, which has none to set.
void CopyFile(const fs::path& from, const fs::path& to) {
    // Takes the error number as an argument, because a later call such as close() may overwrite
    // errno before the message is built.
    const auto fail = [&](int number) {
        Fail(Kind::NotWritten,
             QuotedPath(from) + " ließ sich nicht nach " + QuotedPath(to) + " kopieren: " +
                 SystemReason(std::error_code(number, std::generic_category())) + ".");
    };
    const std::optional<std::string> bytes = files::ReadRegularFile(from);
    // A zero errno would be worded as success, so EIO stands in for it.
    if (!bytes)
        fail(errno ? errno : EIO);
    // O_EXCL makes an existing file or link at the destination an error instead of writing over or
    // through it.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(errno);
    std::size_t done = 0;
    // write() may take less than it is offered. Of 10000 bytes it may take 4096; done is then 4096
    // and the next call offers the remaining 5904. An empty file skips the loop and is still
    // created.
    while (done < bytes->size()) {
        const ssize_t n = ::write(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so a full disk is assumed. The number is saved before
            // close(), which may change errno.
            const int number = n < 0 ? errno : ENOSPC;
            ::close(fd);
            fail(number);
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only on closing, so a copy counts as done only after
    // this succeeds.
    if (::close(fd) != 0)
        fail(errno);
}

void MakeFolder(const fs::path& folder) {
    std::error_code error;
    // Makes one level only, so the parent must exist. A folder that is already there is no error.
    fs::create_directory(folder, error);
    if (error)
        Fail(Kind::NotWritten, "Der Ordner " + QuotedPath(folder) +
                                   " ließ sich nicht anlegen: " + SystemReason(error) + ".");
}

// The regular files of `folder` that `wanted` selects, by name.
template <typename Wanted> std::vector<fs::path> FilesIn(const fs::path& folder, Wanted wanted) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // The error code is tested on each round and again after the loop, so a folder that fails
    // halfway raises an error instead of giving a short list. The order of the files is whatever
    // the system delivers.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        // Has its own error code: an entry whose status cannot be read is skipped and does not end
        // the loop. Links are followed, so a link to a regular file counts as one.
        std::error_code statusError;
        if (it->is_regular_file(statusError) && wanted(it->path().filename()))
            files.push_back(it->path());
    }
    if (error)
        Fail(Kind::Unreadable, "Der Ordner " + QuotedPath(folder) +
                                   " lässt sich nicht lesen: " + SystemReason(error) + ".");
    return files;
}

// Copies the quiz's files and credits into `data`; returns how many.
int CopyBundledData(const Installation& installation, const fs::path& data) {
    MakeFolder(data);
    int copied = 0;
    for (const fs::path& file : FilesIn(installation.dataFolder, IsQuizFile)) {
        CopyFile(file, data / file.filename());
        ++copied;
    }
    // The credits count as copied files too: 9 quiz files, BILDNACHWEIS.txt and 2 licences give
    // 12.
    const fs::path credits = installation.creditsFolder / "BILDNACHWEIS.txt";
    const fs::path licences = installation.creditsFolder / "LICENSES";
    std::error_code error;
    if (!fs::is_regular_file(credits, error) || !fs::is_directory(licences, error))
        Fail(Kind::NotFound,
             "Der Bildnachweis (" + QuotedPath(credits) + " und " + QuotedPath(licences) +
                 ") fehlt; ohne ihn dürfen die Bilder nicht weitergegeben werden. Bitte das "
                 "Programm vollständig neu installieren.");
    CopyFile(credits, data / "BILDNACHWEIS.txt");
    ++copied;
    MakeFolder(data / "LICENSES");
    for (const fs::path& file : FilesIn(licences, [](const fs::path&) { return true; })) {
        CopyFile(file, data / "LICENSES" / file.filename());
        ++copied;
    }
    return copied;
}

// A folder made by mkdtemp is only the owner's; the quiz folder gets the
// permissions any new folder gets.
void GiveUsualPermissions(const fs::path& folder) {
    // The mask can only be read by setting another, so it is put back at once. With a mask of 022
    // the folder gets 0777 & ~022 = 0755.
    const mode_t mask = umask(0);
    umask(mask);
    std::error_code ignored;
    // The quiz is still made when the permissions cannot be changed.
    fs::permissions(folder, static_cast<fs::perms>(0777 & ~mask), ignored);
}

// The topmost of `folder`'s missing ancestors, or empty when its parent exists.
fs::path FirstMissingAncestor(const fs::path& folder) {
    fs::path missing;
    std::error_code error;
    // Climbs until something exists. For /home/a/b/c/quiz with only /home/a there, missing becomes
    // /home/a/b/c, then /home/a/b, which is returned. A link counts as existing even when it leads
    // nowhere.
    for (fs::path p = folder.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (fs::exists(fs::symlink_status(p, error)))
            break;
        missing = p;
    }
    return missing;
}

} // namespace

Installation FindInstallation() {
    const fs::path programFolder = ProgramFolder();
    // Removes ".." by text alone, without looking at the disk, so that messages show a plain path.
    // Only obst.txt is checked here; the credits are checked by CopyBundledData.
    const fs::path installedData = (programFolder / LUMIVORA_BIN_TO_DATA).lexically_normal();
    if (Holds(installedData, "obst.txt"))
        return {installedData, (programFolder / LUMIVORA_BIN_TO_CREDITS).lexically_normal(),
                programFolder / "lumivora"};
    Fail(Kind::NotFound, "Die mitgelieferten Früchte sind nicht da, wo sie sein sollten: " +
                             QuotedPath(installedData / "obst.txt") +
                             " fehlt. Bitte das Programm neu installieren.");
}

fs::path BundledDataFolder() {
    return FindInstallation().dataFolder;
}

CreatedQuiz CreateQuiz(const fs::path& folder, const std::string& title) {
    CreatedQuiz created;
    std::error_code error;
    created.folder = fs::absolute(folder, error).lexically_normal();
    if (error)
        Fail(Kind::NotFound, "Der Ordner " + QuotedPath(folder) +
                                 " lässt sich nicht finden: " + SystemReason(error) + ".");
    // A trailing slash leaves an empty file name: /tmp/quiz/ becomes /tmp/quiz. Without this the
    // temporary folder's name and parent would be wrong. The root stays the root and is refused
    // next.
    if (created.folder.has_parent_path() && created.folder.filename().empty())
        created.folder = created.folder.parent_path();
    if (created.folder == created.folder.root_path())
        Fail(Kind::Refused,
             "Ein Quiz braucht einen eigenen Ordner, nicht " + QuotedPath(created.folder) + ".");
    const Installation installation = FindInstallation();
    // Refuses a title or path that no menu entry can hold, and a user without
    // a home, before anything is written.
    MenuEntryText(created.folder, title, installation.quizProgram);
    MenuEntryPath(created.folder);

    // Does not follow links, so a link is refused below as something that is no folder, even when
    // it leads to one.
    const fs::file_status status = fs::symlink_status(created.folder, error);
    // Kept for the end: if the menu entry fails, it decides whether an empty folder has to be put
    // back.
    const bool existed = fs::exists(status);
    if (existed) {
        if (!fs::is_directory(status))
            Fail(Kind::Refused, QuotedPath(created.folder) +
                                    " gibt es schon, und es ist kein Ordner. Bitte einen "
                                    "neuen Ordner nennen.");
        const bool empty = fs::is_empty(created.folder, error);
        if (error)
            Fail(Kind::Unreadable, "Der Ordner " + QuotedPath(created.folder) +
                                       " lässt sich nicht lesen: " + SystemReason(error) + ".");
        if (!empty)
            Fail(Kind::Refused,
                 "Der Ordner " + QuotedPath(created.folder) +
                     " ist nicht leer; damit nichts darin verloren geht, legt anlegen dort kein "
                     "Quiz an. Bitte einen neuen oder leeren Ordner nennen.");
    }

    const fs::path parent = created.folder.parent_path();
    // Must be worked out before create_directories, after which no ancestor is missing any more.
    // Being declared before madeTemporary, it is destroyed after it, so the inner folder is dealt
    // with first.
    FolderCleanup madeAncestors(FirstMissingAncestor(created.folder));
    fs::create_directories(parent, error);
    if (error)
        Fail(Kind::NotWritten, "Der Ordner " + QuotedPath(parent) +
                                   " ließ sich nicht anlegen: " + SystemReason(error) + ".");

    // A sibling keeps the later rename within one folder. For /tmp/Obst the pattern is
    // /tmp/.Obst.anlegen-XXXXXX; mkdtemp replaces the six X in this very string, which is why it
    // is not const.
    std::string pattern =
        (parent / ("." + created.folder.filename().string() + ".anlegen-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        Fail(Kind::NotWritten, "Im Ordner " + QuotedPath(parent) + " lässt sich nichts anlegen: " +
                                   SystemReason(std::error_code(errno, std::generic_category())) +
                                   ".");
    const fs::path temporary = pattern;
    FolderCleanup madeTemporary(temporary);
    GiveUsualPermissions(temporary);
    created.files = CopyBundledData(installation, temporary / "data");

    // rename() replaces an empty folder in one step, and fails on one that
    // was filled meanwhile.
    fs::rename(temporary, created.folder, error);
    if (error)
        Fail(Kind::NotWritten, "Der Ordner " + QuotedPath(created.folder) +
                                   " ließ sich nicht anlegen: " + SystemReason(error) + ".");
    // The temporary name is gone after the rename, so there is nothing left to clean up under it.
    madeTemporary.Release();
    try {
        created.menuEntry = WriteMenuEntry(created.folder, title);
    } catch (const Error&) {
        // The results of both clean-up calls go into error and are not looked at, so the caller
        // gets the menu entry's own error.
        fs::remove_all(created.folder, error);
        if (existed) // the empty folder the user had made stays
            fs::create_directory(created.folder, error);
        throw;
    }
    // Released only now, so that the new parent folders stay under clean-up while the menu entry
    // can still fail.
    madeAncestors.Release();
    return created;
}

std::string QuizFolderFromArgument(const std::string& given, std::string& note) {
    note.clear();
    fs::path path(given);
    if (path.has_parent_path() && path.filename().empty())
        path = path.parent_path();
    std::error_code error;
    // A folder named data that has a data/ inside is itself a quiz and is kept as given. Otherwise
    // /home/q/data/ gives /home/q.
    if (path.filename() != "data" || fs::is_directory(path / "data", error))
        return given;
    // A bare "data" has no parent in its text, so the current folder is meant.
    const fs::path above = path.has_parent_path() ? path.parent_path() : fs::path(".");
    note = "Hinweis: Mit " + QuotedPath(given) +
           " ist wohl der Ordner data eines Quiz gemeint; als Quiz-Ordner gilt deshalb der "
           "Ordner darüber, " +
           (above == "." ? std::string("der aktuelle Ordner") : QuotedPath(above)) + ".";
    return above.string();
}

} // namespace quizfolder
