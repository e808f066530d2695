/*
 * Carries out a replacement on the disk: the request is checked, the catalogue read and the plan
 * made before the new picture and catalogue are written together, and only then do the old files
 * move aside. Up to that write an error leaves as an exception; afterwards a failed move is merely
 * noted in the outcome.
 */
#include "quizfolder/ReplaceFruit.h"

#include "errors/Error.h"
#include "quiz/PicturePath.h"
#include "quizfolder/FolderWrite.h"
#include "quizfolder/SetAside.h"

namespace quizfolder {

ReplaceOutcome ReplaceFruit(const std::string& directory, const ReplaceCommand& command) {
    const ReplaceRequest request = CheckReplaceRequest(command);
    const CatalogueListing listing = ReadQuizCatalogue(directory);
    const ReplacePlan plan = PlanReplace(listing, request, directory, FileExists);

    ReplaceOutcome outcome;
    outcome.picture = ShownPath(directory, plan.picturePath);
    outcome.oldName = plan.oldFruit.Name;
    FolderWrite write;
    write.picturePath = plan.picturePath;
    // Runs before WriteFolderChange, so an exception from the conversion leaves the folder as it
    // was.
    write.jpeg = MakePictureJpeg(command.photo, request.fruit.fit, request.fruit.quarterTurns,
                                 outcome.photoSize, outcome.pictureSize);
    write.catalogue = plan.catalogue;
    WriteFolderChange(directory, write);
    // The quiz is complete now; the old pictures are only unused files.
    for (const std::string& path : plan.oldPictures) {
        // After one failed move the rest are not tried: if the second of three pictures fails,
        // setAside holds one path and leftOver two.
        if (!outcome.leftOver.empty()) {
            outcome.leftOver.push_back(ShownPath(directory, path));
            continue;
        }
        try {
            outcome.setAside.push_back(ShownPath(directory, MoveAside(directory, path)));
        } catch (const errors::Error& error) {
            outcome.moveError = error.what();
            outcome.leftOver.push_back(ShownPath(directory, path));
        }
    }
    // Tried even when pictures were left over; a failure here puts its own reason into moveError.
    if (!plan.oldRecording.empty()) {
        try {
            outcome.recordingSetAside =
                ShownPath(directory, MoveAside(directory, plan.oldRecording));
        } catch (const errors::Error& error) {
            outcome.moveError = error.what();
            outcome.recordingLeftOver = ShownPath(directory, plan.oldRecording);
        }
    }
    outcome.lineNumber = plan.lineNumber;
    outcome.line = plan.line;
    const std::string catalogue = ShownPath(directory, CataloguePath(directory));
    for (const LineReport& report : plan.reports)
        outcome.reports.push_back(report.line > 0 ? catalogue + ":" + std::to_string(report.line) +
                                                        ": " + report.text
                                                  : report.text);
    return outcome;
}

} // namespace quizfolder
