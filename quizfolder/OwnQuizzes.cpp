/*
 * Gives the folder for a user's own quizzes and the title of a quiz, taken from its menu entry or
 * else from the last part of its absolute path.
 */
#include "quizfolder/OwnQuizzes.h"

#include "quizfolder/MenuEntry.h"

#include <QStandardPaths>
#include <exception>

namespace quizfolder {
namespace fs = std::filesystem;

fs::path OwnQuizzesFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return fs::path(documents.toStdString()) / "Lumivora";
}

std::string QuizTitle(const fs::path& folder) {
    try {
        if (const auto title = MenuEntryTitle(folder))
            return *title;
    } catch (const std::exception&) {
        // The folder's name will do.
    }
    std::error_code error;
    fs::path name = fs::absolute(folder, error).lexically_normal();
    // With an error code fs::absolute does not throw; the path as given then supplies the name.
    if (error)
        name = folder;
    if (name.has_parent_path() && name.filename().empty())
        name = name.parent_path(); // "quiz/" and "." have a name too
    return name.filename().string();
}

} // namespace quizfolder
