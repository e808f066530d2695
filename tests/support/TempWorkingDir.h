#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

// A fresh temporary directory that is the working directory while the object
// lives; the quiz looks for data/ below the working directory.
class TempWorkingDir {
public:
    TempWorkingDir() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.path());
    }
    ~TempWorkingDir() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    TempWorkingDir(const TempWorkingDir&) = delete;
    TempWorkingDir& operator=(const TempWorkingDir&) = delete;

    const std::filesystem::path& Path() const { return dir_.path(); }

    // Writes `bytes` to a file below the directory, creating folders.
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories((dir_.path() / relative).parent_path());
        dir_.Write(relative, bytes);
    }

private:
    std::filesystem::path previous_;
    TempDir dir_; // removed after the working directory has moved back
};
