#include "quizfolder/ReplaceFruit.h"

#include "errors/Error.h"
#include "files/SystemReason.h"
#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/CatalogueEdit.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/QuizLimits.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SetAside.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace quizfolder {
using files::SystemReason;
namespace {

[[noreturn]] void Refuse(const std::string& message) {
    throw AddRefused(message);
}

std::string Place(const ListedLine& line) {
    return "data/obst.txt:" + std::to_string(line.number) + ": ";
}

// Other lines that named the old fruit: looks-like links and other names. The
// quiz would now go by them differently; the user decides what they mean.
std::vector<std::string> Reports(const CatalogueListing& listing, const TFruit& old,
                                 const TFruit& fruit, int entry) {
    std::vector<std::string> reports;
    const std::string key = utf8::LowerCase(old.Name);
    for (const ListedLine& line : listing.lines) {
        if (line.kind != LineKind::Entry || line.entry == entry)
            continue;
        const TFruit& other = listing.fruits[static_cast<std::size_t>(line.entry)];
        // A link the quiz followed, by its own rule, stops working now.
        if (!MayShowBeside(other, old))
            reports.push_back(Place(line) + Quoted(other.Name) + " verweist mit *" +
                              other.SimilarTo +
                              " auf die ersetzte Frucht; der Verweis wirkt nicht "
                              "mehr. Sieht " +
                              Quoted(other.Name) + " aus wie " + Quoted(fruit.Name) + ", dort *" +
                              fruit.Name + " schreiben, sonst den Verweis löschen.");
        for (const std::string* name : {&other.AltName1, &other.AltName2})
            if (!name->empty() && utf8::LowerCase(*name) == key)
                reports.push_back(Place(line) + Quoted(other.Name) + " hat " + Quoted(*name) +
                                  " als weiteren Namen; das Quiz fragt nach " + Quoted(other.Name) +
                                  " auch so. Passt das nicht mehr, den "
                                  "Namen in dieser Zeile löschen.");
    }
    return reports;
}

} // namespace

ReplaceRequest CheckReplaceRequest(const ReplaceCommand& command) {
    AddCommand add;
    add.directory = command.directory;
    add.photo = command.photo;
    add.name = command.newName;
    add.group = command.group;
    add.looksLike = command.looksLike;
    add.otherNames = command.otherNames;
    add.wholePhoto = command.wholePhoto;
    return ReplaceRequest{command.oldName, CheckRequest(add)};
}

