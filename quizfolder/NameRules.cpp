/*
 * Checks the names meant for a catalogue and returns the first broken rule as a German sentence,
 * or nothing when all hold. The two checks for fruit names and other names run the general text
 * check first, so their later steps can rely on text that is valid and not empty. Whether two
 * names clash over pictures is decided by comparing the paths the quiz itself would build, not the
 * names.
 */
#include "quizfolder/NameRules.h"

#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/EntryText.h"

#include <algorithm>

namespace quizfolder {

std::optional<std::string> TextFault(std::string_view text, const std::string& what) {
    if (text.empty())
        return what + " ist leer.";
    // This stands before the tests that quote the text, so only valid UTF-8 gets into those
    // messages.
    if (FirstInvalidUtf8(text))
        return what + " enthält Zeichen, die das Quiz nicht lesen kann.";
    // The cast matters where char is signed: the bytes of "ü" would be negative there and count as
    // control characters.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return what + " enthält ein Steuerzeichen.";
    if (utf8::Trim(text).size() != text.size())
        return what + " " + Quoted(text) + " beginnt oder endet mit einem Leerzeichen.";
    return std::nullopt;
}

std::optional<std::string> NameFault(const std::string& name, const std::string& longer) {
    if (auto fault = TextFault(name, "Der Name"))
        return fault;
    // Counts characters, not bytes: "Nüsse" is five characters long but six bytes.
    if (const std::size_t characters = utf8::CharacterCount(name); characters > NameColumns)
        return "Der Name " + Quoted(name) + " hat " + std::to_string(characters) +
               " Zeichen; das Quiz liest nur die ersten " + std::to_string(NameColumns) + ". " +
               longer;
    if (name.find_first_of("/\\") != std::string::npos)
        return "Der Name " + Quoted(name) +
               " enthält einen Schrägstrich; er ist auch der Name der Bilddateien.";
    // A link to the fruit, "*Nuss,Kern", would read as two other names.
    if (name.find(',') != std::string::npos)
        return "Der Name " + Quoted(name) +
               " enthält ein Komma; keine andere Frucht ließe sich dann als ihr ähnlich "
               "kennzeichnen, denn mit Komma liest das Quiz weitere Namen.";
    // back() needs a name that is not empty, which TextFault has already ensured.
    if (name.back() >= '0' && name.back() <= '9')
        return "Der Name " + Quoted(name) +
               " endet auf eine Ziffer; seine Bilder hießen dann wie die Bilder einer anderen "
               "Frucht.";
    return std::nullopt;
}

std::optional<std::string> OtherNamesFault(const std::vector<std::string>& names,
                                           const std::string& what) {
    for (const std::string& name : names) {
        if (auto fault = TextFault(name, what))
            return fault;
        if (name.find(',') != std::string::npos)
            return what + " " + Quoted(name) + " enthält ein Komma; das Komma trennt die Namen.";
    }
    // The loop has refused empty names, so the second front() has a character to read.
    if (!names.empty() && names.front().front() == '*')
        return what + " darf nicht mit „*“ beginnen: so ist eine Frucht gekennzeichnet, die wie "
                      "eine andere aussieht.";
    // Builds a sample catalogue line with the shortest possible name and asks the rule for reading
    // lines about it, instead of repeating a length here. Only the first two names go in.
    TFruit fruit;
    fruit.AltName1 = names.empty() ? "" : names[0];
    fruit.AltName2 = names.size() > 1 ? names[1] : "";
    // The quiz reads the extras only from a line long enough: after a name of
    // plain letters, a single character is too short.
    if (!ExtrasAreRead(FormatEntry("A", 1, 1, ExtrasText(fruit))))
        return "Ein weiterer Name braucht mindestens zwei Zeichen.";
    return std::nullopt;
}

bool SharePictures(const std::string& a, const std::string& b) {
    return PicturePath({}, a, 1) == PicturePath({}, b, 1);
}

// Returns an index into listing.fruits, the lowest one when several match. The default -1 for
// `except` equals no index, so nothing is skipped.
int EntrySharingPictures(const CatalogueListing& listing, std::string_view name, int except) {
    // Once, not per entry: a looks-like link may be a whole long line.
    const std::string wanted = PicturePath({}, std::string(name), 1);
    for (int i = 0; i < listing.entries; ++i)
        if (i != except &&
            PicturePath({}, listing.fruits[static_cast<std::size_t>(i)].Name, 1) == wanted)
            return i;
    return -1;
}

} // namespace quizfolder
