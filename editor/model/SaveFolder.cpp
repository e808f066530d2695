#include "editor/model/SaveFolder.h"

#include "files/FileBytes.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SetAside.h"
#include "sounds/Recording.h"

#include <cerrno>
#include <cstdio> // renameat2
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace editor {
using files::ReadRegularFile;
namespace {

[[noreturn]] void Fail(const fs::path& path, int error) {
    quizfolder::FailToSave(path, error);
}

// renameat2's answers on a disk that cannot exchange two folders in one step.
bool CannotExchange(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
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

// The first of the two renames of a disk that cannot exchange two folders in
// one step: the new data, complete, takes the ready name, then data/ moves
// away. Up to there the folder reads as the old quiz; a save cut short from
// there on is finished by the next opening.
void MoveOldAway(const fs::path& folder, const SaveOptions& options) {
    const fs::path ready = folder / quizfolder::ReadyFolderName;
    if (::rename((folder / StagingFolderName).c_str(), ready.c_str()) != 0)
        Fail(ready, errno);
    if (options.sync)
        SyncFolder(folder, options);
    Step(options.hook, SaveStep::MoveOldAway);
    if (::rename((folder / "data").c_str(), (folder / quizfolder::OldDataFolderName).c_str()) != 0)
        Fail(folder / "data", errno);
}

// The second rename: the ready data becomes data/. When it fails, the old
// data comes back if it can; else the next opening finishes the save.
void MoveNewIn(const fs::path& folder, const SaveOptions& options) {
    const fs::path data = folder / "data";
    const fs::path ready = folder / quizfolder::ReadyFolderName;
    Step(options.hook, SaveStep::MoveNewIn);
    if (::rename(ready.c_str(), data.c_str()) == 0)
        return;
    const int error = errno;
    std::string reason;
    try {
        Fail(data, error);
    } catch (const errors::Error& failure) {
        reason = failure.what();
    }
    if (::rename((folder / quizfolder::OldDataFolderName).c_str(), data.c_str()) == 0) {
        // The old quiz is back as it was; the ready data holds only links and
        // copies of what the document holds.
        ::unlink((data / OldDataMarkName).c_str());
        std::error_code ignored;
        fs::remove_all(ready, ignored);
        throw errors::Error(errors::Kind::NotWritten,
                            reason + " Das Quiz im Ordner ist unverändert.");
    }
    throw errors::Error(errors::Kind::NotWritten,
                        reason + " Das Quiz ist erst zum Teil gespeichert; beim nächsten Öffnen "
                                 "wird das Speichern zu Ende geführt.");
}

} // namespace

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

    bool inOneStep = options.exchangeInOneStep;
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
        for (const PlannedRecording& planned : plan.recordings) {
            Step(hook, SaveStep::Recording);
            const fs::path target = staging / planned.relative;
            MakeFolders(staging, planned.relative.parent_path());
            const RecordingData& recording = *planned.recording;
            if (recording.generation == generation && !recording.file.empty() &&
                ::link(recording.file.c_str(), target.c_str()) == 0)
                continue;
            WriteBytes(target, sounds::WavBytes(*recording.sound), options);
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
        if (inOneStep &&
            ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, data.c_str(), RENAME_EXCHANGE) != 0) {
            if (!CannotExchange(errno))
                Fail(data, errno);
            inOneStep = false;
        }
        if (!inOneStep)
            MoveOldAway(folder, options);
    } catch (const errors::Error& error) {
        // Before the exchange the new data holds only links and copies of what
        // the document holds.
        ::unlink((data / OldDataMarkName).c_str());
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        fs::remove_all(fs::path(folder) / quizfolder::ReadyFolderName, ignored);
        throw errors::Error(errors::Kind::NotWritten,
                            std::string(error.what()) + " Das Quiz im Ordner ist unverändert.");
    }
    if (!inOneStep)
        MoveNewIn(folder, options);
    // The new quiz is in place: from here on nothing is deleted, and a failure
    // is told as what it is. The old data waits, marked, for this save or the
    // next opening to set its pictures aside.
    const fs::path old = inOneStep ? staging : fs::path(folder) / quizfolder::OldDataFolderName;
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
        quizfolder::Retire(
            old, data, replaced, [&] { Step(hook, SaveStep::Retire); },
            [&] { Step(hook, SaveStep::Finish); });
    } catch (const errors::Error& error) {
        return std::string("Das Quiz ist gespeichert, aber die alten Bilder sind noch nicht in "
                           "„") +
               quizfolder::SetAsideFolderName + "“: " + error.what() +
               " Beim nächsten Speichern oder Öffnen geht es weiter.";
    } catch (const std::exception&) {
        return std::string("Das Quiz ist gespeichert, aber die alten Bilder sind noch nicht in "
                           "„") +
               quizfolder::SetAsideFolderName +
               "“. Beim nächsten Speichern oder Öffnen geht es weiter.";
    }
    return {};
}

} // namespace editor
