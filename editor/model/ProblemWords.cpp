/*
 * Turns the problems found by the folder check into German sentences for the editor's window, many
 * of them with advice on what to do. WindowText chooses the sentence by the kind of problem and
 * leaves wordings that depend on counts to the helpers before it. A problem of kind Other has no
 * sentence here; its own text goes through CleanedText, which takes out column numbers and
 * commands. What the fields `file`, `picture` and `counts` mean depends on the kind, so a helper
 * suits only the kinds that WindowText sends to it.
 */
#include "editor/model/ProblemWords.h"

#include "quiz/CatalogueRules.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"

#include <algorithm>
#include <regex>

namespace editor {
namespace {

using quizfolder::Count;
using quizfolder::Problem;
using quizfolder::ProblemKind;
using quizfolder::Quoted;

// The window's names of what a parent clicks.
constexpr const char* EditLine = "Zeile des Katalogs bearbeiten (F2)";
// Starts with its preposition because it is set into the middle of a sentence, whereas EditLine is
// a complete instruction that follows a dash.
constexpr const char* ReplaceFruit = "mit „Frucht ersetzen …“";

// Expects a problem that names a fruit; LineOf is the one to use where the name may be empty.
std::string Name(const Problem& problem) {
    return Quoted(problem.fruit);
}

std::string PictureOf(const Problem& problem) {
    return "Bild " + std::to_string(problem.picture) + " von " + Name(problem);
}

// The line's fruit, or "eine Zeile" when the line names none.
std::string LineOf(const Problem& problem) {
    return problem.fruit.empty() ? "eine Zeile des Katalogs" : "die Zeile von " + Name(problem);
}

// The groups a round of `group` asks: "zur Gruppe 1", "zu den Gruppen 1 und 2".
std::string ToGroupsUpTo(int group) {
    // Group 0 or less is worded like group 1. Group 2 gives "zu den Gruppen 1 und 2", group 3
    // gives "zu den Gruppen 1 bis 3".
    if (group <= 1)
        return "zur Gruppe 1";
    return "zu den Gruppen 1 " + std::string(group == 2 ? "und " : "bis ") + std::to_string(group);
}

std::string MissingPictures(const Problem& problem) {
    // The wording takes `picture` as the first missing number and `need` as the last. With need 5,
    // have 2 and picture 3, three are missing and the text names "3 bis 5". A difference of 1 or
    // less gives the singular.
    const int missing = problem.counts.need - problem.counts.have;
    if (missing <= 1)
        return "Bei " + Name(problem) + " fehlt Bild " + std::to_string(problem.picture) +
               " – Bild ersetzen oder entfernen";
    return "Bei " + Name(problem) + " fehlen die Bilder " + std::to_string(problem.picture) +
           " bis " + std::to_string(problem.counts.need) + " – Bilder ersetzen oder entfernen";
}

std::string TooFewOtherPictures(const Problem& problem) {
    const auto& counts = problem.counts;
    std::string text =
        "Fragt eine Runde der Gruppe " + std::to_string(counts.group) + " nach " + Name(problem) +
        ", " +
        (counts.have == 0 ? std::string("sieht keine andere Frucht anders aus")
                          : "sehen nur " + Count(counts.have, "andere Frucht", "andere Früchte") +
                                " anders aus") +
        "; eine Frage braucht " + std::to_string(counts.need);
    // With no linked fruit there is no "Sieht aus wie" to undo, so the advice is to bring more
    // fruits into the group.
    if (counts.linked == 0)
        return text + " – weitere Früchte in die Gruppe " +
               quizfolder::GroupDigitsUpTo(counts.group) + " nehmen";
    // Names neither more links than there are nor more than the gap asks for. With need 3 and have
    // 1, five linked fruits give 2, and a single one gives 1.
    const int unlink = std::min(counts.linked, counts.need - counts.have);
    return text + " – bei " + Count(unlink, "Frucht", "Früchten") + " „Sieht aus wie " +
           Name(problem) + "“ aufheben";
}

std::string GroupTooSmall(const Problem& problem) {
    const auto& counts = problem.counts;
    // The number of fruits the advice speaks of: with need 15 and have 12 it is 3.
    const int missing = counts.need - counts.have;
    // The verb is part of the counted words so that it changes along with the noun, "Frucht
    // gehört" against "Früchte gehören".
    return "Eine Runde der Gruppe " + std::to_string(counts.group) + " stellt " +
           Count(counts.need, "Frage", "Fragen") + ", aber " +
           (counts.have == 0 ? std::string("keine Frucht gehört ")
                             : "nur " + Count(counts.have, "Frucht gehört ", "Früchte gehören ")) +
           ToGroupsUpTo(counts.group) + " – bei " + Count(missing, "Frucht", "Früchten") +
           " die Gruppe " + quizfolder::GroupDigitsUpTo(counts.group) + " wählen";
}

std::string TooFewFruits(const Problem& problem) {
    const auto& counts = problem.counts;
    // The plural handed to Count follows the grammar of each sentence: "Früchte" after "braucht",
    // but "Früchten" after "von". An empty quiz gets its own sentence, since "nur 0 von" would
    // read badly.
    return (counts.have == 0
                ? "Das Quiz hat keine Frucht, es braucht " + Count(counts.need, "Frucht", "Früchte")
                : "Das Quiz hat nur " + std::to_string(counts.have) + " von " +
                      Count(counts.need, "Frucht", "Früchten")) +
           "; Fragen nach den leeren Plätzen brechen ab – die leeren Plätze " + ReplaceFruit +
           " füllen";
}

std::string NameTwice(const Problem& problem) {
    // Here `file` carries the name of the other entry, not a path. Equal names are said to stand
    // in the quiz twice; names that differ are both shown, so that the parent can find each of
    // them.
    const std::string both =
        problem.file == problem.fruit
            ? Name(problem) + " steht zweimal im Quiz"
            : Quoted(problem.file) + " und " + Name(problem) + " stehen beide im Quiz";
    return both + ", und beide teilen sich die Bilder – eine der beiden " + ReplaceFruit +
           " ersetzen";
}

} // namespace

// Tells whether a problem concerns the quiz as a whole rather than one line. The kinds listed
// count as such even if they carry a line number; the others do only when `line` is 0 or less.
// Because of the default, a compiler will not point out a new kind that belongs in the list.
bool OfWholeQuiz(const Problem& problem) {
    switch (problem.kind) {
    case ProblemKind::TooFewFruits:
    case ProblemKind::GroupTooSmall:
    case ProblemKind::FileOfNoFruit:
    case ProblemKind::RecordingOfNoFruit:
    case ProblemKind::LineIgnored:
    case ProblemKind::AfterEnd:
        return true;
    default:
        return problem.line <= 0;
    }
}

// Has to agree with WindowText, where Other is the kind that leaves the switch for the cleaned
// text.
bool HasWindowWording(const Problem& problem) {
    return problem.kind != ProblemKind::Other;
}

// The switch has no default, so a compiler that checks switches over enums can point out a kind
// without a case. Every case but Other returns its own sentence; Other breaks out to the last
// line.
std::string WindowText(const Problem& problem) {
    switch (problem.kind) {
    case ProblemKind::Other:
        break;
    case ProblemKind::LineRejected:
        // Only the field Pictures is worded as the picture count; every other value of `field` is
        // taken to mean the group.
        return "Das Quiz liest " + LineOf(problem) + " nicht: " +
               (problem.field == quizfolder::ProblemField::Pictures
                    ? "die Bildanzahl fehlt oder ist keine Ziffer"
                    : "die Gruppe fehlt oder ist keine Ziffer") +
               " – " + EditLine;
    case ProblemKind::LineIgnored:
        return "Der Katalog hat nach der " + std::to_string(FruitSlots) +
               ". Frucht noch eine Zeile; das Quiz liest höchstens " + std::to_string(FruitSlots) +
               " Früchte und übergeht sie";
    case ProblemKind::AfterEnd:
        return "Im Katalog steht ein unsichtbares Steuerzeichen (Strg-Z); was danach folgt, liest "
               "das Quiz nicht";
    case ProblemKind::TabInColumns:
        return "In " + LineOf(problem) + " verschiebt ein Tabulator die Angaben – " + EditLine;
    case ProblemKind::NotUtf8:
        return "In " + LineOf(problem) +
               " steht ein Zeichen, das kein gültiges UTF-8 ist; das Quiz zeigt falsche Zeichen "
               "– " +
               EditLine;
    case ProblemKind::UnreadColumn:
        return "Bei " + Name(problem) +
               " steht nach der Gruppe ein Zeichen, das das Quiz nicht liest – " + EditLine;
    case ProblemKind::ShortOtherName:
        return "Bei " + Name(problem) +
               " ist der weitere Name nur ein Zeichen lang, das Quiz liest ihn nicht – einen "
               "längeren Namen eintragen";
    case ProblemKind::PicturesZero:
        return "Bei " + Name(problem) +
               " ist die Bildanzahl 0; das Quiz zeigt trotzdem das erste Bild – " + EditLine;
    // A round takes the fruits whose group is not above its own. Group 0 therefore passes in
    // rounds 1, 2 and 3, while a group of 4 passes in none, which is what the next two sentences
    // tell.
    case ProblemKind::GroupZero:
        return Name(problem) + " hat die Gruppe 0 und kommt so in jeder Runde vor – eine Gruppe "
                               "wählen";
    case ProblemKind::GroupUnknown:
        return Name(problem) + " hat die Gruppe " + std::to_string(problem.counts.group) +
               ", die es nicht gibt, und kommt in keiner Runde vor – eine Gruppe wählen";
    case ProblemKind::OtherNameEmpty:
        return "Bei " + Name(problem) +
               " fehlt der erste weitere Name – ihn eintragen oder den zweiten löschen";
    case ProblemKind::OtherNameBlank:
        return "Ein weiterer Name von " + Name(problem) +
               " beginnt oder endet mit einem Leerzeichen – das Leerzeichen löschen";
    case ProblemKind::OtherNamesTooMany:
        return "Bei " + Name(problem) +
               " steht im zweiten weiteren Namen ein Komma; mehr als zwei weitere Namen gibt es "
               "nicht – das Komma löschen";
    case ProblemKind::LooksLikeEmpty:
        return "Bei " + Name(problem) + " nennt „Sieht aus wie“ keine Frucht – eine Frucht wählen";
    case ProblemKind::LooksLikeBlank:
    case ProblemKind::LooksLikeUnknown:
        // For these two kinds `file` holds the name entered under "Sieht aus wie", not the name of
        // a file.
        return "Bei " + Name(problem) + " nennt „Sieht aus wie“ " + Quoted(problem.file) +
               ", keine Frucht des Quiz – eine Frucht wählen";
    case ProblemKind::NameTwice:
        return NameTwice(problem);
    case ProblemKind::TooFewFruits:
        return TooFewFruits(problem);
    case ProblemKind::GroupTooSmall:
        return GroupTooSmall(problem);
    case ProblemKind::TooFewOtherPictures:
        return TooFewOtherPictures(problem);
    // Both kinds share one helper, which chooses singular or plural from the counts and not from
    // the kind.
    case ProblemKind::PictureMissing:
    case ProblemKind::PicturesMissing:
        return MissingPictures(problem);
    case ProblemKind::PictureIsFolder:
        return PictureOf(problem) + " ist ein Ordner, kein Bild – Bild ersetzen oder entfernen";
    case ProblemKind::PictureUnreadable:
        return PictureOf(problem) +
               " lässt sich nicht öffnen, wohl fehlt die Leseberechtigung – Bild ersetzen";
    case ProblemKind::PictureNotJpeg:
        return PictureOf(problem) + " ist kein JPEG-Bild, das Quiz zeigt es nicht – Bild ersetzen";
    case ProblemKind::PictureCut:
        return PictureOf(problem) + " ist abgeschnitten, die Datei endet mitten im Bild – Bild "
                                    "ersetzen";
    case ProblemKind::PictureDamaged:
        return PictureOf(problem) + " ist beschädigt oder zu groß für das Quiz – Bild ersetzen";
    case ProblemKind::PictureEmpty:
        return PictureOf(problem) + " ist leer, das Quiz zeigt an seiner Stelle nichts – Bild "
                                    "ersetzen";
    case ProblemKind::PictureTooLarge:
        return PictureOf(problem) + " ist größer, als das Quiz es zeigt, und wird am Rand "
                                    "abgeschnitten – Bild ersetzen";
    // `file` is the file that is not shown, and `fruit` is the one the advice offers it to.
    case ProblemKind::FileUnused:
        return "Die Datei " + Quoted(problem.file) +
               " im Quiz-Ordner zeigt das Quiz nicht – mit "
               "„Foto hinzufügen …“ als Bild von " +
               Name(problem) + " übernehmen";
    case ProblemKind::FileOfNoFruit:
        return "Die Datei " + Quoted(problem.file) + " im Quiz-Ordner gehört zu keiner Frucht";
    case ProblemKind::RecordingUnreadable:
        return "Die Aufnahme von " + Name(problem) +
               " lässt sich nicht lesen, das Quiz spielt sie nicht ab – Aufnahme löschen oder "
               "den Namen neu aufnehmen";
    case ProblemKind::RecordingDamaged:
        return "Die Aufnahme von " + Name(problem) +
               " ist beschädigt oder leer, das Quiz spielt sie nicht ab – den Namen neu aufnehmen";
    case ProblemKind::RecordingWrongFormat:
        return "Die Aufnahme von " + Name(problem) +
               " hat ein Format, das das Quiz nicht abspielt – den Namen neu aufnehmen";
    // The 10 seconds are fixed in the text and not taken from the problem, so a change to the
    // limit has to be made here too.
    case ProblemKind::RecordingTooLong:
        return "Die Aufnahme von " + Name(problem) +
               " ist länger als 10 Sekunden, das Quiz spielt sie nicht ab – den Namen kürzer "
               "aufnehmen";
    case ProblemKind::RecordingOfNoFruit:
        return "Die Aufnahme " + Quoted(problem.file) + " im Quiz-Ordner gehört zu keiner Frucht";
    }
    return CleanedText(problem.text);
}

// Makes the catalogue tool's text fit for the window, one sentence at a time. A sentence is kept,
// shortened or dropped, and those that remain are joined by a blank. If none remains, a general
// hint to look at the line is returned, so the result is never empty.
std::string CleanedText(std::string_view toolText) {
    // "in Spalte 16" before more words goes; a sentence about a column
    // itself ("Spalte 19 liest …", "In Spalte 16 muss …") goes as a whole.
    static const std::regex column(R"( (in|ab|vor) Spalten? \d+(–\d+)?(?= ))");
    std::string cleaned;
    std::string_view rest = toolText;
    while (!rest.empty()) {
        // One sentence: up to a full stop and the blank after it.
        const std::size_t end = rest.find(". ");
        // From "A. B." this takes "A." and leaves "B.": end + 1 keeps the full stop, and end + 2
        // below also removes the blank. The last sentence has no blank after its stop and runs to
        // the end of the text.
        std::string sentence(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        if (const std::size_t command = sentence.find("lumivora-katalog");
            command != std::string::npos) {
            // "Bitte … ergänzen: lumivora-katalog …" keeps what to do.
            const std::size_t colon = sentence.rfind(": ", command);
            // Only a colon directly before the command marks an instruction that can stand alone.
            // "Bitte Bild ergänzen: lumivora-katalog bild" becomes "Bitte Bild ergänzen.", while
            // "Mit lumivora-katalog prüfen." is dropped.
            if (colon == std::string::npos || colon + 2 != command)
                continue;
            sentence = sentence.substr(0, colon) + ".";
        }
        // This must come before the search for "Spalte", or sentences that only mention a column
        // in passing would be dropped too. "Der Wert in Spalte 16 fehlt." becomes "Der Wert
        // fehlt."; the blank after the number is only looked at, not removed. A column at the very
        // end, as in "in Spalte 16.", does not match, so that sentence goes.
        sentence = std::regex_replace(sentence, column, "");
        if (sentence.find("Spalte") != std::string::npos)
            continue;
        std::erase(sentence, '*');
        // Without its asterisks a sentence may be empty or a lone full stop, which would say
        // nothing.
        if (sentence.size() <= 1)
            continue;
        cleaned += (cleaned.empty() ? "" : " ") + sentence;
    }
    return cleaned.empty() ? "Bitte die Zeile des Katalogs ansehen (F2)." : cleaned;
}

} // namespace editor
