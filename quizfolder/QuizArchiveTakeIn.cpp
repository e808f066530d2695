/*
 * Unpacks a passed-on quiz archive so that its folder appears under its final name only once it is
 * complete. The archive is read into memory, and ReadQuizArchive hands over each file it accepts,
 * which is written and synced inside a hidden folder beside the destination. That folder is then
 * renamed into place; if anything throws before that, its destructor removes it. UnpackQuizArchive
 * takes a fixed target, while TakeInQuiz picks a free name from the title and adds a menu entry.
 * Failed system calls here become errors::Error through FailToWrite.
 */
#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/ArchiveLayout.h"
#include "quizfolder/ArchiveReading.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizArchive.h"
#include "quizfolder/QuizFolderName.h"
#include "quizfolder/Refuse.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quizfolder {
namespace {
namespace fs = std::filesystem;

// Takes the error number as an argument because a later call such as close may overwrite errno.
[[noreturn]] void FailToWrite(const fs::path& path, int error) {
    throw errors::Error(errors::Kind::NotWritten,
                        "„" + path.string() + "“ ließ sich nicht schreiben: " +
                            files::SystemReason(std::error_code(error, std::generic_category())));
}

// Flushes a path that exists already; here these are directories, whose entries need their own
// fsync besides that of the files in them.
void Sync(const fs::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        FailToWrite(path, errno);
    const bool synced = ::fsync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    if (!synced)
        FailToWrite(path, error);
}

// Writes a file that must be new: never through a link, never over another.
void WriteNewFile(const fs::path& path, const std::string& contents) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0)
        FailToWrite(path, errno);
    for (std::size_t done = 0; done < contents.size();) {
        // A write may take fewer bytes than offered: of 10 bytes it may take 4, then done is 4 and
        // the next round offers the remaining 6.
        const ssize_t count = ::write(descriptor, contents.data() + done, contents.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A count of 0 sets no errno, so a full disk is reported in its place.
            const int error = count < 0 ? errno : ENOSPC;
            ::close(descriptor);
            FailToWrite(path, error);
        }
        done += static_cast<std::size_t>(count);
    }
    const bool synced = ::fsync(descriptor) == 0;
    const int error = errno;
    // close stands first in the condition so that it runs even when fsync failed. The fsync error
    // is the one reported then; otherwise it is the errno of close.
    if (::close(descriptor) != 0 || !synced)
        FailToWrite(path, synced ? errno : error);
}

// The hidden folder a quiz is unpacked into, beside the place it goes to:
// removed with all it holds unless it was moved into place.
class HiddenFolder {
public:
    explicit HiddenFolder(const fs::path& parent) {
        // mkdtemp replaces the X's in this string itself, so afterwards it holds the real folder
        // name. Lying in the destination's parent lets the later rename work without copying.
        std::string pattern = (parent / ".lumivora-auspacken-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            FailToWrite(parent, errno);
        path_ = pattern;
        // mkdtemp makes it for its owner alone; a quiz folder is as any other.
        ::chmod(path_.c_str(), 0755);
    }
    ~HiddenFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    HiddenFolder(const HiddenFolder&) = delete;
    HiddenFolder& operator=(const HiddenFolder&) = delete;

    const fs::path& Path() const { return path_; }

    // Moves it to `target` unless something has that name; false then.
    bool MoveTo(const fs::path& target) {
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                return false;
            // A disk that cannot rename without replacing: an empty folder
            // would be replaced, so the name is looked at first.
            if (errno != EINVAL && errno != ENOSYS)
                FailToWrite(target, errno);
            std::error_code error;
            // symlink_status does not follow links, so a dangling link also counts as a name in
            // use.
            if (fs::symlink_status(target, error).type() != fs::file_type::not_found)
                return false;
            if (::rename(path_.c_str(), target.c_str()) != 0)
                FailToWrite(target, errno);
        }
        // An empty path tells the destructor that there is nothing left to remove. Syncing the
        // parent then puts the new name on the disk.
        path_.clear();
        Sync(target.parent_path(), O_RDONLY | O_DIRECTORY);
        return true;
    }

private:
    fs::path path_;
};

