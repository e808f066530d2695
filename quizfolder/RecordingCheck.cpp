/*
 * Compares the recordings on disk with the fruits of the catalogue and returns what is wrong as
 * Problems. The first pass goes from the lines to the files: it notes which path belongs to which
 * fruit and has each existing recording read as the quiz would need it. The second pass goes from
 * the files to the fruits and uses those notes to find recordings that belong to none. It is left
 * out when a line was rejected.
 */
#include "quizfolder/RecordingCheck.h"

#include "quiz/CatalogueRules.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/CatalogueProblems.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/Recordings.h"
#include "sounds/Recording.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace quizfolder {
namespace {

using sounds::WavFault;

// Works on the text of the paths: /q/data/apfel.wav seen from /q is data/apfel.wav.
std::string Relative(const std::string& directory, const fs::path& path) {
    return path.lexically_relative(directory).generic_string();
}

// The switch has no default, so a compiler can warn when a new WavFault is not handled. Damaged
// and Empty share the return at the end.
ProblemKind KindOf(WavFault fault) {
    switch (fault) {
    case WavFault::NotAFile:
    case WavFault::Unreadable:
        return ProblemKind::RecordingUnreadable;
    case WavFault::WrongFormat:
        return ProblemKind::RecordingWrongFormat;
    case WavFault::TooLong:
        return ProblemKind::RecordingTooLong;
    case WavFault::Damaged:
    case WavFault::Empty:
        break;
    }
    return ProblemKind::RecordingDamaged;
}

// What to do about a recording the quiz cannot play, as command lines.
std::string Fix(WavFault fault, const std::string& fruit) {
    const std::string take = "lumivora-katalog ton " + CommandWord(fruit) + " DATEI";
    const std::string remove = "lumivora-katalog ton " + CommandWord(fruit) + " --entfernen";
    switch (fault) {
    case WavFault::NotAFile:
        // No command helps when something other than a file has the name, so the message ends
        // without advice.
        return "";
    case WavFault::Unreadable:
        return " Bitte die Datei für alle lesbar machen (im Dateimanager unter Eigenschaften, "
               "Berechtigungen).";
    case WavFault::WrongFormat:
        return " Umwandeln und übernehmen: " + take + ".";
    case WavFault::TooLong:
        return " Bitte kürzer aufnehmen und übernehmen (die Stille am Anfang und Ende schneidet "
               "das ab): " +
               take + ".";
    case WavFault::Damaged:
    case WavFault::Empty:
        break;
    }
    return " Eine neue Aufnahme übernimmt: " + take + "; ohne Aufnahme geht es mit: " + remove +
           ".";
}

} // namespace

Problems CheckRecordings(const std::string& directory, const CatalogueListing& listing) {
    Problems problems;
    std::map<fs::path, const ListedLine*> owners; // recording -> first line of its fruit
    for (const ListedLine& line : listing.lines) {
        // Lines that are no entry, or were rejected, give no fruit whose recording could be looked
        // for.
        if (line.kind != LineKind::Entry || line.rejection)
            continue;
        const TFruit& fruit = listing.fruits[static_cast<std::size_t>(line.entry)];
        const fs::path path = fs::path(RecordingPath(directory, fruit.Name)).lexically_normal();
        if (!owners.emplace(path, &line).second)
            continue; // a fruit of the same name: its recording is checked once
        std::error_code error;
        // Having no recording is no problem. The path was entered in owners before this test, so
        // the second pass also knows the names of recordings that are missing.
        if (!fs::exists(fs::symlink_status(path, error)))
            continue;
        const std::string shown = Relative(directory, path);
        try {
            // Read only to see whether it is refused; the sound itself is dropped. Other
            // exceptions than WavRefusal pass on to the caller.
            sounds::ReadWavFile(path, shown);
        } catch (const sounds::WavRefusal& refusal) {
            // Asks with the highest group number: a fruit not eligible there gets a warning, as
            // its recording does not disturb a round.
            const Severity severity =
                IsEligible(fruit, QuizGroups) ? Severity::Error : Severity::Warning;
            problems.push_back(Problem{line.number, line.FileColumn(1), severity,
                                       Quoted(shown) + " " + refusal.reason() +
                                           " Das Quiz spielt sie nicht ab." +
                                           Fix(refusal.fault(), fruit.Name)}
                                   .About(KindOf(refusal.fault()), fruit.Name)
                                   .Naming(shown));
        }
    }
    // Which recordings a rejected line means to use is unknown.
    if (listing.firstRejected)
        return problems;
    // Finds files that differ from the right name only in case. If apfel.wav is expected and
    // Apfel.wav lies there, both become apfel.wav and the message can name the owner. When two
    // names fall together, the first is kept.
    std::map<std::string, std::string> byLowerName; // of the fruits' recordings
    for (const auto& [path, line] : owners)
        byLowerName.emplace(utf8::LowerCase(path.filename().string()),
                            listing.fruits[static_cast<std::size_t>(line->entry)].Name);
    for (const fs::path& file : RecordingFiles(directory)) {
        // Normalised like the keys of owners; otherwise the same file written in two ways would be
        // reported as belonging to no fruit.
        if (owners.count(file.lexically_normal()))
            continue;
        const std::string shown = Relative(directory, file);
        std::string text = Quoted(shown) + " gehört zu keiner Frucht des Katalogs";
        if (const auto owner = byLowerName.find(utf8::LowerCase(file.filename().string()));
            owner != byLowerName.end())
            text += ": die Aufnahme von " + Quoted(owner->second) + " heißt " +
                    Quoted(Relative(directory, RecordingPath(directory, owner->second))) +
                    ", klein geschrieben. Bitte entsprechend umbenennen.";
        else
            text += "; die Aufnahme einer Frucht heißt wie ihr erstes Bild, mit .wav statt .jpg.";
        // No line of the catalogue belongs to such a file, so the problem is put at the end.
        problems.push_back(Problem{EndLine(listing), 1, Severity::Warning, text}
                               .About(ProblemKind::RecordingOfNoFruit)
                               .Naming(shown));
    }
    return problems;
}

} // namespace quizfolder
