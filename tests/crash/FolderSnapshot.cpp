/*
 * Captures a folder in two forms that can be compared by value: the raw entries on disk, and the
 * table and pictures as the quiz's own reader finds them. The raw walk uses the path it is given.
 * The quiz view changes the working directory of the whole process while it reads, so nothing else
 * may depend on relative paths meanwhile.
 */
#include "FolderSnapshot.h"

#include "errors/Exceptions.h"
#include "quiz/PicturePath.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace crash {
namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs `read` in `folder` as the working directory, and returns to where it was.
template <typename Read> void InFolder(const fs::path& folder, Read read) {
    // Restored after a throw as well, or later relative paths would resolve inside the wrong
    // folder.
    const fs::path before = fs::current_path();
    if (::chdir(folder.c_str()) != 0)
        throw EInOutError("cannot enter " + folder.string());
    try {
        read();
    } catch (...) {
        fs::current_path(before);
        throw;
    }
    fs::current_path(before);
}

} // namespace

Files FilesBelow(const fs::path& root) {
    Files files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string relative = it->path().lexically_relative(root).string();
        std::error_code kind;
        // Links are tested first because is_directory follows them and would record a link to a
        // folder as "/".
        if (it->is_symlink(kind))
            files[relative] = "-> " + fs::read_symlink(it->path(), kind).string();
        else if (it->is_directory(kind))
            files[relative] = "/";
        else
            files[relative] = ReadBytes(it->path());
    }
    return files;
}

std::set<std::string> PictureBytes(const Files& files) {
    std::set<std::string> pictures;
    for (const auto& [path, bytes] : files)
        if (fs::path(path).extension() == ".jpg")
            pictures.insert(bytes);
    return pictures;
}

QuizView ReadAsTheQuiz(const fs::path& folder) {
    QuizView view;
    try {
        InFolder(folder, [&] {
            ReadFruits(view.fruits);
            for (const TFruit& fruit : view.fruits) {
                if (fruit.Name.empty())
                    continue;
                // Picture 1 is looked up even for a count of 0; a count of 3 looks up 1 to 3.
                for (int number = 1; number <= std::max(fruit.Pictures, 1); ++number) {
                    const std::string path = PicturePath(".", fruit.Name, number);
                    std::error_code error;
                    view.pictures[path] = fs::is_regular_file(path, error) ? ReadBytes(path) : "";
                }
            }
        });
    } catch (const Exception& failure) {
        view.error = failure.what();
    }
    return view;
}

} // namespace crash
