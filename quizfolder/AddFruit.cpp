#include "quizfolder/AddFruit.h"

#include "errors/Error.h"
#include "files/SystemReason.h"
#include "pictures/JpegEncoder.h"
#include "pictures/Photo.h"
#include "quiz/CatalogueRules.h"
#include "errors/Exceptions.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/CatalogueEdit.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/QuizLimits.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SetAside.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace quizfolder {
using files::SystemReason;
using pictures::EncodeBaselineJpeg;
using pictures::MakeQuizPicture;
using pictures::PhotoFit;
using pictures::QuizPicture;
namespace {

[[noreturn]] void Refuse(const std::string& message) {
    throw AddRefused(message);
}

// A path below `directory` as the user would type it from there.
std::string Shown(const std::string& directory, const std::string& relative) {
    return directory == "." ? relative : (fs::path(directory) / relative).string();
}

} // namespace

std::string ShownPath(const std::string& directory, const std::string& path) {
    return Shown(directory, fs::path(path).lexically_relative(directory).string());
}

void CheckName(const std::string& name) {
    if (auto fault = NameFault(name, "Bitte einen kürzeren Namen wählen (mit --auch lässt sich "
                                     "ein längerer dazuschreiben)."))
        Refuse(*fault);
}

namespace {

int ParseGroup(const std::string& group) {
    if (group.empty())
        return 0;
    if (group.size() != 1 || group[0] < '1' || group[0] > '0' + QuizGroups)
        Refuse("Die Gruppe muss 1, 2 oder 3 sein, nicht " + Quoted(group) +
               " (1: die 15 bekanntesten Früchte, 2 und 3: die weiteren).");
    return group[0] - '0';
}

// The extras text for --wie or --auch; "" when neither was given.
std::string ExtrasOf(const AddCommand& command) {
    if (command.looksLike) {
        const std::string& other = *command.looksLike;
        if (auto fault = TextFault(other, "Der Name nach --wie"))
            Refuse(*fault);
        if (other.find(',') != std::string::npos)
            Refuse("Nach --wie steht genau eine Frucht, ohne Komma.");
        if (utf8::LowerCase(other) == utf8::LowerCase(command.name))
            Refuse("Eine Frucht kann nicht wie sie selbst aussehen.");
        TFruit fruit;
        fruit.SimilarTo = other;
        return ExtrasText(fruit);
    }
    if (command.otherNames) {
        std::vector<std::string> names;
        std::stringstream list(*command.otherNames);
        for (std::string name; std::getline(list, name, ',');)
            names.push_back(name);
        if (command.otherNames->ends_with(','))
            names.emplace_back();
        if (names.empty() || names.size() > 2)
            Refuse("Nach --auch stehen ein oder zwei weitere Namen, durch ein Komma getrennt.");
        if (names.front().starts_with('*'))
            Refuse("Ein Name nach --auch darf nicht mit „*“ beginnen; für eine Frucht, die wie "
                   "eine andere aussieht, gibt es --wie.");
        if (auto fault = OtherNamesFault(names, "Ein Name nach --auch"))
            Refuse(*fault);
        TFruit fruit;
        fruit.AltName1 = names[0];
        fruit.AltName2 = names.size() > 1 ? names[1] : "";
        return ExtrasText(fruit);
    }
    return {};
}

} // namespace

AddRequest CheckRequest(const AddCommand& command) {
    CheckName(command.name);
    AddRequest request;
    request.name = command.name;
    request.group = ParseGroup(command.group);
    request.looksLike = command.looksLike;
    request.moveGroup = command.moveGroup;
    request.replacePicture = command.replacePicture;
    request.fit = command.wholePhoto ? PhotoFit::Whole : PhotoFit::Cut;
    if (command.looksLike || command.otherNames)
        request.extras = ExtrasOf(command);
    return request;
}

