/*
 * Turns a quiz title into a folder path that nothing occupies yet; it creates nothing, so the name
 * is not reserved.
 */
#include "quizfolder/QuizFolderName.h"

#include <algorithm>
#include <system_error>

namespace quizfolder {

std::filesystem::path FreeQuizFolder(const std::filesystem::path& parent,
                                     const std::string& title) {
    std::string name = title;
    // Must come before the join below: a title such as /tmp would otherwise replace the parent.
    std::replace(name.begin(), name.end(), '/', '-');
    if (!name.empty() && name.front() == '.')
        name.insert(name.begin(), '_');
    // A link, even one leading nowhere, takes the name too.
    const auto taken = [](const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::symlink_status(path, error).type() !=
               std::filesystem::file_type::not_found;
    };
    std::filesystem::path folder = parent / name;
    // Each try starts from name again, giving "Obst 2", then "Obst 3".
    for (int number = 2; taken(folder); ++number)
        folder = parent / (name + " " + std::to_string(number));
    return folder;
}

} // namespace quizfolder
