#include "editor/model/SaveFolder.h"

#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SetAside.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace editor {
using files::ReadRegularFile;
using files::SystemReason;
namespace {

std::string Reason(int error) {
    // A disk whose file system cannot swap two folders (FAT on a USB stick).
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
        return "dieser Datenträger kann einen Ordner nicht in einem Schritt austauschen; bitte "
               "das Quiz in einen Ordner auf der Festplatte legen";
    return files::SystemReason(std::error_code(error, std::generic_category()));
}

[[noreturn]] void Fail(const fs::path& path, int error) {
    throw errors::Error(errors::Kind::NotWritten,
                        quizfolder::Quoted(path.filename().string()) +
                            " ließ sich nicht speichern: " + Reason(error) + ".");
}

void Step(const SaveStepHook& hook, SaveStep step) {
    if (hook)
        hook(step);
}

// The disk's sync as the options name it.
int Sync(const SaveOptions& options, int fd) {
    return options.fsync ? options.fsync(fd) : ::fsync(fd);
}

void WriteBytes(const fs::path& path, const std::string& bytes, const SaveOptions& options) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail(path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            Fail(path, error);
        }
        done += static_cast<std::size_t>(n);
    }
    // On the disk before the exchange makes it part of the quiz.
    if (options.sync && Sync(options, fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(path, error);
    }
    if (::close(fd) != 0)
        Fail(path, errno);
}

// A hard link where the disk allows one, else a copy.
void LinkOrCopy(const fs::path& from, const fs::path& to, const SaveOptions& options) {
    if (::link(from.c_str(), to.c_str()) == 0)
        return;
    const int linkError = errno;
    if (linkError == ENOSPC || linkError == EDQUOT || linkError == EROFS)
        Fail(to, linkError);
    const std::optional<std::string> bytes = ReadRegularFile(from);
    if (!bytes)
        Fail(from, linkError);
    WriteBytes(to, *bytes, options);
}

// The folder's list of names on the disk (the files' bytes are synced as
// they are written).
void SyncFolder(const fs::path& path, const SaveOptions& options) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || Sync(options, fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        Fail(path, error);
    }
    ::close(fd);
}

void MakeFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        Fail(path, errno);
}

void MakeFolders(const fs::path& base, const fs::path& relative) {
    fs::path path = base;
    for (const fs::path& part : relative) {
        path /= part;
        MakeFolder(path);
    }
}

// A file or folder of the old data/ that stays, in the new one.
void Carry(const fs::path& from, const fs::path& to, const SaveOptions& options) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0)
        return; // gone meanwhile
    if (S_ISDIR(info.st_mode)) {
        MakeFolder(to);
    } else if (S_ISLNK(info.st_mode)) {
        std::error_code error;
        fs::copy_symlink(from, to, error);
        if (error)
            Fail(to, error.value());
    } else {
        LinkOrCopy(from, to, options);
    }
}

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
    if (fs::file_size(a, error) != fs::file_size(b, error) || error)
        return false;
    const auto left = ReadRegularFile(a);
    const auto right = ReadRegularFile(b);
    return left && right && *left == *right;
}

// Moves `from` to `folder`/`relative`, or beside it under a name with a
// number when that is taken: nothing in ersetzt/ is ever overwritten.
void MoveAside(const fs::path& from, const fs::path& folder, const fs::path& relative) {
    MakeFolder(folder);
    MakeFolders(folder, relative.parent_path());
    const fs::path target = folder / relative;
    for (int number = 1;; ++number) {
        fs::path name = target;
        if (number > 1)
            name.replace_filename(target.stem().string() + "-" + std::to_string(number) +
                                  target.extension().string());
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            return;
        if (errno != EEXIST)
            Fail(from, errno);
    }
}

// Empties the old data folder: a file that data/ holds too (the same file or
// the same bytes at the same place) or the old catalogue goes away, any other
// to ersetzt/. Then the empty folders are removed.
void Retire(const fs::path& old, const fs::path& data, const fs::path& replaced,
            const SaveStepHook& hook) {
    const auto kept = FilesIn(data);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(old, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        const bool folder = it->is_directory(kindError) && !it->is_symlink(kindError);
        (folder ? folders : files).push_back(it->path());
    }
    if (error)
        Fail(old, error.value());
    for (const fs::path& file : files) {
        Step(hook, SaveStep::Retire);
        const fs::path relative = file.lexically_relative(old);
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0)
            continue;
        const bool keptElsewhere = relative == "obst.txt" || relative == OldDataMarkName ||
                                   kept.count({info.st_dev, info.st_ino}) > 0 ||
                                   (S_ISREG(info.st_mode) && SameBytes(file, data / relative));
        if (keptElsewhere) {
            if (::unlink(file.c_str()) != 0)
                Fail(file, errno);
        } else {
            MoveAside(file, replaced, relative);
        }
    }
    Step(hook, SaveStep::Finish);
    std::sort(folders.rbegin(), folders.rend()); // the deepest first
    for (const fs::path& folder : folders)
        ::rmdir(folder.c_str());
    if (::rmdir(old.c_str()) != 0 && errno != ENOENT)
        Fail(old, errno);
}

} // namespace

