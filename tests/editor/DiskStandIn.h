#pragma once

#include <set>
#include <sys/types.h>
#include <utility>

// The disk as this test program's own fsync, fdatasync and link see it: they
// stand in for the C library's in the whole program (the libraries' calls
// too) and forward to it unless a test asks them to fail. Only the program
// that links DiskStandIn.cpp has them.
namespace disk_stand_in {

// Which syncs fail with EIO, as on a stick pulled during the save.
enum class FailingSync { None, Files, Folders };
void SetFailingSync(FailingSync which);

// link() fails with EPERM, as with protected hard links or on a disk without
// hard links.
void SetLinkFails(bool fails);

// chmod, fchmod and fchmodat fail with EPERM, as on a FAT stick, which keeps
// no permissions.
void SetChmodFails(bool fails);
// Whether they fail now; sets errno when they do.
bool ChmodFails();

// A file or folder by its device and inode.
using FileId = std::pair<dev_t, ino_t>;

// The files and folders synced since the last call of ForgetSynced.
std::set<FileId> Synced();
void ForgetSynced();

// Puts every stand-in back to forwarding.
struct Reset {
    ~Reset() {
        SetFailingSync(FailingSync::None);
        SetLinkFails(false);
        SetChmodFails(false);
    }
};

} // namespace disk_stand_in
