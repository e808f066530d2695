/*
 * Adds a photo to the quiz as a fruit's next picture and brings the fruit's catalogue line up to
 * date. AddFruit runs the steps in a fixed order: check the request, read the catalogue, plan the
 * edit in memory, encode the picture, and only then write both files. PlanAdd holds the decisions
 * and returns the complete new catalogue bytes, so the writing step has nothing left to work out.
 * The refusals made here go through Refuse, which throws AddRefused with a German message.
 */
#include "katalog/AddFruit.h"

#include "katalog/CatalogueEdit.h"
#include "katalog/CatalogueListing.h"
#include "katalog/EntryText.h"
#include "katalog/JpegEncoder.h"
#include "katalog/Photo.h"
#include "katalog/SafeFile.h"
#include "quiz/CatalogueRules.h"
#include "quiz/Exceptions.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace katalog {
namespace {

[[noreturn]] void Refuse(const std::string& message) {
    throw AddRefused(message);
}

// A path below `directory` as the user would type it from there.
std::string Shown(const std::string& directory, const std::string& relative) {
    // With "." the path stays "data/obst.txt"; with "quiz" it becomes "quiz/data/obst.txt".
    return directory == "." ? relative : (fs::path(directory) / relative).string();
}

// Rules for every name written into the catalogue: one line of valid UTF-8,
// no blanks at the ends (the quiz would keep them in the extras).
void CheckText(std::string_view text, const std::string& what) {
    // Tested first, because callers use front() and back() on the text afterwards, which need at
    // least one character.
    if (text.empty())
        Refuse(what + " ist leer.");
    if (FirstInvalidUtf8(text))
        Refuse(what + " ist kein gültiges UTF-8.");
    // The cast matters where char is signed: the bytes of "ü" would be negative there, count as
    // below 0x20 and be refused as control characters.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        Refuse(what + " enthält ein Steuerzeichen.");
    if (utf8::Trim(text).size() != text.size())
        Refuse(what + " " + Quoted(text) + " beginnt oder endet mit einem Leerzeichen.");
}

// The name is held to more than CheckText asks, since it goes into the catalogue line and also
// names the picture files.
void CheckName(const std::string& name) {
    CheckText(name, "Der Name");
    const std::size_t columns = utf8::CharacterCount(name);
    if (columns > NameColumns)
        Refuse("Der Name " + Quoted(name) + " hat " + std::to_string(columns) +
               " Zeichen; das Quiz liest nur die ersten " + std::to_string(NameColumns) +
               ". Bitte einen kürzeren Namen wählen (mit --auch lässt sich ein längerer "
               "dazuschreiben).");
    if (name.find_first_of("/\\") != std::string::npos)
        Refuse("Der Name " + Quoted(name) +
               " enthält einen Schrägstrich; er ist auch der Name "
               "der Bilddateien.");
    if (name.back() >= '0' && name.back() <= '9')
        Refuse("Der Name " + Quoted(name) +
               " endet auf eine Ziffer; seine Bilder hießen dann "
               "wie die Bilder einer anderen Frucht.");
}

int ParseGroup(const std::string& group) {
    // The length is tested first, so group[0] is read only from a text of exactly one character;
    // "" and "12" are both refused.
    if (group.size() != 1 || group[0] < '1' || group[0] > '0' + QuizGroups)
        Refuse("Die Gruppe muss 1, 2 oder 3 sein, nicht " + Quoted(group) +
               " (1: die 15 bekanntesten Früchte, 2 und 3: die weiteren).");
    return group[0] - '0';
}

// The extras text for --wie or --auch; "" when neither was given.
std::string ExtrasOf(const AddCommand& command) {
    // --wie is looked at first and returns, so --auch has no effect when both are set.
    if (command.looksLike) {
        const std::string& other = *command.looksLike;
        CheckText(other, "Der Name nach --wie");
        if (other.find(',') != std::string::npos)
            Refuse("Nach --wie steht genau eine Frucht, ohne Komma.");
        // Compared in lower case, as PlanAdd compares names, so "kiwi" is refused for the fruit
        // "Kiwi" too.
        if (utf8::LowerCase(other) == utf8::LowerCase(command.name))
            Refuse("Eine Frucht kann nicht wie sie selbst aussehen.");
        return "*" + other;
    }
    if (command.otherNames) {
        std::vector<std::string> names;
        std::stringstream list(*command.otherNames);
        for (std::string name; std::getline(list, name, ',');)
            names.push_back(name);
        // getline yields no piece after a final comma: "Kiwi," gives only "Kiwi". The empty name
        // added here makes CheckText refuse such a list instead of letting the comma vanish.
        if (command.otherNames->ends_with(','))
            names.emplace_back();
        if (names.empty() || names.size() > 2)
            Refuse("Nach --auch stehen ein oder zwei weitere Namen, durch ein Komma getrennt.");
        for (const std::string& name : names) {
            CheckText(name, "Ein Name nach --auch");
            // A leading "*" marks the look-alike form that --wie writes, so such a name would be
            // taken for a reference to another fruit.
            if (name.front() == '*')
                Refuse("Ein Name nach --auch darf nicht mit „*“ beginnen; für eine Frucht, "
                       "die wie eine andere aussieht, gibt es --wie.");
        }
        const std::string extras = names.size() == 1 ? names[0] : names[0] + "," + names[1];
        // The quiz reads the extras only from a line long enough: with a
        // name of plain letters, one extra character is too few.
        if (!ExtrasAreRead(FormatEntry("A", 1, 1, extras)))
            Refuse("Ein weiterer Name braucht mindestens zwei Zeichen.");
        return extras;
    }
    return {};
}

} // namespace

