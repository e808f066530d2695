/*
 * Brings a quiz folder whose save was cut short back into order, reading from the folders left
 * beside data/ how far the save got. FinishInterruptedSave first fills an empty place of data/
 * when old data waits beside it, then lets Retire sort the old data file by file, and sends new
 * data that never took over to the set-aside folder as a whole. Both ways end in MoveAside, which
 * relies on errno from RenameNoReplace to tell a taken name from a real failure.
 */
#include "quizfolder/SaveRecovery.h"

#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/SetAside.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace quizfolder {
namespace {

std::string Reason(int error) {
    return files::SystemReason(std::error_code(error, std::generic_category()));
}

// Looks at the name itself and follows no link, so a link whose target is gone still counts as
// existing.
bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// EEXIST counts as success, so folders made by an earlier move are used again.
void MakeFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        FailToSave(path, errno);
}

// The folder's list of names on the disk, as far as the disk can tell; the
// recovery goes on either way, and the next opening would find the same state.
void SyncQuietly(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Device and inode identify a file whatever its name, so one hard-linked into both folders is
// recognised without reading it. A walk that breaks off gives a smaller set; Retire then compares
// or sets aside more files, but deletes none wrongly for it.
std::set<std::pair<dev_t, ino_t>> FilesIn(const fs::path& folder) {
    std::set<std::pair<dev_t, ino_t>> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            files.insert({info.st_dev, info.st_ino});
    }
    return files;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // A missing file gives the size -1, which differs from that of a real one; when both are
    // missing the sizes agree and `error` decides.
    if (fs::file_size(a, error) != fs::file_size(b, error) || error)
        return false;
    const auto left = files::ReadRegularFile(a);
    const auto right = files::ReadRegularFile(b);
    // A file that cannot be read counts as different, so Retire moves it aside instead of deleting
    // it.
    return left && right && *left == *right;
}

// rename() that never replaces `to`. Disks without renameat2's flags (FAT)
// get a look first: the quiz folder has one writer at a time.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These errors mean that the flag is not supported here. Others, such as EEXIST for a taken
    // name, go to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    if (Exists(to)) {
        // Sets what renameat2 would have set, so MoveAside goes on to the next number on these
        // disks too.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

void FailToSave(const fs::path& path, int error) {
    throw errors::Error(errors::Kind::NotWritten,
                        Quoted(path.filename().string()) +
                            " ließ sich nicht speichern: " + Reason(error) + ".");
}

void MoveAside(const fs::path& from, const fs::path& folder, const fs::path& relative) {
    MakeFolder(folder);
    fs::path parent = folder;
    // mkdir makes one level at a time: for "a/b/c.jpg" first `folder`/a, then `folder`/a/b.
    for (const fs::path& part : relative.parent_path()) {
        parent /= part;
        MakeFolder(parent);
    }
    const fs::path target = folder / relative;
    // Tries "apfel.jpg", then "apfel-2.jpg", then "apfel-3.jpg". The rename itself finds out
    // whether a name is taken, and any error but EEXIST ends the loop with a throw.
    for (int number = 1;; ++number) {
        fs::path name = target;
        if (number > 1)
            name.replace_filename(target.stem().string() + "-" + std::to_string(number) +
                                  target.extension().string());
        if (RenameNoReplace(from, name))
            return;
        if (errno != EEXIST)
            FailToSave(from, errno);
    }
}

