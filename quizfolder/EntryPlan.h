#pragma once

#include "quiz/Fruits.h"
#include "quizfolder/Advice.h"
#include "quizfolder/CatalogueEdit.h"
#include "quizfolder/CatalogueListing.h"

#include <functional>
#include <string>

// The plans of the changes to one catalogue entry, and the rules they share.
// A plan is a pure function of the listing and the request: it reads and
// writes no file, and refuses by throwing errors::Error of kind Refused with
// the reason in German, finished in the words of the front end's Advice.
namespace quizfolder {

// A catalogue with one entry changed or added.
struct EntryChange {
    int entry = -1;        // the entry's index in the table
    TFruit fruit;          // as the quiz will read it
    std::string catalogue; // the catalogue's new bytes
    int lineNumber = 0;    // of the changed or new line
    std::string line;      // its new text
    bool newLine = false;
};

using LimitMessage = std::function<std::string(const std::string& broken)>;

// The last step of every plan: `edit` makes entry `entry` read as `fruit`.
// Refuses, with limitMessage(reason), an edit that breaks a limit of the quiz
// that held before (NewlyBrokenLimit), and one the quiz would read otherwise
// than meant.
EntryChange CheckedChange(const CatalogueListing& listing, int entry, const TFruit& fruit,
                          const LineEdit& edit, const LimitMessage& limitMessage);

// Entry `entry` rewritten as `fruit`, its line written anew (an empty slot
// gets a new line after the last entry). Refuses more than MaxPictures
// pictures and what CheckedChange refuses.
EntryChange PlanEntry(const CatalogueListing& listing, int entry, const TFruit& fruit,
                      const Advice& advice);

// Entry `entry` moved into quiz group `group`.
EntryChange PlanMoveGroup(const CatalogueListing& listing, int entry, int group,
                          const Advice& advice);

// Refuses a name the quiz cannot ask or show pictures of (NameFault).
void CheckName(const std::string& name, const Advice& advice);

// Refuses, besides what CheckName refuses, a name whose pictures another
// entry than `entry` has (-1: every entry counts).
void CheckNewName(const CatalogueListing& listing, int entry, const std::string& name,
                  const Advice& advice);

// The quiz group typed as `text`: 0 for an empty text (left out), else 1 to
// QuizGroups. Refuses anything else.
int GroupOf(const std::string& text);

// Refuses a picture more for `fruit`, which has `pictures` already.
void CheckRoomForPicture(const TFruit& fruit, int pictures, const Advice& advice);

// Refuses a fruit that would look like itself (`other` is its link).
void CheckLooksLike(const std::string& name, const std::string& other);

} // namespace quizfolder
