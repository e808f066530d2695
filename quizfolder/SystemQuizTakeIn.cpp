/*
 * Installs a passed-on quiz archive for every user. The archive is checked before any folder is
 * made, then unpacked into a hidden staging folder, given its owner and modes, and renamed to its
 * final name in one step; the menu entry comes last, so it never points to a half-made quiz. A
 * failure from unpacking on removes the staging folder, and one while writing the menu entry
 * removes the renamed quiz too.
 */
#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/QuizFolderName.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SystemQuizSteps.h"
#include "quizfolder/SystemQuizzes.h"

#include <system_error>
#include <unistd.h>

namespace quizfolder {
using errors::Error;
using errors::Kind;
using files::SystemReason;
namespace fs = std::filesystem;
namespace {

constexpr fs::perms FolderMode = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec; // 0755
constexpr fs::perms FileMode = fs::perms::owner_read | fs::perms::owner_write |
                               fs::perms::group_read | fs::perms::others_read; // 0644

// Everything in `folder` root's and read-only for the others: folders 0755,
// files 0644. The unpacked quiz holds only these two kinds.
void MakeReadOnlyForAll(const fs::path& folder) {
    // Only root may give files away; run with other places by a normal user, the files keep their
    // owner.
    const bool root = geteuid() == 0;
    auto fix = [&](const fs::path& path, fs::perms mode) {
        if (root && ::lchown(path.c_str(), 0, 0) != 0)
            throw std::system_error(errno, std::generic_category());
        fs::permissions(path, mode);
    };
    fix(folder, FolderMode);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // symlink_status does not follow links, so a link ends in the refusal below. Following it
        // would let fs::permissions change a file outside the quiz.
        const fs::file_type type = entry.symlink_status().type();
        if (type == fs::file_type::directory)
            fix(entry.path(), FolderMode);
        else if (type == fs::file_type::regular)
            fix(entry.path(), FileMode);
        else
            throw Error(Kind::Refused, "Im Quiz liegt " + Quoted(entry.path().string()) +
                                           ", weder Datei noch Ordner.");
    }
}

// Makes `folder` and each folder above it that is missing, every one 0755
// whatever the umask: a folder only root may enter would hide the quizzes.
void MakeSystemFolder(const fs::path& folder) {
    std::error_code error;
    fs::path made;
    // Goes from the root down: for "/a/b", `made` becomes "/", "/a" and "/a/b" in turn.
    for (const fs::path& part : fs::absolute(folder)) {
        made /= part;
        // Folders that exist keep their modes. An error from this check does not end the walk; the
        // next part overwrites it, and one from the last part is reported below.
        if (fs::exists(made, error) || error)
            continue;
        if (fs::create_directory(made, error))
            fs::permissions(made, FolderMode, error);
        if (error)
            break;
    }
    // A plain file at the path passes the loop as existing, so the result is tested once more.
    if (!error && !fs::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw Error(Kind::NotWritten, "Der Ordner " + Quoted(folder.string()) +
                                          " ließ sich nicht anlegen: " + SystemReason(error) + ".");
}

} // namespace

TakenInQuiz TakeInQuizForAll(const fs::path& archiveFile) {
    RequireRoot();
    return TakeInQuizForAll(archiveFile, SystemPlaces{});
}

TakenInQuiz TakeInQuizForAll(const fs::path& archiveFile, const SystemPlaces& places) {
    std::string bytes;
    try {
        bytes = files::ReadRegularFileOrFail(archiveFile);
    } catch (const Error& error) {
        throw Error(error.kind(), "Die Datei " + Quoted(archiveFile.string()) +
                                      " lässt sich nicht lesen: " + error.what() + ".");
    }
    const std::string title = CheckQuizArchive(bytes).title;
    MakeSystemFolder(places.quizzes);
    MakeSystemFolder(places.applications);
    const std::string quizProgram = FindInstallation().quizProgram.string();

    // Unpacked and made read-only under a hidden name, which the users' lists
    // skip, then renamed into place whole.
    const fs::path target = fs::absolute(FreeQuizFolder(places.quizzes, title));
    // Staging lies beside the target because a rename cannot cross file systems. The process
    // number keeps two installs running at once apart.
    const fs::path staging =
        places.quizzes / (".lumivora-einrichten-" + std::to_string(::getpid()));
    std::error_code error;
    fs::remove_all(staging, error); // left by an install that was cut short
    TakenInQuiz quiz{target, places.applications / MenuEntryFileName(target), title};
    try {
        // Unpacking gets the path, not the bytes checked above; the title it returns is the one
        // the menu entry shows.
        quiz.title = UnpackQuizArchive(archiveFile, staging).title;
        MakeReadOnlyForAll(staging);
        const std::string text = MenuEntryText(target, quiz.title, quizProgram);
        RenameNew(staging, target, "Das neue Quiz");
        try {
            WriteFileSafely(quiz.menuEntry.string(), text, quiz.menuEntry.string());
            fs::permissions(quiz.menuEntry, FileMode);
        } catch (...) {
            // The staging name is gone after the rename, so the quiz must be removed under its
            // final name. The calls with an error code do not throw, which lets the first failure
            // travel on.
            fs::remove(quiz.menuEntry, error);
            fs::remove_all(target, error);
            throw;
        }
    } catch (const std::system_error& failed) { // filesystem_error among them
        fs::remove_all(staging, error);
        throw Error(Kind::NotWritten, "Das Quiz ließ sich nicht für alle Benutzer einrichten: " +
                                          SystemReason(failed.code()) + ".");
    } catch (...) {
        fs::remove_all(staging, error);
        throw;
    }
    return quiz;
}

} // namespace quizfolder