AddRequest CheckRequest(const AddCommand& command) {
    CheckName(command.name);
    AddRequest request{command.name, ParseGroup(command.group), std::nullopt, command.looksLike};
    // Without either option the extras stay unset, which is not the same as empty: PlanAdd then
    // leaves the extras of an existing fruit as they are.
    if (command.looksLike || command.otherNames)
        request.extras = ExtrasOf(command);
    return request;
}

AddPlan PlanAdd(const CatalogueListing& listing, const AddRequest& request,
                const std::string& directory, const PictureExists& pictureExists) {
    // The fruit's entry, found as the quiz finds its pictures: by the name in
    // lower case.
    const std::string key = utf8::LowerCase(request.name);
    // Stays -1 when no entry matches, which makes it a new fruit. If several entries share the
    // name, the first one is taken.
    int entry = -1;
    for (int i = 0; i < listing.entries; ++i)
        if (utf8::LowerCase(listing.fruits[static_cast<std::size_t>(i)].Name) == key) {
            entry = i;
            break;
        }

    AddPlan plan;
    TFruit& fruit = plan.fruit;
    if (entry >= 0) {
        // Starts from the existing entry, so its spelling is kept: a request for "KIWI" extends
        // "Kiwi", and the picture path follows the catalogue's name.
        fruit = listing.fruits[static_cast<std::size_t>(entry)];
        if (fruit.Pictures >= MaxPictures)
            Refuse(Quoted(fruit.Name) + " hat schon " + std::to_string(fruit.Pictures) +
                   " Bilder; mehr als " + std::to_string(MaxPictures) +
                   " fasst eine Zeile des Katalogs nicht.");
        // With a count of 0 the quiz still shows the first picture.
        const bool firstShown =
            fruit.Pictures == 0 && pictureExists(PicturePath(directory, fruit.Name, 1));
        // A count of 3 gives picture 4. A count of 0 gives picture 1, or picture 2 when the first
        // one is already there, so that it is not refused as an existing file.
        plan.pictureNumber = firstShown ? 2 : fruit.Pictures + 1;
        if (fruit.Group != request.group)
            plan.notes.push_back("Gruppe von " + std::to_string(fruit.Group) + " auf " +
                                 std::to_string(request.group) + " geändert.");
    } else {
        if (listing.entries >= FruitSlots)
            Refuse("Der Katalog hat schon " + std::to_string(FruitSlots) +
                   " Früchte; mehr liest das Quiz nicht. Für eine neue Frucht muss erst eine "
                   "andere Zeile weichen.");
        // Indexes start at 0, so the number of entries is the index just behind the last one: with
        // 12 entries the new fruit gets index 12.
        entry = listing.entries;
        fruit.Name = request.name;
        plan.pictureNumber = 1;
    }
    plan.entry = entry;
    // The count is the number of the newest picture, so it can rise from 0 to 2 when the first
    // picture was shown without being counted.
    fruit.Pictures = plan.pictureNumber;
    fruit.Group = request.group;
    if (request.extras)
        SetExtras(fruit, *request.extras);
    // Unlike the search for the fruit itself, this compares the exact spelling. A missing fruit
    // only gives a note, so the two can be added in either order.
    if (request.looksLike &&
        std::none_of(listing.fruits.begin(), listing.fruits.end(),
                     [&](const TFruit& other) { return other.Name == *request.looksLike; }))
        plan.notes.push_back("Eine Frucht " + Quoted(*request.looksLike) +
                             " gibt es (noch) nicht im Katalog; der Verweis wirkt erst, "
                             "wenn sie genau so heißt.");
    plan.picturePath = PicturePath(directory, fruit.Name, plan.pictureNumber);

    // An entry without a line is a new fruit. An existing line is updated in place, with unset
    // extras passed on as unset, while a new line is formatted from scratch.
    const ListedLine* line = listing.LineOfEntry(entry);
    plan.newFruit = line == nullptr;
    const LineEdit edit =
        line ? UpdateLine(*line, plan.pictureNumber, request.group, request.extras)
             : InsertLine(listing, FormatEntry(fruit.Name, plan.pictureNumber, request.group,
                                               request.extras.value_or("")));
    plan.catalogue = edit.AppliedTo(listing.bytes);
    // Read back with the quiz's reader: nothing is written unless it reads as meant.
    if (!ReadsAsIntended(listing, plan.catalogue, entry, fruit))
        Refuse("Interner Fehler: die geänderte Zeile läse das Quiz anders als beabsichtigt; "
               "nichts wurde geändert.");
    plan.lineNumber = edit.lineNumber;
    plan.line = edit.line;
    return plan;
}

