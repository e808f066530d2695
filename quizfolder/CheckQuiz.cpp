/*
 * Runs the catalogue, picture and recording checks over one listing and merges their findings into
 * a single list ordered by place.
 */
#include "quizfolder/CheckQuiz.h"

#include "quizfolder/CatalogueProblems.h"
#include "quizfolder/PictureCheck.h"
#include "quizfolder/RecordingCheck.h"

#include <algorithm>

namespace quizfolder {

QuizCheck CheckQuiz(const std::string& directory, const CatalogueListing& listing) {
    QuizCheck check;
    check.problems = FindCatalogueProblems(listing);
    PictureCount pictures;
    // `pictures` is filled by this call, so its count may be read only afterwards.
    const Problems pictureProblems = CheckPictures(directory, listing, pictures);
    check.problems.insert(check.problems.end(), pictureProblems.begin(), pictureProblems.end());
    check.picturesChecked = pictures.checked;
    const Problems recordingProblems = CheckRecordings(directory, listing);
    check.problems.insert(check.problems.end(), recordingProblems.begin(), recordingProblems.end());
    // As an editor lists a file's places: each problem where it is.
    std::stable_sort(check.problems.begin(), check.problems.end(),
                     [](const Problem& a, const Problem& b) {
                         // Equal places compare as equal, so the stable sort leaves them in the
                         // order of the insertions above: catalogue, pictures, recordings.
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return check;
}

} // namespace quizfolder
