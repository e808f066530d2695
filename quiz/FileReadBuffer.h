#pragma once

#include <streambuf>
#include <vector>

// A read-only stream buffer over an open POSIX file descriptor, which it owns.
// A failing read throws EInOutError("Disk read error"); an std::istream on
// top turns that into its bad state.
class FileReadBuffer : public std::streambuf {
public:
    explicit FileReadBuffer(int descriptor);
    ~FileReadBuffer() override;
    FileReadBuffer(const FileReadBuffer&) = delete;
    FileReadBuffer& operator=(const FileReadBuffer&) = delete;

    int Descriptor() const { return descriptor_; }

    // Closes the descriptor, throwing EInOutError when that fails.
    void Close();

protected:
    int_type underflow() override;

private:
    int descriptor_;
    std::vector<char> buffer_;
};
