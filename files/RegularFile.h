#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// What stands at a path that was opened.
enum class FileKind { Regular, Directory, Other };

// A file descriptor open for reading, owned: closed when this goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }

    // Hands the descriptor over, e.g. to fdopen; this no longer closes it.
    int Release();

    // Reads up to `size` bytes, retrying when a signal interrupts: the count
    // read, 0 at the end of the file, -1 with errno set when reading fails.
    ssize_t Read(char* into, std::size_t size) const;

    // Closes now: 0, or the errno of a failing close (the descriptor is gone
    // either way).
    int Close();

private:
    int descriptor_ = -1;
};

// The outcome of OpenRegularFile.
struct OpenedFile {
    FileDescriptor file;             // open exactly when Ok()
    int error = 0;                   // errno of the failing system call, else 0
    FileKind kind = FileKind::Other; // what stands there, when it could be opened

    bool Ok() const { return error == 0 && kind == FileKind::Regular; }
};

// Opens `path` for reading when it names a regular file. A FIFO or a device
// never blocks the opening, and it is the opened file itself that is checked,
// so nothing can be swapped in between a check and the open. A directory or
// other kind of file is opened only to be refused (Ok() false, `error` 0,
// `kind` saying what it is). A path with a NUL byte would open another file
// than the one named: it gives EINVAL.
OpenedFile OpenRegularFile(const std::string& path);