namespace {

// The catalogue as it is; an empty listing when there is none yet.
CatalogueListing ReadExistingCatalogue(const std::string& directory) {
    const std::string dataDir = Shown(directory, "data");
    std::error_code fsError; // a status that cannot be read is reported by the step that needs it
    if (!fs::is_directory(fs::path(directory) / "data", fsError))
        Refuse("Es gibt kein Verzeichnis " + Quoted(dataDir) +
               "; bitte im Verzeichnis des Quiz aufrufen (dem, das data/ enthält).");
    const std::string shownCatalogue = Shown(directory, "data/obst.txt");
    CatalogueListing listing;
    // exists() clears fsError for a file that is simply missing, which leaves the listing empty.
    // Any other status error goes on to the reader, whose failure then gives the message.
    if (fs::exists(CataloguePath(directory), fsError) || fsError) {
        try {
            listing = ReadCatalogueListing(CataloguePath(directory));
        } catch (const EInOutError& error) {
            Refuse(Quoted(shownCatalogue) + " lässt sich nicht lesen (" + error.what() + ").");
        }
    }
    // A catalogue with a line the quiz rejects is not edited at all. firstRejected is an index
    // into `lines`; the number shown to the user is the line's own.
    if (listing.firstRejected) {
        const ListedLine& bad = listing.lines[*listing.firstRejected];
        Refuse(shownCatalogue + ":" + std::to_string(bad.number) +
               ": diese Zeile liest das Quiz nicht. Bitte erst die Fehler beheben, die "
               "„lumivora-katalog pruefen“ zeigt.");
    }
    return listing;
}

// The photo as a quiz picture, encoded; sizes go to `outcome`.
std::string MakePicture(const std::string& photoPath, AddOutcome& outcome) {
    QImage picture;
    try {
        // Only PhotoError becomes a refusal here; any other exception passes through to the
        // caller.
        const QuizPicture made = MakeQuizPicture(photoPath);
        outcome.photoSize = made.photoSize;
        picture = made.picture;
    } catch (const PhotoError& error) {
        Refuse(error.what());
    }
    outcome.pictureSize = picture.size();
    try {
        return EncodeBaselineJpeg(picture);
    } catch (const std::runtime_error& error) {
        Refuse(std::string("Das Bild ließ sich nicht als JPEG speichern: ") + error.what());
    }
}

// The picture first, then the catalogue; a picture whose catalogue could not
// be written goes again.
void WriteBoth(const std::string& directory, const AddPlan& plan, const std::string& jpeg,
               const std::string& shownPicture) {
    // In this order a stop between the two writes leaves at most a picture that no line counts,
    // never a line that counts a picture not yet written.
    try {
        WriteFileSafely(plan.picturePath, jpeg, shownPicture);
    } catch (const std::runtime_error& error) {
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
    try {
        WriteFileSafely(CataloguePath(directory), plan.catalogue,
                        Shown(directory, "data/obst.txt"));
    } catch (const std::runtime_error& error) {
        // The removal relies on AddFruit having found this path unused, so it takes away the
        // picture just written and not an older one. Its own error is dropped so that the reason
        // for the failed catalogue write is what gets reported.
        std::error_code ignored;
        fs::remove(plan.picturePath, ignored);
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
}

} // namespace

AddOutcome AddFruit(const std::string& directory, const AddCommand& command) {
    const AddRequest request = CheckRequest(command);
    const CatalogueListing listing = ReadExistingCatalogue(directory);
    // Follows links, and counts a path whose status cannot be read as having no picture.
    const AddPlan plan = PlanAdd(listing, request, directory, [](const std::string& path) {
        std::error_code error;
        return fs::exists(path, error);
    });

    AddOutcome outcome;
    // The quiz directory is taken off the path and put back by Shown, so the picture is named in
    // the same style as the catalogue.
    outcome.picture =
        Shown(directory, fs::path(plan.picturePath).lexically_relative(directory).string());
    std::error_code statusError; // unreadable: the write below reports it
    // symlink_status does not follow links, so even a link that points nowhere counts as taken and
    // is not replaced.
    if (fs::exists(fs::symlink_status(plan.picturePath, statusError)))
        Refuse(Quoted(outcome.picture) + " gibt es schon, das Quiz zeigt es aber nicht. "
                                         "Bitte die Datei umbenennen oder löschen; "
                                         "überschrieben wird sie nicht.");
    // Encoded completely before WriteBoth starts, so a photo that cannot be used leaves the quiz
    // folder as it was.
    const std::string jpeg = MakePicture(command.photo, outcome);
    WriteBoth(directory, plan, jpeg, outcome.picture);

    // Reached only after both files are written, so the outcome never reports a line that is not
    // in the catalogue.
    outcome.lineNumber = plan.lineNumber;
    outcome.line = plan.line;
    outcome.newFruit = plan.newFruit;
    outcome.notes = plan.notes;
    return outcome;
}

} // namespace katalog
