/*
 * Adds a fruit or a picture to a quiz folder in stages: check the request, read the catalogue,
 * plan the change, convert the photo, then write. Each stage uses the results of the earlier ones,
 * and an exception in any of them ends the run before the next begins. The folder change is handed
 * over as one FolderWrite, so picture and catalogue go to the writer together. Messages show a
 * path made by ShownPath, while file access uses the full one.
 */
#include "quizfolder/AddFruit.h"

#include "errors/Exceptions.h"
#include "pictures/JpegEncoder.h"
#include "quiz/PicturePath.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/FolderWrite.h"
#include "quizfolder/Refuse.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace quizfolder {

bool FileExists(const std::string& path) {
    std::error_code error; // unreadable: the step that writes there reports it
    // Looks at the link itself, not its target, so a symbolic link that points nowhere still
    // counts as an existing file.
    return fs::exists(fs::symlink_status(path, error));
}

CatalogueListing ReadQuizCatalogue(const std::string& directory) {
    const std::string dataDir = ShownPath(directory, (fs::path(directory) / "data").string());
    std::error_code fsError; // a status that cannot be read is reported by the step that needs it
    if (!fs::is_directory(fs::path(directory) / "data", fsError))
        throw errors::Error(
            errors::Kind::NotFound,
            "Es gibt keinen Ordner " + Quoted(dataDir) +
                "; bitte im Ordner des Quiz aufrufen (dem, der data/ enthält) oder ihn mit "
                "--ordner nennen.");
    const std::string shownCatalogue = ShownPath(directory, CataloguePath(directory));
    CatalogueListing listing;
    // A missing catalogue is no error and gives an empty listing. If its status cannot be read,
    // the read is tried anyway, so that its failure is reported below.
    if (fs::exists(CataloguePath(directory), fsError) || fsError) {
        try {
            listing = ReadCatalogueListing(CataloguePath(directory));
        } catch (const errors::Error& error) {
            throw errors::Error(errors::Kind::Unreadable, Quoted(shownCatalogue) +
                                                              " lässt sich nicht lesen (" +
                                                              error.what() + ").");
        }
    }
    if (listing.firstRejected) {
        // firstRejected is an index into `lines`; the message uses the number stored with the
        // line.
        const ListedLine& bad = listing.lines[*listing.firstRejected];
        Refuse(shownCatalogue + ":" + std::to_string(bad.number) +
               ": das Quiz kann diese Zeile nicht lesen. Bitte erst die Fehler beheben, die "
               "„lumivora-katalog pruefen“ zeigt.");
    }
    return listing;
}

std::string MakePictureJpeg(const std::string& photoPath, pictures::PhotoFit fit, int quarterTurns,
                            QSize& photoSize, QSize& pictureSize) {
    // Outside the try block, so an exception raised while preparing the photo passes through
    // unchanged; only a failed encoding is reported as NotWritten.
    const pictures::QuizPicture made = pictures::MakeQuizPicture(photoPath, fit, quarterTurns);
    photoSize = made.photoSize;
    const QImage& picture = made.picture;
    pictureSize = picture.size();
    try {
        return pictures::EncodeBaselineJpeg(picture);
    } catch (const std::runtime_error& error) {
        throw errors::Error(errors::Kind::NotWritten,
                            std::string("Das Bild ließ sich nicht als JPEG speichern: ") +
                                error.what());
    }
}

AddOutcome AddFruit(const std::string& directory, const AddCommand& command) {
    const AddRequest request = CheckRequest(command);
    const CatalogueListing listing = ReadQuizCatalogue(directory);
    const AddPlan plan = PlanAdd(listing, request, directory, FileExists);

    AddOutcome outcome;
    outcome.picture = ShownPath(directory, plan.picturePath);
    // Tested before the photo is converted. A request to replace the picture skips the test.
    if (!request.replacePicture && FileExists(plan.picturePath))
        Refuse(Quoted(outcome.picture) + " gibt es schon, das Quiz zeigt es aber nicht. "
                                         "Bitte die Datei umbenennen oder löschen; "
                                         "überschrieben wird sie nicht.");
    FolderWrite write;
    write.picturePath = plan.picturePath;
    // Made before WriteFolderChange is called, so a photo that cannot be converted ends the run
    // before that step.
    write.jpeg = MakePictureJpeg(command.photo, request.fit, request.quarterTurns,
                                 outcome.photoSize, outcome.pictureSize);
    write.replacesPicture = plan.pictureExists;
    // When only the picture changes, write.catalogue keeps its initial value.
    if (plan.catalogueChanged)
        write.catalogue = plan.catalogue;
    outcome.setAside = WriteFolderChange(directory, write);

    outcome.lineNumber = plan.lineNumber;
    outcome.line = plan.line;
    outcome.newFruit = plan.newFruit;
    outcome.catalogueChanged = plan.catalogueChanged;
    outcome.notes = plan.notes;
    return outcome;
}

} // namespace quizfolder
