/*
 * Sets or removes the recording of one fruit in a quiz folder. Both operations look the fruit up
 * in the catalogue, check what stands at its recording's path, and keep an existing file in the
 * set-aside folder instead of deleting it. The outcome tells the caller the fruit, the recording's
 * shown path and where the old file went.
 */
#include "quizfolder/RecordingEdit.h"

#include "quiz/PicturePath.h"
#include "quizfolder/AddFruit.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/Recordings.h"
#include "quizfolder/Refuse.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SetAside.h"
#include "quizfolder/ShownPath.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace quizfolder {
namespace {

// path is used for work on the disk, shown for messages and the outcome.
struct FruitRecording {
    std::string fruit;
    std::string path;
    std::string shown;
};

// Reads the catalogue afresh on each call and refuses a name it does not find, so callers can rely
// on a filled result.
FruitRecording Find(const std::string& directory, const std::string& name) {
    const CatalogueListing listing = ReadQuizCatalogue(directory);
    const int entry = EntrySharingPictures(listing, name);
    if (entry < 0)
        Refuse("Eine Frucht " + Quoted(name) +
               " gibt es nicht im Katalog. NAME ist ein Name, der am Anfang einer Zeile von " +
               Quoted(ShownPath(directory, CataloguePath(directory))) +
               " steht (ob groß oder klein geschrieben, ist gleich).");
    FruitRecording found;
    // Takes the catalogue's spelling, not the user's: asked for "apfel", it answers "Apfel" if the
    // line says so.
    found.fruit = listing.fruits[static_cast<std::size_t>(entry)].Name;
    found.path = RecordingPath(directory, found.fruit);
    found.shown = ShownPath(directory, found.path);
    return found;
}

// What stands at the recording's name now: nothing, a file, or something else.
enum class Standing { Nothing, File, Other };

Standing At(const std::string& path) {
    std::error_code error;
    // Does not follow links, so a link counts as Other and is refused, not written through or
    // moved.
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status))
        return Standing::Nothing;
    return fs::is_regular_file(status) ? Standing::File : Standing::Other;
}

[[noreturn]] void RefuseOther(const FruitRecording& found) {
    Refuse(Quoted(found.shown) +
           " ist keine gewöhnliche Datei (etwa ein Ordner); bitte sie umbenennen oder entfernen.");
}

} // namespace

RecordingOutcome SetRecording(const std::string& directory, const std::string& name,
                              const sounds::Recording& recording) {
    const FruitRecording found = Find(directory, name);
    const std::string bytes = sounds::WavBytes(recording);
    // Throws before anything on disk is touched, so an unplayable recording leaves the old one in
    // place.
    sounds::ReadWav(bytes); // what the quiz would not play is not written
    RecordingOutcome outcome{found.fruit, found.shown, ""};
    switch (At(found.path)) {
    case Standing::Other:
        // Needs no break: RefuseOther does not return, so the next case is not entered.
        RefuseOther(found);
    case Standing::File:
        try {
            // Done before the new file is written. If it fails, the new recording is not written
            // and the old one remains. Without an earlier file, setAside stays empty.
            outcome.setAside = ShownPath(directory, LinkAside(directory, found.path));
        } catch (const errors::Error& error) {
            throw errors::Error(errors::Kind::NotWritten,
                                "Die bisherige Aufnahme " + Quoted(found.shown) +
                                    " ließ sich nicht im Ordner „" + SetAsideFolderName +
                                    "“ aufheben: " + error.what() + ". Nichts wurde geändert.");
        }
        break;
    case Standing::Nothing:
        break;
    }
    WriteFileSafely(found.path, bytes, found.shown);
    return outcome;
}

RecordingOutcome RemoveRecording(const std::string& directory, const std::string& name) {
    const FruitRecording found = Find(directory, name);
    switch (At(found.path)) {
    case Standing::Nothing:
        Refuse(Quoted(found.fruit) + " hat keine Aufnahme (" + Quoted(found.shown) +
               " gibt es nicht).");
    case Standing::Other:
        RefuseOther(found);
    case Standing::File:
        break;
    }
    try {
        // Moving the file aside is the removal itself, so no separate delete follows.
        return {found.fruit, found.shown, ShownPath(directory, MoveAside(directory, found.path))};
    } catch (const errors::Error& error) {
        throw errors::Error(errors::Kind::NotWritten,
                            Quoted(found.shown) + " ließ sich nicht in den Ordner „" +
                                SetAsideFolderName + "“ legen: " + error.what() +
                                ". Nichts wurde geändert.");
    }
}

} // namespace quizfolder
