#include "katalog/AddFruit.h"

#include "katalog/CatalogueListing.h"
#include "katalog/EntryText.h"
#include "katalog/JpegEncoder.h"
#include "katalog/Photo.h"
#include "katalog/SafeFile.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "toolkit/Exceptions.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace katalog {
namespace {

constexpr int MaxPictures = 9;

[[noreturn]] void Refuse(const std::string& message) {
    throw AddRefused(message);
}

// A path below `directory` as the user would type it from there.
std::string Shown(const std::string& directory, const std::string& relative) {
    return directory == "." ? relative : (fs::path(directory) / relative).string();
}

// Rules for every name written into the catalogue: one line of valid UTF-8,
// no blanks at the ends (the quiz would keep them in the extras).
void CheckText(std::string_view text, const std::string& what) {
    if (text.empty())
        Refuse(what + " ist leer.");
    if (FirstInvalidUtf8(text))
        Refuse(what + " ist kein gültiges UTF-8.");
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        Refuse(what + " enthält ein Steuerzeichen.");
    if (utf8::Trim(text).size() != text.size())
        Refuse(what + " " + Quoted(text) + " beginnt oder endet mit einem Leerzeichen.");
}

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
    if (group.size() != 1 || group[0] < '1' || group[0] > '3')
        Refuse("Die Gruppe muss 1, 2 oder 3 sein, nicht " + Quoted(group) +
               " (1: die 15 bekanntesten Früchte, 2 und 3: die weiteren).");
    return group[0] - '0';
}

// The extras text for --wie or --auch; "" when neither was given.
std::string ExtrasOf(const AddCommand& command) {
    if (command.looksLike) {
        const std::string& other = *command.looksLike;
        CheckText(other, "Der Name nach --wie");
        if (other.find(',') != std::string::npos)
            Refuse("Nach --wie steht genau eine Frucht, ohne Komma.");
        if (utf8::LowerCase(other) == utf8::LowerCase(command.name))
            Refuse("Eine Frucht kann nicht wie sie selbst aussehen.");
        return "*" + other;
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
        for (const std::string& name : names) {
            CheckText(name, "Ein Name nach --auch");
            if (name.front() == '*')
                Refuse("Ein Name nach --auch darf nicht mit „*“ beginnen; für eine Frucht, "
                       "die wie eine andere aussieht, gibt es --wie.");
        }
        const std::string extras = names.size() == 1 ? names[0] : names[0] + "," + names[1];
        // The quiz reads the extras only from a line longer than 20 bytes.
        if (extras.size() < 2)
            Refuse("Ein weiterer Name braucht mindestens zwei Zeichen.");
        return extras;
    }
    return {};
}

// The line end the file uses already; LF for a new file.
std::string LineEndOf(const CatalogueListing& listing) {
    for (const ListedLine& line : listing.lines)
        if (!line.ending.empty())
            return line.ending;
    return "\n";
}

struct Edit {
    std::size_t offset = 0; // bytes replaced: [offset, offset + length)
    std::size_t length = 0;
    std::string text;
    int lineNumber = 0;
    std::string line; // the fruit's line as trimmed text
};

// The fruit's existing line with the new count and group, and new extras when
// some were given; everything else of the line keeps its bytes.
Edit UpdateLine(const ListedLine& line, int pictures, int group, const std::string& extras,
                bool newExtras) {
    const std::string_view trimmed = line.Trimmed();
    std::string text(utf8::Characters(trimmed, 1, NameColumns));
    text += static_cast<char>('0' + pictures);
    text += utf8::Characters(trimmed, PicturesColumn + 1, 1);
    text += static_cast<char>('0' + group);
    if (newExtras)
        text += " " + extras;
    else
        text += utf8::CharactersFrom(trimmed, GroupColumn + 1);
    return Edit{line.offset + line.trimStart, line.trimLength, text, line.number, text};
}

// A new line after the last entry (or after everything read when there is
// none), with the file's own line end.
Edit InsertLine(const CatalogueListing& listing, const std::string& entry) {
    const std::string ending = LineEndOf(listing);
    std::size_t offset = listing.readEnd;
    int number = 1;
    if (const ListedLine* last = listing.LastEntryLine()) {
        offset = last->offset + last->text.size() + last->ending.size();
        number = last->number + 1;
    } else if (!listing.lines.empty()) {
        number = listing.lines.back().number + 1;
    }
    std::string text;
    if (offset > 0 && listing.bytes[offset - 1] != '\n' && listing.bytes[offset - 1] != '\r')
        text += ending; // the line before had no line end yet
    text += entry + ending;
    return Edit{offset, 0, text, number, entry};
}

// Reads the changed catalogue back with the quiz's reader: the fruit must read
// as intended and every other entry as before, or nothing is written.
void VerifyEdit(const CatalogueListing& before, const std::string& bytes, int entry,
                const TFruit& expected) {
    std::istringstream in(bytes);
    const CatalogueListing after = ReadCatalogueListing(in);
    bool sound = !after.firstRejected && after.entries == std::max(before.entries, entry + 1);
    for (int i = 0; sound && i < FruitSlots; ++i) {
        const TFruit& got = after.fruits[static_cast<std::size_t>(i)];
        const TFruit& want = i == entry ? expected : before.fruits[static_cast<std::size_t>(i)];
        sound = got.Name == want.Name && got.AltName1 == want.AltName1 &&
                got.AltName2 == want.AltName2 && got.SimilarTo == want.SimilarTo &&
                got.Pictures == want.Pictures && got.Group == want.Group;
    }
    if (!sound)
        Refuse("Interner Fehler: die geänderte Zeile läse das Quiz anders als beabsichtigt; "
               "nichts wurde geändert.");
}

