#pragma once

#include <cstdio>
#include <memory>
#include <string>

// The catalogue as a text file read line by line. Lines end at CR LF, LF or
// a lone CR; a Ctrl-Z byte ends the file. Every failure throws EInOutError,
// and the file is closed however reading ends.
class CatalogueFile {
public:
    explicit CatalogueFile(const std::string& path);

    // Reads the next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);

    // Closes the file, reporting a failure; the destructor closes silently.
    void Close();

private:
    int NextByte();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    bool ended_ = false;
};
