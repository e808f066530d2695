#include "editor/model/QuizLibrary.h"

#include "files/FileBytes.h"
#include "quiz/PicturePath.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/OwnQuizzes.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/QuizFolderName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <exception>
#include <filesystem>

namespace editor {
namespace {
namespace fs = std::filesystem;

// A cover larger than this is no picture of a quiz: it is not read.
constexpr std::size_t MaxCoverBytes = std::size_t(4) << 20;

// Whether `path` lies below `folder`, both without links or dots.
bool Below(const fs::path& folder, const fs::path& path) {
    const auto [inFolder, inPath] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end() && inPath != path.end();
}

} // namespace

std::optional<std::string> CoverBytes(const QString& folder) {
    const std::string path = folder.toStdString();
    try {
        const quizfolder::CatalogueListing listing =
            quizfolder::ReadCatalogueListing(CataloguePath(path));
        if (listing.entries == 0)
            return std::nullopt;
        // Links and "../" in the fruit's name resolved first: a picture that
        // leads out of the quiz's data/ is not read.
        const fs::path data = fs::canonical(fs::path(path) / "data");
        const fs::path picture = fs::weakly_canonical(PicturePath(path, listing.fruits[0].Name, 1));
        if (!Below(data, picture))
            return std::nullopt;
        return files::ReadRegularFile(picture, MaxCoverBytes);
    } catch (const std::exception&) {
        // Listed without a picture; opening it says what is wrong.
    }
    return std::nullopt;
}

QString LibraryFolder() {
    return QString::fromStdString(quizfolder::OwnQuizzesFolder().string());
}

QString QuizTitle(const QString& folder) {
    return QString::fromStdString(quizfolder::QuizTitle(folder.toStdString()));
}

std::vector<LibraryQuiz> LibraryQuizzes() {
    std::vector<LibraryQuiz> quizzes;
    const QDir library(LibraryFolder());
    for (const QFileInfo& folder :
         library.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = folder.absoluteFilePath();
        if (QFileInfo::exists(path + "/data/obst.txt"))
            quizzes.push_back({path, QuizTitle(path)});
    }
    return quizzes;
}

QString NewQuizFolder(const QString& title) {
    return QString::fromStdString(
        quizfolder::FreeQuizFolder(LibraryFolder().toStdString(), title.toStdString()).string());
}

bool IsBundledQuiz(const QString& folder) {
    std::error_code error;
    try {
        return std::filesystem::equivalent(std::filesystem::path(folder.toStdString()) / "data",
                                           quizfolder::BundledDataFolder(), error);
    } catch (const std::exception&) {
        return false; // none installed
    }
}

QString QuizProgram() {
    try {
        return QString::fromStdString(quizfolder::FindInstallation().quizProgram.string());
    } catch (const std::exception&) {
        return QStandardPaths::findExecutable(QStringLiteral("lumivora"));
    }
}

} // namespace editor
