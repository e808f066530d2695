#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh directory of the test's own, removed with everything in it.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    // Path of a file in the directory, as the UTF-8 string the toolkit takes.
    std::string File(std::string_view name) const;
    // Writes `bytes` to the file `name` and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};
