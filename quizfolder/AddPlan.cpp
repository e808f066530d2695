/*
 * Turns an add command into a checked request, and that request with the catalogue's listing into
 * a complete plan for one picture. CheckRequest settles what the command alone can show. PlanAdd
 * then finds the fruit's entry, picks the picture number and builds two things side by side: the
 * entry the quiz should read afterwards and the line edit meant to produce it. Both go to
 * CheckedChange, whose result fills the rest of the plan. A refusal throws, so a returned plan has
 * passed each check on its way.
 */
#include "quizfolder/AddPlan.h"

#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quizfolder/CatalogueEdit.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryPlan.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/Refuse.h"

#include <algorithm>
#include <sstream>

namespace quizfolder {
namespace {

// The extras text for --wie or --auch; "" when neither was given.
std::string ExtrasOf(const AddCommand& command, const Advice& advice) {
    if (command.looksLike) {
        const std::string& other = *command.looksLike;
        if (auto fault = TextFault(other, "Der Name nach --wie"))
            Refuse(*fault);
        // The comma separates names in the extras text, so a name holding one would read as two.
        if (other.find(',') != std::string::npos)
            Refuse("Nach --wie steht genau eine Frucht, ohne Komma.");
        CheckLooksLike(command.name, other);
        TFruit fruit;
        fruit.SimilarTo = other;
        return ExtrasText(fruit);
    }
    if (command.otherNames) {
        std::vector<std::string> names;
        std::stringstream list(*command.otherNames);
        for (std::string name; std::getline(list, name, ',');)
            names.push_back(name);
        // getline yields no empty piece after a final comma: "Kiwi," gives one name. The empty
        // second name is added by hand so that the checks below see it; "a,b," becomes three and
        // is refused.
        if (command.otherNames->ends_with(','))
            names.emplace_back();
        // An empty text gives no names at all, because the first getline already fails.
        if (names.empty() || names.size() > 2)
            Refuse("Nach --auch stehen ein oder zwei weitere Namen, durch ein Komma getrennt.");
        // Only the first name opens the extras text, where a leading * would make it a look-alike
        // link.
        if (names.front().starts_with('*'))
            Refuse("Ein Name nach --auch darf nicht mit „*“ beginnen; für eine Frucht, die wie "
                   "eine andere aussieht, gibt es --wie.");
        if (auto fault = OtherNamesFault(names, advice.otherName))
            Refuse(*fault);
        TFruit fruit;
        fruit.AltName1 = names[0];
        fruit.AltName2 = names.size() > 1 ? names[1] : "";
        return ExtrasText(fruit);
    }
    return {};
}

// The picture to replace (--bild N) of `fruit`, which exists.
int PictureToReplace(const TFruit& fruit, int number) {
    const int last = std::max(fruit.Pictures, 1); // a count of 0 shows the first
    // With 3 pictures, 1 to 3 pass and 4 is refused.
    if (number < 1 || number > last)
        Refuse(Quoted(fruit.Name) + " hat " + Count(fruit.Pictures, "Bild", "Bilder") +
               "; nach --bild steht eine Zahl von 1 bis " + std::to_string(last) + ".");
    return number;
}

} // namespace

// Group 0 passes here, since only the catalogue can tell whether the fruit exists and so whether a
// group is needed; PlanAdd decides that.
AddRequest CheckRequest(const AddCommand& command, const Advice& advice) {
    CheckName(command.name, advice);
    AddRequest request;
    request.name = command.name;
    request.group = GroupOf(command.group);
    request.looksLike = command.looksLike;
    request.moveGroup = command.moveGroup;
    request.replacePicture = command.replacePicture;
    request.fit = command.wholePhoto ? pictures::PhotoFit::Whole : pictures::PhotoFit::Cut;
    request.quarterTurns = command.quarterTurns;
    // Without either option extras stays unset, which UpdateLine takes as keeping the line's
    // extras. An empty string would remove them instead.
    if (command.looksLike || command.otherNames)
        request.extras = ExtrasOf(command, advice);
    return request;
}

// A missing fruit gives a note and no refusal, because the line can be written now and the link
// takes effect once that fruit is added.
std::optional<std::string> LinkNote(const CatalogueListing& listing, const std::string& looksLike) {
    // The link works when the quiz's own rule keeps a fruit of the catalogue
    // away from the one that looks like it.
    TFruit linked;
    linked.SimilarTo = looksLike;
    if (std::any_of(listing.fruits.begin(), listing.fruits.end(),
                    [&](const TFruit& other) { return !MayShowBeside(linked, other); }))
        return std::nullopt;
    return "Eine Frucht " + Quoted(looksLike) +
           " gibt es (noch) nicht im Katalog; der Verweis wirkt erst, wenn sie genau so heißt.";
}

AddPlan PlanAdd(const CatalogueListing& listing, const AddRequest& request,
                const std::string& directory, const PictureExists& pictureExists,
                const Advice& advice) {
    // The fruit's entry, found as the quiz finds its pictures: by the name in
    // lower case.
    int entry = EntrySharingPictures(listing, request.name);

    AddPlan plan;
    TFruit& fruit = plan.fruit;
    if (entry >= 0) {
        // A copy, so the listing keeps the old values, which are still needed below for comparison
        // and messages.
        fruit = listing.fruits[static_cast<std::size_t>(entry)];
        if (request.replacePicture) {
            plan.pictureNumber = PictureToReplace(fruit, *request.replacePicture);
            // The path takes the catalogue's spelling of the name, not the request's, as the two
            // may differ in case. The picture count stays as it is, since a replacement adds none.
            plan.pictureExists =
                pictureExists(PicturePath(directory, fruit.Name, plan.pictureNumber));
        } else {
            // Must come before the count is raised: the line holds the count as a single digit, so
            // 9 is the highest it can carry.
            CheckRoomForPicture(fruit, fruit.Pictures, advice);
            // With a count of 0 the quiz still shows the first picture.
            const bool firstShown =
                fruit.Pictures == 0 && pictureExists(PicturePath(directory, fruit.Name, 1));
            // A count of 3 gives picture 4. A count of 0 gives 2 when the first picture's file is
            // there, so that it is not overwritten, and otherwise 1.
            plan.pictureNumber = firstShown ? 2 : fruit.Pictures + 1;
            fruit.Pictures = plan.pictureNumber;
        }
        // Group 0 or the fruit's own group changes nothing; only a differing group needs
        // moveGroup.
        if (request.group != 0 && fruit.Group != request.group) {
            if (!request.moveGroup)
                Refuse(Quoted(fruit.Name) + " gehört zu Gruppe " + std::to_string(fruit.Group) +
                       ", nicht zu " + std::to_string(request.group) + ". Für ein Bild in Gruppe " +
                       std::to_string(fruit.Group) +
                       " die GRUPPE weglassen; zum Verschieben in Gruppe " +
                       std::to_string(request.group) + " --verschieben dazuschreiben.");
            // Written before the assignment below, which overwrites the old group number.
            plan.notes.push_back("Gruppe von " + std::to_string(fruit.Group) + " auf " +
                                 std::to_string(request.group) + " geändert.");
            fruit.Group = request.group;
        }
    } else {
        if (request.replacePicture)
            Refuse("Eine Frucht " + Quoted(request.name) +
                   " gibt es nicht im Katalog; --bild ersetzt nur Bilder einer vorhandenen "
                   "Frucht. Ohne --bild wird sie neu eingetragen.");
        // A new fruit has no earlier group to fall back on.
        if (request.group == 0)
            Refuse("Eine Frucht " + Quoted(request.name) +
                   " gibt es noch nicht; für eine neue Frucht bitte die GRUPPE dazuschreiben: " +
                   GroupDigitsUpTo(QuizGroups) + " (1: die " + std::to_string(QuizSize(1)) +
                   " bekanntesten Früchte, 2 und 3: die weiteren).");
        // Also keeps the index taken below inside the table, which has FruitSlots places.
        if (listing.entries >= FruitSlots)
            Refuse("Der Katalog hat schon " + Count(FruitSlots, "Frucht", "Früchte") +
                   "; mehr liest das Quiz nicht. Eine eigene Frucht ersetzt eine andere: "
                   "lumivora-katalog ersetzen ALT " +
                   CommandWord(request.name) + " FOTO");
        // Indexes count from 0, so with 12 entries the new fruit gets index 12, the first one
        // after them.
        entry = listing.entries;
        fruit.Name = request.name;
        plan.pictureNumber = 1;
        fruit.Pictures = 1;
        fruit.Group = request.group;
    }
    plan.entry = entry;
    // Done after both branches, so new and existing fruits get their extras the same way.
    if (request.extras)
        SetExtras(fruit, *request.extras);
    if (request.looksLike)
        if (auto note = LinkNote(listing, *request.looksLike))
            plan.notes.push_back(*note);
    plan.picturePath = PicturePath(directory, fruit.Name, plan.pictureNumber);

    // An entry without a line gets one inserted. There, unset extras become empty text, as a new
    // line has nothing to keep.
    const ListedLine* line = listing.LineOfEntry(entry);
    const LineEdit edit =
        line ? UpdateLine(*line, fruit.Pictures, fruit.Group, request.extras)
             : InsertLine(listing, FormatEntry(fruit.Name, fruit.Pictures, fruit.Group,
                                               request.extras.value_or("")));
    // For a new fruit this is the slot just after the entries; the advice tests its name for being
    // empty before it speaks of an old group.
    const TFruit& was = listing.fruits[static_cast<std::size_t>(entry)];
    const EntryChange change =
        CheckedChange(listing, entry, fruit, edit, [&](const std::string& broken) {
            // The check supplies only the broken limit; the old and new entry for the message come
            // from here.
            return advice.limitOfEdit(broken, was, fruit);
        });
    plan.catalogue = change.catalogue;
    // Replacing a picture with no other change writes the same count and group back into the line,
    // so the bytes come out equal and this is false.
    plan.catalogueChanged = plan.catalogue != listing.bytes;
    plan.newFruit = change.newLine;
    plan.lineNumber = change.lineNumber;
    plan.line = change.line;
    return plan;
}

} // namespace quizfolder
