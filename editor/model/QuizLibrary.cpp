#include "editor/model/QuizLibrary.h"

#include "errors/Error.h"
#include "quiz/PicturePath.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>
#include <filesystem>

namespace editor {
namespace {

// A cover larger than this is no picture of a quiz: it is not read.
constexpr qint64 MaxCoverBytes = qint64(4) << 20;

std::optional<std::string> Cover(const QString& folder) {
    const std::string path = folder.toStdString();
    try {
        const quizfolder::CatalogueListing listing =
            quizfolder::ReadCatalogueListing(CataloguePath(path));
        if (listing.entries == 0)
            return std::nullopt;
        QFile file(QString::fromStdString(PicturePath(path, listing.fruits[0].Name, 1)));
        if (file.size() < MaxCoverBytes && file.open(QIODevice::ReadOnly))
            return file.readAll().toStdString();
    } catch (const std::exception&) {
        // Listed without a picture; opening it says what is wrong.
    }
    return std::nullopt;
}

} // namespace

QString LibraryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Lumivora");
}

QString QuizTitle(const QString& folder) {
    if (const auto title = quizfolder::MenuEntryTitle(folder.toStdString()))
        return QString::fromStdString(*title);
    return QFileInfo(folder).fileName();
}

std::vector<LibraryQuiz> LibraryQuizzes() {
    std::vector<LibraryQuiz> quizzes;
    const QDir library(LibraryFolder());
    for (const QFileInfo& folder :
         library.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = folder.absoluteFilePath();
        if (QFileInfo::exists(path + "/data/obst.txt"))
            quizzes.push_back({path, QuizTitle(path), Cover(path)});
    }
    return quizzes;
}

QString NewQuizFolder(const QString& title) {
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.startsWith(QLatin1Char('.'))) // not hidden
        name.prepend(QLatin1Char('_'));
    QString folder = LibraryFolder() + "/" + name;
    for (int number = 2; QFileInfo::exists(folder); ++number)
        folder = LibraryFolder() + "/" + name + QStringLiteral(" %1").arg(number);
    return folder;
}

bool IsBundledQuiz(const QString& folder) {
    std::error_code error;
    try {
        return std::filesystem::equivalent(std::filesystem::path(folder.toStdString()) / "data",
                                           quizfolder::BundledDataFolder(), error);
    } catch (const errors::Error&) {
        return false; // none installed
    }
}

QString QuizProgram() {
    try {
        return QString::fromStdString(quizfolder::FindInstallation().quizProgram.string());
    } catch (const errors::Error&) {
        return QStandardPaths::findExecutable(QStringLiteral("lumivora"));
    }
}

} // namespace editor
