#include "editor/model/SharedQuizzes.h"

#include "errors/Error.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizLock.h"
#include "quizfolder/SystemQuizzes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace editor {
namespace {

// QFile::moveToTrash, but only into a trash. Where the home trash's folders
// cannot be made, Qt (6.4) writes its note and moves the file into "info"
// and "files" below the working folder and calls that success: that is
// never tried, and a move that still lands outside a trash is undone.
bool MoveToTrashFolder(const QString& folder) {
    const QString home =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    if (!QDir().mkpath(home + "/files") || !QDir().mkpath(home + "/info"))
        return false;
    QString inTrash;
    if (!QFile::moveToTrash(folder, &inTrash))
        return false;
    static const QRegularExpression trash(
        QStringLiteral("^(/.*)?/\\.?Trash(-\\d+|/\\d+)?/files/[^/]+$"));
    if (trash.match(inTrash).hasMatch())
        return true;
    QFile::rename(inTrash, folder);
    return false;
}

} // namespace

bool IsQuizFile(const QString& path) {
    const QFileInfo file(path);
    return !file.isDir() &&
           path.endsWith(QString::fromLatin1(quizfolder::kArchiveSuffix), Qt::CaseInsensitive);
}

std::vector<LibraryQuiz> QuizzesForAll(const std::filesystem::path& root) {
    std::vector<LibraryQuiz> quizzes;
    for (const std::filesystem::path& folder : quizfolder::SystemQuizFolders(root))
        quizzes.push_back({QString::fromStdString(folder.string()),
                           QString::fromStdString(folder.filename().string())});
    return quizzes;
}

QString TakenInSummary(const QString& title, std::size_t problems) {
    const QString taken = QStringLiteral("Das Quiz „%1“ ist übernommen.").arg(title);
    if (problems == 0)
        return taken + QStringLiteral(" Es hat keine Probleme.");
    if (problems == 1)
        return taken + QStringLiteral(" Die Prüfung fand ein Problem; es steht unter „Probleme“.");
    return taken + QStringLiteral(" Die Prüfung fand %1 Probleme; sie stehen unter „Probleme“.")
                       .arg(problems);
}

Removal RemoveQuiz(const QString& folder, const MoveToTrash& toTrash) {
    const std::string path = folder.toStdString();
    const QString title = QuizTitle(folder);
    if (IsBundledQuiz(folder) || quizfolder::IsSystemQuiz(path))
        return {false, QStringLiteral("„%1“ ist kein eigenes Quiz und bleibt.").arg(title)};
    try {
        // Not while another program changes it. The lock is let go before the
        // move: its file would otherwise go to the trash naming this running
        // program, and the quiz, put back, would stay locked until it ends.
        quizfolder::LockForWriting(path);
    } catch (const errors::Error& error) {
        return {false, QString::fromStdString(error.what())};
    }
    const bool moved = toTrash ? toTrash(folder) : MoveToTrashFolder(folder);
    if (!moved)
        return {false, QStringLiteral("Das Quiz „%1“ ließ sich nicht in den Papierkorb legen; "
                                      "hier gibt es wohl keinen. Es bleibt, wie es ist.")
                           .arg(title)};
    try {
        quizfolder::RemoveMenuEntry(path);
    } catch (const errors::Error& error) {
        return {true, QStringLiteral("Das Quiz „%1“ liegt im Papierkorb, aber sein Menüeintrag "
                                     "bleibt: %2")
                          .arg(title, QString::fromStdString(error.what()))};
    }
    return {true, QStringLiteral("Das Quiz „%1“ liegt jetzt im Papierkorb; sein Menüeintrag ist "
                                 "entfernt.")
                      .arg(title)};
}

} // namespace editor
