/*
 * Feeds a stream from an open file descriptor through one 64 KiB block, refilled only when the
 * stream has used it up; a descriptor of -1 marks the buffer as closed.
 */
#include "quiz/FileReadBuffer.h"

#include "toolkit/Exceptions.h"

#include <cerrno>
#include <unistd.h>

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
} // namespace

FileReadBuffer::FileReadBuffer(int descriptor) : descriptor_(descriptor), buffer_(BufferSize) {}

FileReadBuffer::~FileReadBuffer() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void FileReadBuffer::Close() {
    // Cleared before the close, so after a failed close throws, the destructor does not close the
    // same number again.
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        throw EInOutError("Disk read error");
}

FileReadBuffer::int_type FileReadBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (descriptor_ < 0)
        return traits_type::eof();
    // A read that a signal interrupts before any byte arrives is repeated, not reported as an
    // error.
    ssize_t count = 0;
    do
        count = ::read(descriptor_, buffer_.data(), buffer_.size());
    while (count < 0 && errno == EINTR);
    if (count < 0)
        throw EInOutError("Disk read error");
    if (count == 0)
        return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    return traits_type::to_int_type(*gptr());
}