AddPlan PlanAdd(const CatalogueListing& listing, const AddRequest& request,
                const std::string& directory, const PictureExists& pictureExists) {
    // The fruit's entry, found as the quiz finds its pictures: by the name in
    // lower case.
    int entry = EntrySharingPictures(listing, request.name);

    AddPlan plan;
    TFruit& fruit = plan.fruit;
    if (entry >= 0) {
        fruit = listing.fruits[static_cast<std::size_t>(entry)];
        if (request.replacePicture) {
            const int number = *request.replacePicture;
            const int last = std::max(fruit.Pictures, 1); // a count of 0 shows the first
            if (number < 1 || number > last)
                Refuse(Quoted(fruit.Name) + " hat " + Count(fruit.Pictures, "Bild", "Bilder") +
                       "; nach --bild steht eine Zahl von 1 bis " + std::to_string(last) + ".");
            plan.pictureNumber = number;
            plan.pictureExists = pictureExists(PicturePath(directory, fruit.Name, number));
        } else {
            if (fruit.Pictures >= MaxPictures)
                Refuse(Quoted(fruit.Name) + " hat schon " +
                       Count(fruit.Pictures, "Bild", "Bilder") + "; mehr als " +
                       std::to_string(MaxPictures) +
                       " fasst eine Zeile des Katalogs nicht. Ein vorhandenes Bild ersetzt "
                       "--bild N.");
            // With a count of 0 the quiz still shows the first picture.
            const bool firstShown =
                fruit.Pictures == 0 && pictureExists(PicturePath(directory, fruit.Name, 1));
            plan.pictureNumber = firstShown ? 2 : fruit.Pictures + 1;
            fruit.Pictures = plan.pictureNumber;
        }
        if (request.group != 0 && fruit.Group != request.group) {
            if (!request.moveGroup)
                Refuse(Quoted(fruit.Name) + " gehört zu Gruppe " + std::to_string(fruit.Group) +
                       ", nicht zu " + std::to_string(request.group) + ". Für ein Bild in Gruppe " +
                       std::to_string(fruit.Group) +
                       " die GRUPPE weglassen; zum Verschieben in Gruppe " +
                       std::to_string(request.group) + " --verschieben dazuschreiben.");
            plan.notes.push_back("Gruppe von " + std::to_string(fruit.Group) + " auf " +
                                 std::to_string(request.group) + " geändert.");
            fruit.Group = request.group;
        }
    } else {
        if (request.replacePicture)
            Refuse("Eine Frucht " + Quoted(request.name) +
                   " gibt es nicht im Katalog; --bild ersetzt nur Bilder einer vorhandenen "
                   "Frucht. Ohne --bild wird sie neu eingetragen.");
        if (request.group == 0)
            Refuse("Eine Frucht " + Quoted(request.name) +
                   " gibt es noch nicht; für eine neue Frucht bitte die GRUPPE dazuschreiben: "
                   "1, 2 oder 3 (1: die 15 bekanntesten Früchte, 2 und 3: die weiteren).");
        if (listing.entries >= FruitSlots)
            Refuse("Der Katalog hat schon " + Count(FruitSlots, "Frucht", "Früchte") +
                   "; mehr liest das Quiz nicht. Eine eigene Frucht ersetzt eine andere: "
                   "lumivora-katalog ersetzen ALT " +
                   CommandWord(request.name) + " FOTO");
        entry = listing.entries;
        fruit.Name = request.name;
        plan.pictureNumber = 1;
        fruit.Pictures = 1;
        fruit.Group = request.group;
    }
    plan.entry = entry;
    if (request.extras)
        SetExtras(fruit, *request.extras);
    if (request.looksLike &&
        std::none_of(listing.fruits.begin(), listing.fruits.end(),
                     [&](const TFruit& other) { return other.Name == *request.looksLike; }))
        plan.notes.push_back("Eine Frucht " + Quoted(*request.looksLike) +
                             " gibt es (noch) nicht im Katalog; der Verweis wirkt erst, "
                             "wenn sie genau so heißt.");
    plan.picturePath = PicturePath(directory, fruit.Name, plan.pictureNumber);

    const ListedLine* line = listing.LineOfEntry(entry);
    plan.newFruit = line == nullptr;
    const LineEdit edit =
        line ? UpdateLine(*line, fruit.Pictures, fruit.Group, request.extras)
             : InsertLine(listing, FormatEntry(fruit.Name, fruit.Pictures, fruit.Group,
                                               request.extras.value_or("")));
    plan.catalogue = edit.AppliedTo(listing.bytes);
    plan.catalogueChanged = plan.catalogue != listing.bytes;
    TFruits after = listing.fruits;
    after[static_cast<std::size_t>(entry)] = fruit;
    if (const auto broken = NewlyBrokenLimit(listing.fruits, after)) {
        const TFruit& was = listing.fruits[static_cast<std::size_t>(entry)];
        Refuse(*broken + (!plan.newFruit && was.Group != fruit.Group
                              ? " Ohne --verschieben und GRUPPE bleibt " + Quoted(fruit.Name) +
                                    " in Gruppe " + std::to_string(was.Group) + "."
                              : " Bitte ohne --wie eintragen, oder mit --wie auf eine andere "
                                "Frucht."));
    }
    // Read back with the quiz's reader: nothing is written unless it reads as meant.
    if (!ReadsAsIntended(listing, plan.catalogue, entry, fruit))
        Refuse("Interner Fehler: die geänderte Zeile läse das Quiz anders als beabsichtigt; "
               "nichts wurde geändert.");
    plan.lineNumber = edit.lineNumber;
    plan.line = edit.line;
    return plan;
}

bool FileExists(const std::string& path) {
    std::error_code error; // unreadable: the step that writes there reports it
    return fs::exists(fs::symlink_status(path, error));
}