void FinishInterruptedSave(const std::string& folder) {
    const fs::path staging = fs::path(folder) / StagingFolderName;
    const fs::path data = fs::path(folder) / "data";
    const fs::path replaced = fs::path(folder) / quizfolder::SetAsideFolderName;
    struct stat info {};
    if (::lstat(staging.c_str(), &info) == 0) {
        if (::lstat((staging / OldDataMarkName).c_str(), &info) == 0)
            Retire(staging, data, replaced, {});
        else
            MoveAside(staging, replaced, UnfinishedSaveName);
    }
    // Left in data/ by a save cut short between marking and exchanging.
    if (::unlink((data / OldDataMarkName).c_str()) != 0 && errno != ENOENT)
        Fail(data / OldDataMarkName, errno);
}

std::string SaveFolder(const std::string& folder, const FolderPlan& plan,
                       const std::string& catalogue, int generation, const SaveOptions& options) {
    const SaveStepHook& hook = options.hook;
    const fs::path data = fs::path(folder) / "data";
    const fs::path staging = fs::path(folder) / StagingFolderName;
    const fs::path replaced = fs::path(folder) / quizfolder::SetAsideFolderName;
    Step(hook, SaveStep::Prepare);
    FinishInterruptedSave(folder);
    MakeFolder(staging);
    struct stat dataInfo {};
    if (::stat(data.c_str(), &dataInfo) == 0)
        ::chmod(staging.c_str(), dataInfo.st_mode & 07777);

    try {
        for (const fs::path& relative : plan.carried) {
            Step(hook, SaveStep::Carry);
            Carry(data / relative, staging / relative, options);
        }
        for (const PlannedPicture& planned : plan.pictures) {
            Step(hook, SaveStep::Picture);
            const fs::path target = staging / planned.relative;
            MakeFolders(staging, planned.relative.parent_path());
            const PictureData& picture = *planned.picture;
            if (picture.generation == generation && !picture.file.empty() &&
                ::link(picture.file.c_str(), target.c_str()) == 0)
                continue;
            if (const auto bytes = PictureBytes(picture))
                WriteBytes(target, *bytes, options);
            // A picture missing when the quiz was opened stays missing.
        }
        Step(hook, SaveStep::Catalogue);
        quizfolder::WriteFileSafely((staging / "obst.txt").string(), catalogue, "data/obst.txt");
        Step(hook, SaveStep::Sync);
        if (options.sync) {
            // A folder below data/ (LICENSES/) holds the names of its own files.
            std::error_code error;
            for (auto it = fs::recursive_directory_iterator(staging, error);
                 !error && it != fs::recursive_directory_iterator(); it.increment(error))
                if (it->symlink_status().type() == fs::file_type::directory)
                    SyncFolder(it->path(), options);
            if (error)
                Fail(staging, error.value());
            SyncFolder(staging, options);
        }
        Step(hook, SaveStep::Exchange);
        WriteBytes(data / OldDataMarkName, {}, options);
        if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, data.c_str(), RENAME_EXCHANGE) != 0) {
            const int error = errno;
            ::unlink((data / OldDataMarkName).c_str());
            Fail(data, error);
        }
    } catch (const errors::Error& error) {
        // Before the exchange the staging folder holds only links and copies
        // of what the document holds.
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw errors::Error(errors::Kind::NotWritten,
                            std::string(error.what()) + " Das Quiz im Ordner ist unverändert.");
    }
    // The new quiz is in place: from here on nothing is deleted, and a failure
    // is told as what it is. The old data waits in the staging folder, marked,
    // for this save or the next to set its pictures aside.
    if (options.sync) {
        try {
            SyncFolder(folder, options);
        } catch (const errors::Error& error) {
            return std::string("Das Quiz ist gespeichert, aber es ist nicht sicher, dass alles "
                               "auf dem Datenträger angekommen ist: ") +
                   error.what() + " Bitte den Datenträger prüfen und noch einmal speichern.";
        }
    }
    try {
        Retire(staging, data, replaced, hook);
    } catch (const errors::Error& error) {
        return std::string("Das Quiz ist gespeichert, aber die alten Bilder sind noch nicht in "
                           "„") +
               quizfolder::SetAsideFolderName + "“: " + error.what() +
               " Beim nächsten Speichern geht es weiter.";
    } catch (const std::exception&) {
        return std::string("Das Quiz ist gespeichert, aber die alten Bilder sind noch nicht in "
                           "„") +
               quizfolder::SetAsideFolderName + "“. Beim nächsten Speichern geht es weiter.";
    }
    return {};
}

} // namespace editor
