#pragma once

#include "files/RegularFile.h"

#include <memory>
#include <string>
#include <string_view>

// The catalogue file opened for reading. Only a regular file is read: a
// directory, a FIFO or a device in its place is refused at once rather than
// blocking or reading without end. Every failure throws EInOutError, and the
// file is closed however reading ends.
class CatalogueFile {
public:
    explicit CatalogueFile(const std::string& path);

    // The next piece of the file's bytes, valid until the next call; empty at
    // the end of the file. A failing read throws EInOutError.
    std::string_view NextPiece();

    // Closes the file, reporting a failure; the destructor closes silently.
    void Close();

private:
    FileDescriptor file_;
    std::unique_ptr<char[]> buffer_;
};
