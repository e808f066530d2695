/*
 * Brings unsaved changes into another folder after an unexpected error. ReportUnexpectedError
 * shows the message and, if the parent wants it, OfferCopy asks for folders until SaveCopy
 * succeeds or the choice is cancelled. SaveCopy first copies the files on disk, then opens the
 * copy as a document of its own, applies the catalogue and pictures held in memory and saves it.
 * The document at hand is const throughout.
 */
#include "editor/window/RescueSave.h"

#include "editor/model/QuizDocument.h"
#include "errors/Error.h"
#include "files/FileBytes.h"
#include "quizfolder/SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace editor {
namespace fs = std::filesystem;
namespace {

const QString Title = QStringLiteral("Lumivora – Eigenes Quiz");

// The regular files and folders below `from`, copied to `to`. What cannot be
// read is left out: the document's own bytes are saved over the copy anyway.
void CopyRegularFiles(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        throw errors::Error(errors::Kind::NotWritten,
                            "Der Ordner " + to.string() + " lässt sich nicht anlegen.");
    // The error code keeps the iterator from throwing. A folder that cannot be opened or read
    // further ends its own loop, and what was copied until then stays.
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path name = it->path().filename();
        // Looks at the entry itself and not at what a link points to, so links count as neither
        // folder nor file and are left out. Following them could lead out of the quiz or round in
        // circles.
        const fs::file_status status = it->symlink_status(error);
        // Stepping to the next entry sets the error anew, so one entry without a status does not
        // end the loop.
        if (error || name.string().starts_with(".lumivora"))
            continue; // a save's own marks stay behind
        if (fs::is_directory(status))
            CopyRegularFiles(it->path(), to / name);
        else if (fs::is_regular_file(status))
            if (const auto bytes = files::ReadRegularFile(it->path()))
                quizfolder::WriteFileSafely((to / name).string(), *bytes, (to / name).string());
    }
}

// Asks for a new folder until the quiz is saved there or the parent stops.
void OfferCopy(QWidget* window, const QuizDocument& document) {
    for (;;) {
        const QString chosen = QFileDialog::getExistingDirectory(
            window, QStringLiteral("Neuen Ordner für das Quiz wählen"), QDir::homePath(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (chosen.isEmpty())
            return;
        // Either kind of failure is shown and leads back to the folder choice. A try that fails
        // after data/ was made leaves it there, and SaveCopy then refuses that folder, so the next
        // try needs another one.
        try {
            SaveCopy(document, chosen.toStdString());
            QMessageBox::information(
                window, Title,
                QStringLiteral("Das Quiz ist im Ordner „%1“ gesichert. Der Editor zeigt weiter "
                               "das Quiz von vorher; zum Weiterarbeiten den neuen Ordner "
                               "öffnen.")
                    .arg(chosen));
            return;
        } catch (const errors::Error& error) {
            QMessageBox::warning(window, Title, QString::fromStdString(error.what()));
        } catch (...) {
            QMessageBox::warning(window, Title,
                                 QStringLiteral("Auch das Sichern ging schief. Bitte einen "
                                                "anderen Ordner wählen."));
        }
    }
}

} // namespace

void SaveCopy(const QuizDocument& document, const fs::path& target) {
    std::error_code error;
    // Tested before anything is written. A link named data counts as well, even one that leads
    // nowhere.
    if (fs::exists(fs::symlink_status(target / "data", error)))
        throw errors::Error(errors::Kind::Refused,
                            "Im Ordner " + target.string() +
                                " liegt schon ein Quiz. Bitte einen neuen, leeren Ordner wählen.");
    CopyRegularFiles(fs::path(document.Folder()) / "data", target / "data");
    // The catalogue as the document holds it, so the copy opens even when
    // the old one could not be read.
    quizfolder::WriteFileSafely((target / "data" / "obst.txt").string(), document.Listing().bytes,
                                "data/obst.txt");
    // Opened only now, as it reads the catalogue written above. Saving through this second
    // document sends the changes to the target folder.
    const std::unique_ptr<QuizDocument> copy = QuizDocument::Open(target.string());
    DocumentState state;
    state.catalogue = document.Listing().bytes;
    // The pictures keep their slot and their order within it; new records are made from the bytes
    // instead of sharing the document's own.
    for (std::size_t slot = 0; slot < state.pictures.size(); ++slot)
        for (const Picture& picture : document.Pictures(static_cast<int>(slot)))
            state.pictures[slot].push_back(
                std::make_shared<PictureData>(PictureData{PictureBytes(*picture), {}, -1}));
    copy->Apply(state);
    copy->Save();
}

void ReportUnexpectedError(QWidget* window, QuizDocument* document) {
    // The document may be null. The rescue button exists only when this is true, which is why
    // *document can be used at the end.
    const bool unsaved = document && document->Modified() && !document->ReadOnly();
    QMessageBox box(QMessageBox::Critical, Title,
                    QStringLiteral("Im Editor ist ein unerwarteter Fehler aufgetreten. Er läuft "
                                   "weiter, doch sicher ist sicher."),
                    QMessageBox::NoButton, window);
    QPushButton* rescue = nullptr;
    if (unsaved) {
        box.setInformativeText(QStringLiteral(
            "Die ungespeicherten Änderungen lassen sich jetzt in einen neuen Ordner sichern; "
            "der Quiz-Ordner selbst bleibt dabei, wie er ist."));
        rescue =
            box.addButton(QStringLiteral("In neuen Ordner sichern …"), QMessageBox::AcceptRole);
    }
    QPushButton* goOn = box.addButton(QStringLiteral("Weiter"), QMessageBox::RejectRole);
    // Enter takes the rescue when there are changes to lose; Escape or closing the box just goes
    // on.
    box.setDefaultButton(rescue ? rescue : goOn);
    box.setEscapeButton(goOn);
    box.exec();
    if (rescue && box.clickedButton() == rescue)
        OfferCopy(window, *document);
}

} // namespace editor
