/*
 * Lists, recognises and removes the quizzes installed for every user, and holds the root check and
 * the rename that installing uses as well. Removal renames the quiz to a hidden name, deletes its
 * menu entry and only then its files; the listing skips hidden names, so users lose sight of the
 * quiz at the first step. If the menu entry cannot be deleted, the quiz is renamed back; after
 * that point removal only goes forward.
 */
#include "quizfolder/SystemQuizzes.h"

#include "errors/Error.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/SystemQuizSteps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace quizfolder {
using errors::Error;
using errors::Kind;
using files::SystemReason;
namespace fs = std::filesystem;
namespace {

// "„A“, „B“ und „C“", or "keines".
std::string ListedQuizzes(const std::vector<fs::path>& folders) {
    if (folders.empty())
        return "keines";
    std::string text;
    // Three names are joined with nothing, ", " and " und " before them in turn; two names with "
    // und " alone.
    for (std::size_t i = 0; i < folders.size(); ++i)
        text += (i == 0                    ? ""
                 : i + 1 == folders.size() ? " und "
                                           : ", ") +
                Quoted(folders[i].filename().string());
    return text;
}

fs::path InstalledFolder(const std::string& name, const SystemPlaces& places) {
    // The name must be a single path component. A slash could lead out of the quiz folder, and the
    // leading dot rules out "." and ".." as well as installs and removals under way.
    const bool plainName =
        !name.empty() && name.find('/') == std::string::npos && !name.starts_with('.');
    std::error_code error;
    const fs::path folder = places.quizzes / name;
    if (plainName && fs::symlink_status(folder, error).type() == fs::file_type::directory)
        return folder;
    throw Error(Kind::NotFound, "Ein Quiz " + Quoted(name) +
                                    " für alle Benutzer gibt es nicht. Eingerichtet ist: " +
                                    ListedQuizzes(SystemQuizFolders(places.quizzes)) + ".");
}

} // namespace

void RequireRoot() {
    if (geteuid() != 0)
        throw Error(Kind::Refused,
                    "Quizze für alle Benutzer richtet nur der Verwalter des Computers ein "
                    "(als root, etwa mit sudo).");
}

void RenameNew(const fs::path& from, const fs::path& to, const std::string& what) {
    // The kernel tests for `to` and renames in one step. A plain rename would silently replace an
    // empty folder of that name.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        throw Error(Kind::NotWritten,
                    what + " ließ sich nicht nach " + Quoted(to.string()) + " verschieben: " +
                        SystemReason(std::error_code(errno, std::generic_category())) + ".");
}

fs::path SystemQuizRoot() {
    return "/usr/local/share/lumivora/quizze";
}

fs::path SystemApplicationsFolder() {
    return "/usr/local/share/applications";
}

std::vector<fs::path> SystemQuizFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    try {
        // With the error code, a missing root gives an empty list; stepping to the next entry can
        // still throw, hence the try around the loop.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root, error)) {
            const fs::path folder = entry.path();
            // Hidden folders are installs and removals under way.
            std::error_code statusError;
            if (folder.filename().string().starts_with('.') ||
                fs::symlink_status(folder, statusError).type() != fs::file_type::directory ||
                !fs::is_regular_file(folder / "data" / "obst.txt", statusError))
                continue;
            folders.push_back(folder);
        }
        // Directories are read in no particular order.
        std::sort(folders.begin(), folders.end());
    } catch (const std::exception&) { // a folder that cannot be listed has none
    }
    return folders;
}

void RemoveQuizForAll(const std::string& name) {
    RequireRoot();
    RemoveQuizForAll(name, SystemPlaces{});
}

void RemoveQuizForAll(const std::string& name, const SystemPlaces& places) {
    const fs::path folder = InstalledFolder(name, places);
    // Out of the list at once and whole: renamed to a hidden name first, so
    // a removal cut short leaves no half quiz behind for the users.
    const fs::path leaving = places.quizzes / (".lumivora-entfernen-" + name);
    RenameNew(folder, leaving, "Das Quiz " + Quoted(name));
    // Named after the folder's installed path, not the hidden one, since the install derived the
    // entry's name from there.
    const fs::path entry = places.applications / MenuEntryFileName(folder);
    std::error_code error;
    // An entry that is already missing counts as no error, so the quiz can still be removed.
    fs::remove(entry, error);
    if (error) {
        // A code of its own, so that the message below gives the reason for the failed deletion
        // and not the result of renaming back.
        std::error_code back;
        fs::rename(leaving, folder, back);
        throw Error(Kind::NotWritten, "Der Menüeintrag " + Quoted(entry.string()) +
                                          " ließ sich nicht löschen: " + SystemReason(error) +
                                          ". Das Quiz bleibt.");
    }
    fs::remove_all(leaving, error);
    if (error)
        throw Error(Kind::NotWritten,
                    "Das Quiz " + Quoted(name) +
                        " ist aus dem Menü genommen, aber sein Ordner ließ sich nicht ganz "
                        "löschen: " +
                        SystemReason(error) +
                        ". Bitte von Hand löschen: " + Quoted(leaving.string()));
}

bool IsSystemQuiz(const fs::path& folder, const fs::path& root) {
    std::error_code error;
    // Resolves links in the part of the path that exists, so a folder not made yet can be asked
    // about too.
    const fs::path quiz = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error)
        return false;
    const fs::path system = fs::weakly_canonical(root, error);
    if (error)
        return false;
    // Compares whole path components. With the root "/s/quizze", "/s/quizze/obst" uses up the root
    // and has "obst" left over, so it is a system quiz; "/s/quizze" has nothing left over, and
    // "/s/quizze2" differs in its last component.
    const auto [inSystem, inQuiz] =
        std::mismatch(system.begin(), system.end(), quiz.begin(), quiz.end());
    return inSystem == system.end() && inQuiz != quiz.end();
}

} // namespace quizfolder
