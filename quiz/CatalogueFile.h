#pragma once

#include "quiz/FileReadBuffer.h"

#include <istream>
#include <string>

// The catalogue file opened for reading. Only a regular file is read: a
// directory, a FIFO or a device in its place is refused at once rather than
// blocking or reading without end. Every failure throws EInOutError, and the
// file is closed however reading ends.
class CatalogueFile {
public:
    explicit CatalogueFile(const std::string& path);

    // The file's bytes, unchanged. Read errors leave the stream bad.
    std::istream& Stream() { return stream_; }

    // Closes the file, reporting a failure; the destructor closes silently.
    void Close();

private:
    FileReadBuffer buffer_;
    std::istream stream_;
};
