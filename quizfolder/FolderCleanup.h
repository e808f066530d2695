#pragma once

#include <filesystem>
#include <system_error>
#include <utility>

namespace quizfolder {

// Removes a half-made folder with all it holds when the work on it fails:
// unless Release() was called, the destructor takes it away again.
class FolderCleanup {
public:
    explicit FolderCleanup(std::filesystem::path path) : path_(std::move(path)) {}
    FolderCleanup(const FolderCleanup&) = delete;
    FolderCleanup& operator=(const FolderCleanup&) = delete;
    ~FolderCleanup() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    void Release() { path_.clear(); }

private:
    std::filesystem::path path_;
};

} // namespace quizfolder