ReplacePlan PlanReplace(const CatalogueListing& listing, const ReplaceRequest& request,
                        const std::string& directory, const PictureExists& pictureExists) {
    const AddRequest& wanted = request.fruit;
    const int entry = EntrySharingPictures(listing, request.oldName);
    if (entry < 0)
        Refuse("Eine Frucht " + Quoted(request.oldName) +
               " gibt es nicht im Katalog. ALT ist ein Name, der am Anfang einer Zeile von " +
               Quoted(ShownPath(directory, CataloguePath(directory))) +
               " steht (ob groß oder klein geschrieben, ist gleich).");
    const TFruit& old = listing.fruits[static_cast<std::size_t>(entry)];
    if (SharePictures(wanted.name, old.Name))
        Refuse(Quoted(wanted.name) + " ist dieselbe Frucht wie " + Quoted(old.Name) +
               " (ihre Bilder hießen gleich). Ein neues Bild für sie: lumivora-katalog "
               "hinzufuegen FOTO " +
               CommandWord(old.Name) + " --bild 1");
    if (const int existing = EntrySharingPictures(listing, wanted.name); existing >= 0)
        Refuse("Eine Frucht " + Quoted(listing.fruits[static_cast<std::size_t>(existing)].Name) +
               " gibt es schon im Katalog. Ein weiteres Bild für sie: lumivora-katalog "
               "hinzufuegen FOTO " +
               CommandWord(wanted.name));

    ReplacePlan plan;
    plan.oldFruit = old;
    plan.entry = entry;
    TFruit& fruit = plan.fruit;
    fruit.Name = wanted.name;
    fruit.Pictures = 1;
    fruit.Group = wanted.group != 0 ? wanted.group : old.Group;
    if (fruit.Group < 1 || fruit.Group > QuizGroups)
        Refuse(Quoted(old.Name) + " gehört zu keiner Gruppe des Quiz (" +
               std::to_string(old.Group) + "); bitte die GRUPPE dazuschreiben: 1, 2 oder 3.");
    const std::string extras = wanted.extras.value_or("");
    SetExtras(fruit, extras);

    TFruits after = listing.fruits;
    after[static_cast<std::size_t>(entry)] = fruit;
    if (const auto broken = NewlyBrokenLimit(listing.fruits, after))
        Refuse("Wenn " + Quoted(fruit.Name) + " an die Stelle von " + Quoted(old.Name) +
               " in Gruppe " + std::to_string(fruit.Group) + " tritt: " + *broken +
               (fruit.Group != old.Group
                    ? " Ohne GRUPPE kommt " + Quoted(fruit.Name) + " in Gruppe " +
                          std::to_string(old.Group) + " wie " + Quoted(old.Name) + "; für Gruppe " +
                          std::to_string(fruit.Group) + " bitte eine Frucht der Gruppe " +
                          std::to_string(fruit.Group) + " ersetzen."
                    : " Bitte ohne --wie ersetzen, oder mit --wie auf eine andere Frucht; "
                      "verweisen andere Zeilen mit *" +
                          fruit.Name + " auf die neue Frucht, auch diese Zeilen ansehen."));

    plan.picturePath = PicturePath(directory, fruit.Name, 1);
    if (pictureExists(plan.picturePath))
        Refuse(Quoted(ShownPath(directory, plan.picturePath)) +
               " gibt es schon, das Quiz zeigt es aber nicht. Bitte die Datei umbenennen oder "
               "löschen; überschrieben wird sie nicht.");
    // Every file the quiz would show for the old fruit: the first even with a
    // count of 0.
    for (int number = 1; number <= std::max(old.Pictures, 1); ++number)
        if (const std::string path = PicturePath(directory, old.Name, number); pictureExists(path))
            plan.oldPictures.push_back(path);

    const ListedLine& line = *listing.LineOfEntry(entry);
    const LineEdit edit = ReplaceLine(line, FormatEntry(fruit.Name, 1, fruit.Group, extras));
    plan.catalogue = edit.AppliedTo(listing.bytes);
    if (!ReadsAsIntended(listing, plan.catalogue, entry, fruit))
        Refuse("Interner Fehler: die neue Zeile läse das Quiz anders als beabsichtigt; "
               "nichts wurde geändert.");
    plan.lineNumber = edit.lineNumber;
    plan.line = edit.line;
    plan.reports = Reports(listing, old, fruit, entry);
    if (wanted.looksLike && EntrySharingPictures(listing, *wanted.looksLike) < 0)
        plan.reports.push_back("Eine Frucht " + Quoted(*wanted.looksLike) +
                               " gibt es (noch) nicht im Katalog; der Verweis wirkt erst, wenn "
                               "sie genau so heißt.");
    return plan;
}

ReplaceOutcome ReplaceFruit(const std::string& directory, const ReplaceCommand& command) {
    const ReplaceRequest request = CheckReplaceRequest(command);
    const CatalogueListing listing = ReadQuizCatalogue(directory);
    const ReplacePlan plan = PlanReplace(listing, request, directory, FileExists);

    ReplaceOutcome outcome;
    outcome.picture = ShownPath(directory, plan.picturePath);
    outcome.oldName = plan.oldFruit.Name;
    const std::string jpeg =
        MakePictureJpeg(command.photo, request.fruit.fit, outcome.photoSize, outcome.pictureSize);
    try {
        WriteFileSafely(plan.picturePath, jpeg, outcome.picture);
    } catch (const std::runtime_error& error) {
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
    try {
        WriteFileSafely(CataloguePath(directory), plan.catalogue,
                        ShownPath(directory, CataloguePath(directory)));
    } catch (const std::runtime_error& error) {
        std::error_code ignored;
        fs::remove(plan.picturePath, ignored);
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
    // The quiz is complete now; the old pictures are only unused files.
    for (const std::string& path : plan.oldPictures) {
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
    outcome.lineNumber = plan.lineNumber;
    outcome.line = plan.line;
    outcome.reports = plan.reports;
    return outcome;
}

} // namespace quizfolder