std::string ReadArchiveFile(const fs::path& archiveFile) {
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(archiveFile, error)) &&
        fs::file_size(archiveFile, error) > kMaxArchiveBytes)
        Refuse(TooLargeArchive);
    try {
        return files::ReadRegularFileOrFail(archiveFile, kMaxArchiveBytes);
    } catch (const errors::Error& failed) {
        // Keeps the kind of the error, so callers can still tell the cases apart, and adds the
        // path to its text.
        throw errors::Error(failed.kind(), "„" + archiveFile.string() +
                                               "“ ließ sich nicht lesen: " + failed.what());
    }
}

// Unpacks into `hidden`: only regular files, in data/ and data/LICENSES/,
// each on the disk before the folder is moved into place.
ArchiveManifest UnpackInto(const fs::path& archiveFile, const fs::path& hidden) {
    const std::string bytes = ReadArchiveFile(archiveFile);
    // Holds the folders to sync at the end. The hidden folder is in it from the start because it
    // exists already.
    std::set<fs::path> folders{hidden};
    const auto makeFolder = [&](const fs::path& folder) {
        // insert reports true only the first time, so mkdir runs once per folder however many
        // files lie in it.
        if (folders.insert(folder).second && ::mkdir(folder.c_str(), 0755) != 0)
            FailToWrite(folder, errno);
    };
    // Files are written while later entries are still unchecked. A refusal halfway leaves a
    // partial folder, which the caller's HiddenFolder removes.
    const ArchiveManifest manifest =
        ReadQuizArchive(bytes, [&](const std::string& name, std::string&& contents) {
            const fs::path path = hidden / name;
            makeFolder(hidden / "data");
            if (path.parent_path() != hidden / "data")
                makeFolder(path.parent_path());
            WriteNewFile(path, contents);
        });
    // A parent sorts before its children, so going backwards syncs data/LICENSES, then data, then
    // the hidden folder.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        Sync(*folder, O_RDONLY | O_DIRECTORY);
    return manifest;
}

} // namespace

ArchiveManifest UnpackQuizArchive(const fs::path& archiveFile, const fs::path& target) {
    // Made absolute so that a bare name such as "Obst" has a parent folder, the current directory,
    // to unpack beside.
    const fs::path place = fs::absolute(target);
    std::error_code error;
    if (fs::symlink_status(place, error).type() != fs::file_type::not_found)
        Refuse("„" + place.string() +
               "“ gibt es schon; das Quiz wird nur in einen neuen Ordner "
               "ausgepackt.");
    HiddenFolder hidden(place.parent_path());
    const ArchiveManifest manifest = UnpackInto(archiveFile, hidden.Path());
    // The name may have been taken during unpacking, so the outcome of the move decides, not the
    // look at the start.
    if (!hidden.MoveTo(place))
        Refuse("„" + place.string() +
               "“ gibt es schon; das Quiz wird nur in einen neuen Ordner "
               "ausgepackt.");
    return manifest;
}

TakenInQuiz TakeInQuiz(const fs::path& archiveFile, const fs::path& parentFolder) {
    const fs::path parent = fs::absolute(parentFolder);
    std::error_code error;
    fs::create_directories(parent, error);
    if (error)
        FailToWrite(parent, error.value());
    HiddenFolder hidden(parent);
    TakenInQuiz taken;
    // The title comes from the manifest, so the final folder name can be chosen only after
    // unpacking.
    taken.title = UnpackInto(archiveFile, hidden.Path()).title;
    // Another program may take the free name meanwhile: then the next one.
    do
        taken.folder = FreeQuizFolder(parent, taken.title);
    while (!hidden.MoveTo(taken.folder));
    try {
        taken.menuEntry = WriteMenuEntry(taken.folder, taken.title);
    } catch (...) {
        // After the move the HiddenFolder no longer removes anything, so a failed menu entry has
        // to undo the folder here.
        fs::remove_all(taken.folder, error);
        throw;
    }
    return taken;
}

} // namespace quizfolder