void Retire(const fs::path& old, const fs::path& data, const fs::path& replaced,
            const std::function<void()>& beforeFile, const std::function<void()>& beforeFinish) {
    const auto kept = FilesIn(data);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    std::error_code error;
    // Paths are collected first and files touched only after the walk, so the iterator does not
    // run over a tree that changes under it.
    for (auto it = fs::recursive_directory_iterator(old, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        // A link to a folder is handled as a file: the link itself is removed or moved, and its
        // target is left alone.
        const bool folder = it->is_directory(kindError) && !it->is_symlink(kindError);
        (folder ? folders : files).push_back(it->path());
    }
    if (error)
        FailToSave(old, error.value());
    for (const fs::path& file : files) {
        if (beforeFile)
            beforeFile();
        const fs::path relative = file.lexically_relative(old);
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0)
            continue;
        // `relative` counts from the top of `old`, so a "sub/obst.txt" is no catalogue and must
        // pass the other tests. The comparison of bytes stands last because it reads both files.
        const bool keptElsewhere = relative == "obst.txt" || relative == OldDataMarkName ||
                                   kept.count({info.st_dev, info.st_ino}) > 0 ||
                                   (S_ISREG(info.st_mode) && SameBytes(file, data / relative));
        if (keptElsewhere) {
            if (::unlink(file.c_str()) != 0)
                FailToSave(file, errno);
        } else {
            MoveAside(file, replaced, relative);
        }
    }
    if (beforeFinish)
        beforeFinish();
    // In reverse order "a/b" comes before "a", so a parent is empty by its turn.
    std::sort(folders.rbegin(), folders.rend()); // the deepest first
    for (const fs::path& folder : folders)
        ::rmdir(folder.c_str());
    // Failures of the inner rmdir calls are passed over; a folder that stayed behind makes this
    // one fail, and that is reported.
    if (::rmdir(old.c_str()) != 0 && errno != ENOENT)
        FailToSave(old, errno);
}

void FinishInterruptedSave(const std::string& folder) {
    const fs::path base(folder);
    const fs::path data = base / "data";
    const fs::path staging = base / StagingFolderName;
    const fs::path ready = base / ReadyFolderName;
    const fs::path old = base / OldDataFolderName;
    const fs::path replaced = base / SetAsideFolderName;
    // Two renames cut short between them: the new data takes data/'s place
    // when it was ready, else (never written so) the old data comes back.
    if (Exists(old)) {
        if (!Exists(data)) {
            const fs::path next = Exists(ready) ? ready : old;
            if (::rename(next.c_str(), data.c_str()) != 0)
                FailToSave(data, errno);
            SyncQuietly(base);
        }
        // Asked again because `old` may just have become data/ itself; then nothing is left to
        // retire.
        if (Exists(old))
            Retire(old, data, replaced);
    }
    // Still there only when it did not take data/'s place above.
    if (Exists(ready))
        MoveAside(ready, replaced, UnfinishedSaveName);
    if (Exists(staging)) {
        if (Exists(staging / OldDataMarkName))
            Retire(staging, data, replaced);
        else
            MoveAside(staging, replaced, UnfinishedSaveName);
    }
    // Left in data/ by a save cut short between marking and exchanging.
    if (::unlink((data / OldDataMarkName).c_str()) != 0 && errno != ENOENT)
        FailToSave(data / OldDataMarkName, errno);
}

std::optional<std::string> WhyNotSavable(const std::string& folder) {
    // The process id keeps two running programs from using the same probe folder.
    const fs::path probe = fs::path(folder) / (".lumivora-probe-" + std::to_string(::getpid()));
    // Stays 0 when the probe can be made and removed. EEXIST means a leftover of the same name,
    // which is removed before a second try. A missing data/ is no hindrance.
    int error = 0;
    if (::mkdir(probe.c_str(), 0700) != 0 &&
        (errno != EEXIST || ::rmdir(probe.c_str()) != 0 || ::mkdir(probe.c_str(), 0700) != 0))
        error = errno;
    else if (::rmdir(probe.c_str()) != 0)
        error = errno;
    else if (::access((fs::path(folder) / "data").c_str(), W_OK) != 0 && errno != ENOENT)
        error = errno;
    if (error == 0)
        return std::nullopt;
    return "Dieses Quiz lässt sich nur ansehen, nicht ändern: im Ordner " + Quoted(folder) +
           " kann nichts gespeichert werden (" + Reason(error) + ").";
}

} // namespace quizfolder
