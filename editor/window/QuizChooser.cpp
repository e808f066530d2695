#include "editor/window/QuizChooser.h"

#include "quizfolder/QuizArchive.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace editor {
namespace {

const QString QuizFileFilter = QStringLiteral("Lumivora-Quiz (*.lumivora)");

// The quiz folder `path` names: itself when it holds data/obst.txt, the
// folder above when it is that data/; else empty.
QString QuizFolderOf(const QString& path) {
    const QFileInfo given(path);
    if (!given.isDir())
        return {};
    if (QFileInfo::exists(path + QStringLiteral("/data/obst.txt")))
        return given.absoluteFilePath();
    if (given.fileName() == QStringLiteral("data") &&
        QFileInfo::exists(path + QStringLiteral("/obst.txt")))
        return given.absolutePath();
    return {};
}

// A file dialog for quiz files that also takes a quiz folder: choosing one
// opens it instead of entering it.
class OpenDialog : public QFileDialog {
public:
    OpenDialog(QWidget* parent, const QString& folder)
        : QFileDialog(parent,
                      QStringLiteral("Quiz öffnen (einen Quiz-Ordner oder eine "
                                     "Quiz-Datei)"),
                      folder) {
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFile);
        setNameFilters({QuizFileFilter, QStringLiteral("Alle Dateien (*)")});
    }

    QString chosen;

    void accept() override {
        const QStringList files = selectedFiles();
        const QString folder = files.size() == 1 ? QuizFolderOf(files.front()) : QString();
        if (!folder.isEmpty()) {
            chosen = folder;
            QDialog::accept();
            return;
        }
        QFileDialog::accept(); // enters a folder, or takes the file
        if (result() == QDialog::Accepted && !selectedFiles().isEmpty())
            chosen = selectedFiles().front();
    }
};

} // namespace

QString ChooseQuizToOpen(QWidget* parent, const QString& folder) {
    OpenDialog dialog(parent, folder);
    return dialog.exec() == QDialog::Accepted ? dialog.chosen : QString();
}

QString ChoosePassOnFile(QWidget* parent, const QString& title) {
    // Qt would open a folder that is missing in the working folder.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("Quiz weitergeben"), documents, QuizFileFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("lumivora"));
    dialog.selectFile(QString::fromStdString(quizfolder::PassOnFileName(title.toStdString())));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace editor