TFruit WithExtras(TFruit fruit, const std::string& extras) {
    fruit.AltName1.clear();
    fruit.AltName2.clear();
    fruit.SimilarTo.clear();
    if (extras.starts_with('*')) {
        fruit.SimilarTo = extras.substr(1);
    } else if (const auto comma = extras.find(','); comma != std::string::npos) {
        fruit.AltName1 = extras.substr(0, comma);
        fruit.AltName2 = extras.substr(comma + 1);
    } else {
        fruit.AltName1 = extras;
    }
    return fruit;
}

} // namespace

AddOutcome AddFruit(const std::string& directory, const AddCommand& command) {
    CheckName(command.name);
    const int group = ParseGroup(command.group);
    const std::string extras = ExtrasOf(command);
    const bool newExtras = command.looksLike || command.otherNames;

    const std::string dataDir = Shown(directory, "data");
    if (!fs::is_directory(fs::path(directory) / "data"))
        Refuse("Es gibt kein Verzeichnis " + Quoted(dataDir) +
               "; bitte im Verzeichnis des Quiz aufrufen (dem, das data/ enthält).");
    const std::string cataloguePath = CataloguePath(directory);
    const std::string shownCatalogue = Shown(directory, "data/obst.txt");

    CatalogueListing listing;
    if (fs::exists(cataloguePath)) {
        try {
            listing = ReadCatalogueListing(cataloguePath);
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

    // The fruit's entry, found as the quiz finds its pictures: by the name in
    // lower case.
    const std::string key = utf8::LowerCase(command.name);
    int entry = -1;
    for (int i = 0; i < listing.entries; ++i)
        if (utf8::LowerCase(listing.fruits[static_cast<std::size_t>(i)].Name) == key) {
            entry = i;
            break;
        }

    AddOutcome outcome;
    TFruit fruit;
    int number = 1;
    if (entry >= 0) {
        fruit = listing.fruits[static_cast<std::size_t>(entry)];
        if (fruit.Pictures >= MaxPictures)
            Refuse(Quoted(fruit.Name) + " hat schon " + std::to_string(fruit.Pictures) +
                   " Bilder; mehr als " + std::to_string(MaxPictures) +
                   " fasst eine Zeile des Katalogs nicht.");
        // With a count of 0 the quiz still shows the first picture.
        const bool firstShown =
            fruit.Pictures == 0 && fs::exists(PicturePath(directory, fruit.Name, 1));
        number = firstShown ? 2 : fruit.Pictures + 1;
        if (fruit.Group != group)
            outcome.notes.push_back("Gruppe von " + std::to_string(fruit.Group) + " auf " +
                                    std::to_string(group) + " geändert.");
    } else {
        if (listing.entries >= FruitSlots)
            Refuse("Der Katalog hat schon " + std::to_string(FruitSlots) +
                   " Früchte; mehr liest das Quiz nicht. Für eine neue Frucht muss erst eine "
                   "andere Zeile weichen.");
        entry = listing.entries;
        fruit.Name = command.name;
    }
    fruit.Pictures = number;
    fruit.Group = group;
    if (newExtras)
        fruit = WithExtras(fruit, extras);
    if (command.looksLike &&
        std::none_of(listing.fruits.begin(), listing.fruits.end(),
                     [&](const TFruit& other) { return other.Name == *command.looksLike; }))
        outcome.notes.push_back("Eine Frucht " + Quoted(*command.looksLike) +
                                " gibt es (noch) nicht im Katalog; der Verweis wirkt erst, "
                                "wenn sie genau so heißt.");

    const std::string picturePath = PicturePath(directory, fruit.Name, number);
    outcome.picture =
        Shown(directory, fs::path(picturePath).lexically_relative(directory).string());
    if (fs::exists(fs::symlink_status(picturePath)))
        Refuse(Quoted(outcome.picture) + " gibt es schon, das Quiz zeigt es aber nicht. "
                                         "Bitte die Datei umbenennen oder löschen; "
                                         "überschrieben wird sie nicht.");

    QImage picture;
    try {
        const QuizPicture made = MakeQuizPicture(command.photo);
        outcome.photoSize = made.photoSize;
        picture = made.picture;
    } catch (const PhotoError& error) {
        Refuse(error.what());
    }
    outcome.pictureSize = picture.size();
    std::string jpeg;
    try {
        jpeg = EncodeBaselineJpeg(picture);
    } catch (const std::runtime_error& error) {
        Refuse(std::string("Das Bild ließ sich nicht als JPEG speichern: ") + error.what());
    }

    const ListedLine* line = listing.LineOfEntry(entry);
    outcome.newFruit = line == nullptr;
    const Edit edit = line ? UpdateLine(*line, number, group, extras, newExtras)
                           : InsertLine(listing, FormatEntry(fruit.Name, number, group, extras));
    std::string bytes = listing.bytes;
    bytes.replace(edit.offset, edit.length, edit.text);
    VerifyEdit(listing, bytes, entry, fruit);
    outcome.lineNumber = edit.lineNumber;
    outcome.line = edit.line;

    try {
        WriteFileSafely(picturePath, jpeg, outcome.picture);
    } catch (const std::runtime_error& error) {
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
    try {
        WriteFileSafely(cataloguePath, bytes, shownCatalogue);
    } catch (const std::runtime_error& error) {
        std::error_code ignored;
        fs::remove(picturePath, ignored);
        Refuse(std::string(error.what()) + " Nichts wurde geändert.");
    }
    return outcome;
}

} // namespace katalog
