/*
 * Works out a replacement in full before anything is written. PlanReplace finds the entry by its
 * name and hands its index to PlanReplaceEntry, which refuses what breaks a rule, builds the new
 * line and catalogue, and collects the old files to move and the reports to show. The disk is
 * asked only through the pictureExists callback. Refusals leave as exceptions, so a caller that
 * gets a plan back has one that passed these checks.
 */
#include "quizfolder/ReplacePlan.h"

#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/CatalogueEdit.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryPlan.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/Recordings.h"
#include "quizfolder/Refuse.h"
#include "quizfolder/ShownPath.h"

#include <algorithm>

namespace quizfolder {
namespace {

// Other lines that named the old fruit: looks-like links and other names. The
// quiz would now go by them differently; the user decides what they mean.
std::vector<LineReport> Reports(const CatalogueListing& listing, const TFruit& old,
                                const TFruit& fruit, int entry) {
    std::vector<LineReport> reports;
    // Other names are compared in lower case, so "ZITRONE" in a line still counts as naming the
    // fruit "Zitrone".
    const std::string key = utf8::LowerCase(old.Name);
    for (const ListedLine& line : listing.lines) {
        // The kind is tested before line.entry serves as an index into the fruits. The replaced
        // line is left out, since its own link and names go with it.
        if (line.kind != LineKind::Entry || line.entry == entry)
            continue;
        const TFruit& other = listing.fruits[static_cast<std::size_t>(line.entry)];
        // A link the quiz followed, by its own rule, stops working now.
        if (!MayShowBeside(other, old))
            reports.push_back(
                {line.number, Quoted(other.Name) + " verweist mit *" + Printable(other.SimilarTo) +
                                  " auf die ersetzte Frucht; der Verweis wirkt nicht "
                                  "mehr. Sieht " +
                                  Quoted(other.Name) + " aus wie " + Quoted(fruit.Name) +
                                  ", dort *" + Printable(fruit.Name) +
                                  " schreiben, sonst den Verweis löschen."});
        // Each name is tested by itself, so one line can give up to three reports: one for its
        // link and one for each other name.
        for (const std::string* name : {&other.AltName1, &other.AltName2})
            if (!name->empty() && utf8::LowerCase(*name) == key)
                reports.push_back({line.number, Quoted(other.Name) + " hat " + Quoted(*name) +
                                                    " als weiteren Namen; das Quiz fragt nach " +
                                                    Quoted(other.Name) +
                                                    " auch so. Passt das nicht mehr, den "
                                                    "Namen in dieser Zeile löschen."});
    }
    return reports;
}

} // namespace

// Goes through the add command's CheckRequest, so a new fruit meets the same rules either way. The
// old name is passed on as it is; whether it exists shows only in PlanReplace, which has the
// catalogue.
ReplaceRequest CheckReplaceRequest(const ReplaceCommand& command, const Advice& advice) {
    AddCommand add;
    add.directory = command.directory;
    add.photo = command.photo;
    add.name = command.newName;
    add.group = command.group;
    add.looksLike = command.looksLike;
    add.otherNames = command.otherNames;
    add.wholePhoto = command.wholePhoto;
    add.quarterTurns = command.quarterTurns;
    return ReplaceRequest{command.oldName, CheckRequest(add, advice)};
}

ReplacePlan PlanReplace(const CatalogueListing& listing, const ReplaceRequest& request,
                        const std::string& directory, const PictureExists& pictureExists,
                        const Advice& advice) {
    const int entry = EntrySharingPictures(listing, request.oldName);
    if (entry < 0)
        Refuse("Eine Frucht " + Quoted(request.oldName) +
               " gibt es nicht im Katalog. ALT ist ein Name, der am Anfang einer Zeile von " +
               Quoted(ShownPath(directory, CataloguePath(directory))) +
               " steht (ob groß oder klein geschrieben, ist gleich).");
    return PlanReplaceEntry(listing, entry, request.fruit, directory, pictureExists, advice);
}

ReplacePlan PlanReplaceEntry(const CatalogueListing& listing, int entry, const AddRequest& wanted,
                             const std::string& directory, const PictureExists& pictureExists,
                             const Advice& advice) {
    // `entry` is used as an index without a check, and the result of LineOfEntry is dereferenced
    // below, so the caller must pass an entry that exists and has a line.
    const TFruit& old = listing.fruits[static_cast<std::size_t>(entry)];
    // A fruit replaced by itself would set its own pictures aside.
    if (SharePictures(wanted.name, old.Name))
        Refuse(Quoted(wanted.name) + " ist dieselbe Frucht wie " + Quoted(old.Name) +
               " (ihre Bilder hießen gleich). " + advice.sameFruit(old.Name));
    // Must come after the test against the old fruit: that one is still in the listing, so this
    // search would find it and call the name taken by the very fruit being replaced.
    if (const int existing = EntrySharingPictures(listing, wanted.name); existing >= 0)
        Refuse(
            advice.nameTaken(listing.fruits[static_cast<std::size_t>(existing)].Name, wanted.name));

    ReplacePlan plan;
    plan.oldFruit = old;
    plan.entry = entry;
    TFruit& fruit = plan.fruit;
    fruit.Name = wanted.name;
    fruit.Pictures = 1;
    // With the old group 2, a wanted 0 gives 2 and a wanted 1 gives 1. The range is tested on the
    // result, because the old entry may itself carry a group the quiz does not have.
    fruit.Group = wanted.group != 0 ? wanted.group : old.Group;
    if (fruit.Group < 1 || fruit.Group > QuizGroups)
        Refuse(Quoted(old.Name) + " gehört zu keiner Gruppe des Quiz (" +
               std::to_string(old.Group) +
               "); bitte die GRUPPE dazuschreiben: " + GroupDigitsUpTo(QuizGroups) + ".");
    // Unlike the group, the old fruit's link and other names are not carried over: without extras
    // the new entry has none.
    const std::string extras = wanted.extras.value_or("");
    SetExtras(fruit, extras);

    // Name, count 1, group and extras go into the line just as they stand in `fruit`. Change them
    // together, since CheckedChange gets both and the plan hands out both.
    const LineEdit edit =
        ReplaceLine(*listing.LineOfEntry(entry), FormatEntry(fruit.Name, 1, fruit.Group, extras));
    const EntryChange change =
        CheckedChange(listing, entry, fruit, edit, [&](const std::string& broken) {
            return advice.limitOfReplace(broken, old, fruit);
        });
    plan.catalogue = change.catalogue;
    plan.lineNumber = change.lineNumber;
    plan.line = change.line;

    plan.picturePath = PicturePath(directory, fruit.Name, 1);
    // A name free in the catalogue does not rule out a file of that name in the folder.
    if (pictureExists(plan.picturePath))
        Refuse(Quoted(ShownPath(directory, plan.picturePath)) +
               " gibt es schon, das Quiz zeigt es aber nicht. Bitte die Datei umbenennen oder "
               "löschen; überschrieben wird sie nicht.");
    // Every file the quiz would show for the old fruit: the first even with a
    // count of 0.
    for (int number = 1; number <= std::max(old.Pictures, 1); ++number)
        if (const std::string path = PicturePath(directory, old.Name, number); pictureExists(path))
            plan.oldPictures.push_back(path);
    // The recording says the old fruit's name: the new fruit must not keep it.
    if (const std::string path = RecordingPath(directory, old.Name); pictureExists(path))
        plan.oldRecording = path;
    // The listing is still the one from before the change, so the old fruit stands at `entry`
    // there.
    plan.reports = Reports(listing, old, fruit, entry);
    if (wanted.looksLike)
        if (auto note = LinkNote(listing, *wanted.looksLike))
            plan.reports.push_back({0, *note});
    return plan;
}

} // namespace quizfolder