CatalogueListing ReadQuizCatalogue(const std::string& directory) {
    const std::string dataDir = Shown(directory, "data");
    std::error_code fsError; // a status that cannot be read is reported by the step that needs it
    if (!fs::is_directory(fs::path(directory) / "data", fsError))
        Refuse("Es gibt keinen Ordner " + Quoted(dataDir) +
               "; bitte im Ordner des Quiz aufrufen (dem, der data/ enthält) oder ihn mit "
               "--ordner nennen.");
    const std::string shownCatalogue = Shown(directory, "data/obst.txt");
    CatalogueListing listing;
    if (fs::exists(CataloguePath(directory), fsError) || fsError) {
        try {
            listing = ReadCatalogueListing(CataloguePath(directory));
        } catch (const EInOutError& error) {
            Refuse(Quoted(shownCatalogue) + " lässt sich nicht lesen (" + error.what() + ").");
        }
    }
    if (listing.firstRejected) {
        const ListedLine& bad = listing.lines[*listing.firstRejected];
        Refuse(shownCatalogue + ":" + std::to_string(bad.number) +
               ": diese Zeile liest das Quiz nicht. Bitte erst die Fehler beheben, die "
               "„lumivora-katalog pruefen“ zeigt.");
    }
    return listing;
}

std::string MakePictureJpeg(const std::string& photoPath, PhotoFit fit, QSize& photoSize,
                            QSize& pictureSize) {
    QImage picture;
    try {
        const QuizPicture made = MakeQuizPicture(photoPath, fit);
        photoSize = made.photoSize;
        picture = made.picture;
    } catch (const errors::Error& error) {
        Refuse(error.what());
    }
    pictureSize = picture.size();
    try {
        return EncodeBaselineJpeg(picture);
    } catch (const std::runtime_error& error) {
        Refuse(std::string("Das Bild ließ sich nicht als JPEG speichern: ") + error.what());
    }
}

namespace {

// The picture first, then the catalogue; a picture whose catalogue could not
// be written goes again.
void WriteBoth(const std::string& directory, const AddPlan& plan, const std::string& jpeg,
               const std::string& shownPicture) {
    try {
        WriteFileSafely(plan.picturePath, jpeg, shownPicture);
    } catch (const std::runtime_error& error) {
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
    if (!plan.catalogueChanged)
        return;
    try {
        WriteFileSafely(CataloguePath(directory), plan.catalogue,
                        Shown(directory, "data/obst.txt"));
    } catch (const std::runtime_error& error) {
        std::error_code ignored;
        fs::remove(plan.picturePath, ignored);
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
}

// Picture N replaced: the old file first gets a second name in ersetzt/, so
// that it is never lost; then the new picture takes its place in one step, then
// the catalogue follows. A failure puts the old picture back.
std::string ReplaceBoth(const std::string& directory, const AddPlan& plan, const std::string& jpeg,
                        const std::string& shownPicture) {
    std::string aside;
    try {
        aside = LinkAside(directory, plan.picturePath);
    } catch (const std::system_error& error) {
        Refuse(Quoted(shownPicture) + " ließ sich nicht in den Ordner " +
               Quoted(Shown(directory, SetAsideFolderName)) +
               " legen: " + SystemReason(error.code()) + ". Nichts wurde geändert.");
    }
    const auto takeBack = [&] {
        if (rename(aside.c_str(), plan.picturePath.c_str()) != 0) {
            std::error_code ignored;
            fs::remove(aside, ignored);
        }
    };
    try {
        WriteFileSafely(plan.picturePath, jpeg, shownPicture);
    } catch (const std::runtime_error& error) {
        std::error_code ignored;
        fs::remove(aside, ignored);
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
    if (plan.catalogueChanged) {
        try {
            WriteFileSafely(CataloguePath(directory), plan.catalogue,
                            Shown(directory, "data/obst.txt"));
        } catch (const std::runtime_error& error) {
            takeBack();
            Refuse(std::string(error.what()) + " Nichts wurde geändert.");
        }
    }
    return ShownPath(directory, aside);
}

} // namespace

AddOutcome AddFruit(const std::string& directory, const AddCommand& command) {
    const AddRequest request = CheckRequest(command);
    const CatalogueListing listing = ReadQuizCatalogue(directory);
    const AddPlan plan = PlanAdd(listing, request, directory, FileExists);

    AddOutcome outcome;
    outcome.picture = ShownPath(directory, plan.picturePath);
    if (!request.replacePicture && FileExists(plan.picturePath))
        Refuse(Quoted(outcome.picture) + " gibt es schon, das Quiz zeigt es aber nicht. "
                                         "Bitte die Datei umbenennen oder löschen; "
                                         "überschrieben wird sie nicht.");
    const std::string jpeg =
        MakePictureJpeg(command.photo, request.fit, outcome.photoSize, outcome.pictureSize);
    if (plan.pictureExists)
        outcome.setAside = ReplaceBoth(directory, plan, jpeg, outcome.picture);
    else
        WriteBoth(directory, plan, jpeg, outcome.picture);

    outcome.lineNumber = plan.lineNumber;
    outcome.line = plan.line;
    outcome.newFruit = plan.newFruit;
    outcome.catalogueChanged = plan.catalogueChanged;
    outcome.notes = plan.notes;
    return outcome;
}

} // namespace quizfolder
