/*
 * Defines fsync, fdatasync, link and the chmod family under the C library's own names, so the
 * program's calls arrive here first. Depending on a switch, a call fails with errno set or goes on
 * to the next definition that dlsym finds. The switches are atomic and the record of synced files
 * has a mutex, so calls may come from several threads. Both outlast a single test: Reset puts back
 * the switches, but the record needs ForgetSynced.
 */
#include "DiskStandIn.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>

namespace disk_stand_in {
namespace {

std::atomic<FailingSync> failingSync{FailingSync::None};
std::atomic<bool> linkFails{false};
std::atomic<bool> chmodFails{false};
std::mutex syncedLock;
std::set<FileId> synced;

// Function must match the C signature of the named function, since the cast checks nothing.
// RTLD_NEXT skips this program's own definition; calling that by name would recurse.
template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The stand-in of fsync and fdatasync: records the file, then fails or forwards.
int Sync(int fd, const char* name) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        const FailingSync which = failingSync.load();
        if ((which == FailingSync::Files && S_ISREG(info.st_mode)) ||
            (which == FailingSync::Folders && S_ISDIR(info.st_mode))) {
            errno = EIO;
            return -1;
        }
    }
    const int result = Next<int (*)(int)>(name)(fd);
    // Only a sync that succeeded is recorded, so one failed on purpose adds nothing to Synced.
    // Device and inode still identify the file after a rename.
    if (result == 0) {
        const std::lock_guard<std::mutex> hold(syncedLock);
        synced.insert({info.st_dev, info.st_ino});
    }
    return result;
}

} // namespace

void SetFailingSync(FailingSync which) {
    failingSync = which;
}

void SetLinkFails(bool fails) {
    linkFails = fails;
}

void SetChmodFails(bool fails) {
    chmodFails = fails;
}

bool ChmodFails() {
    if (!chmodFails)
        return false;
    // Set here because the callers only return -1.
    errno = EPERM;
    return true;
}

std::set<FileId> Synced() {
    const std::lock_guard<std::mutex> hold(syncedLock);
    return synced;
}

void ForgetSynced() {
    const std::lock_guard<std::mutex> hold(syncedLock);
    synced.clear();
}

} // namespace disk_stand_in

extern "C" int fsync(int fd) {
    return disk_stand_in::Sync(fd, "fsync");
}

extern "C" int fdatasync(int fd) {
    return disk_stand_in::Sync(fd, "fdatasync");
}

extern "C" int link(const char* from, const char* to) {
    if (disk_stand_in::linkFails) {
        errno = EPERM;
        return -1;
    }
    return disk_stand_in::Next<int (*)(const char*, const char*)>("link")(from, to);
}

extern "C" int chmod(const char* path, mode_t mode) {
    if (disk_stand_in::ChmodFails())
        return -1;
    return disk_stand_in::Next<int (*)(const char*, mode_t)>("chmod")(path, mode);
}

extern "C" int fchmod(int fd, mode_t mode) {
    if (disk_stand_in::ChmodFails())
        return -1;
    return disk_stand_in::Next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

extern "C" int fchmodat(int dirfd, const char* path, mode_t mode, int flags) {
    if (disk_stand_in::ChmodFails())
        return -1;
    return disk_stand_in::Next<int (*)(int, const char*, mode_t, int)>("fchmodat")(dirfd, path,
                                                                                   mode, flags);
}
