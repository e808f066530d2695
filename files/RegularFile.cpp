/*
 * Wraps a POSIX descriptor in a move-only owner, where -1 means that nothing is held, and uses it
 * to open a path only when a regular file stands there. OpenRegularFile keeps the descriptor in a
 * local owner until the last check has passed, so every early return after the open closes it.
 */
#include "files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

FileDescriptor::~FileDescriptor() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

int FileDescriptor::Release() {
    return std::exchange(descriptor_, -1);
}

ssize_t FileDescriptor::Read(char* into, std::size_t size) const {
    ssize_t count = 0;
    do
        count = ::read(descriptor_, into, size);
    while (count < 0 && errno == EINTR);
    return count;
}

int FileDescriptor::Close() {
    // Linux frees the descriptor even when close fails, so it is not retried.
    if (::close(std::exchange(descriptor_, -1)) != 0)
        return errno;
    return 0;
}

OpenedFile OpenRegularFile(const std::string& path) {
    OpenedFile opened;
    if (path.find('\0') != std::string::npos) {
        opened.error = EINVAL;
        return opened;
    }
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        opened.error = errno;
        return opened;
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        // errno is copied before returning, because closing `file` on the way out may change it.
        opened.error = errno;
        return opened;
    }
    opened.kind = S_ISREG(status.st_mode)   ? FileKind::Regular
                  : S_ISDIR(status.st_mode) ? FileKind::Directory
                                            : FileKind::Other;
    if (opened.kind != FileKind::Regular)
        return opened;
    // Reads then block as usual, should a regular file ever need it.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    // A failure here leaves `kind` at Regular, so it is the error value alone that makes Ok()
    // false.
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        opened.error = errno;
        return opened;
    }
    opened.file = std::move(file);
    return opened;
}
