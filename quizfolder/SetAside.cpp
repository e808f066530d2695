#include "quizfolder/SetAside.h"

#include "errors/Error.h"
#include "files/SystemReason.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quizfolder {
namespace {

// The message is the reason alone: the callers say which file, in their words.
[[noreturn]] void Fail(int error) {
    throw errors::Error(errors::Kind::NotWritten,
                        files::SystemReason(std::error_code(error, std::generic_category())));
}

} // namespace

std::string LinkAside(const std::string& directory, const std::string& path) {
    const fs::path folder = fs::path(directory) / SetAsideFolderName;
    std::error_code made;
    fs::create_directories(folder, made);
    if (made)
        Fail(made.value());
    const fs::path name = fs::path(path).filename();
    // link() never replaces an existing name, so a file that appears there in
    // the meantime is safe as well.
    for (int number = 1;; ++number) {
        const fs::path target =
            folder / (number == 1 ? name.string()
                                  : name.stem().string() + "-" + std::to_string(number) +
                                        name.extension().string());
        if (link(path.c_str(), target.c_str()) == 0)
            return target.string();
        if (errno != EEXIST)
            Fail(errno);
    }
}

std::string MoveAside(const std::string& directory, const std::string& path) {
    const std::string target = LinkAside(directory, path);
    if (unlink(path.c_str()) != 0) {
        const int error = errno;
        unlink(target.c_str());
        Fail(error);
    }
    return target;
}

} // namespace quizfolder
