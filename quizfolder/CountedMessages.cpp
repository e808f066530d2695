/*
 * Builds the German sentences that report how a catalogue's numbers fall short, and writes a
 * fruit's name as a shell word for the commands some of them suggest. No state is shared: the
 * caller supplies the numbers, and where something is lacking the code takes the difference.
 * Count() joins number and noun, while verbs and whole clauses are chosen here by whether a count
 * is 0, 1 or more. The wording relies on the caller's numbers being in the declared order, for
 * example fewer entries than places, as nothing here checks them.
 */
#include "quizfolder/CountedMessages.h"

#include "quiz/CatalogueRules.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"

#include <algorithm>

namespace quizfolder {

std::string TooFewFruitsText(int entries) {
    // Has to be at least 1, because the sentences below know only one empty place or several. With
    // 47 entries and 50 places the text speaks of 3 empty places and asks for 3 fruits; with 49 it
    // takes the singular sentence.
    const int missing = FruitSlots - entries;
    std::string text = entries == 0 ? "Der Katalog hat keine Frucht"
                                    : "Der Katalog hat nur " + Count(entries, "Frucht", "Früchte");
    text += ", das Quiz hat aber immer " + std::to_string(FruitSlots) + " Plätze. ";
    // An empty place has no name and the picture "data/.jpg".
    text += missing == 1
                ? "Der leere Platz wird trotzdem abgefragt, ohne Namen und mit dem Bild "
                  "„data/.jpg“, das es nicht gibt; die Frage danach bricht mit einer "
                  "Fehlermeldung ab."
                : "Die " + std::to_string(missing) +
                      " leeren Plätze werden trotzdem abgefragt, ohne Namen und mit dem Bild "
                      "„data/.jpg“, das es nicht gibt; die Fragen danach brechen mit einer "
                      "Fehlermeldung ab.";
    return text + " Bitte " + Count(missing, "Frucht", "Früchte") +
           " ergänzen: lumivora-katalog hinzufuegen FOTO NAME GRUPPE";
}

namespace {

// The groups whose fruits a quiz of `group` asks: the group and all below it.
std::string GroupsUpTo(int group, bool dative) {
    // The flag fits the result to the words before it: for group 3, "gehören" is followed by "zu
    // den Gruppen 1 bis 3", and "In" by "den Gruppen 1 bis 3". Group 2 gives "1 und 2", as two
    // groups make no range.
    const std::string last = std::to_string(group);
    if (group == 1)
        return dative ? "zur Gruppe 1" : "Gruppe 1";
    return (dative ? "zu den Gruppen 1 " : "den Gruppen 1 ") +
           std::string(group == 2 ? "und " : "bis ") + last;
}

} // namespace

std::string GroupTooSmallText(int group, int questions, int eligible) {
    const int missing = questions - eligible;
    std::string text = "Eine Runde der Gruppe " + std::to_string(group) + " stellt " +
                       Count(questions, "Frage", "Fragen") + ", aber ";
    // Without an eligible fruit the round ends before its first question, so this case needs
    // another ending, not just another number.
    if (eligible == 0)
        text += "keine Frucht gehört " + GroupsUpTo(group, true) +
                ": es endet schon vor der ersten Frage.";
    else
        text += "nur " + Count(eligible, "Frucht gehört ", "Früchte gehören ") +
                GroupsUpTo(group, true) + ": es endet schon nach " +
                Count(eligible, "Frage", "Fragen") + ".";
    // The verb here follows the missing fruits, not the eligible ones: 20 questions and 19 fruits
    // give "fehlt" and "eine neue", 17 fruits give "fehlen" and "neue". The plural is "Früchten"
    // in the second Count because "bei" takes the dative.
    text += " In " + GroupsUpTo(group, false) + (missing == 1 ? " fehlt " : " fehlen ") +
            Count(missing, "Frucht", "Früchte") + ". Bitte bei " +
            Count(missing, "Frucht", "Früchten") + " einer anderen Gruppe in Spalte " +
            std::to_string(GroupColumn) + " die Gruppe " + GroupDigitsUpTo(group) +
            " eintragen oder sie durch " + (missing == 1 ? "eine neue" : "neue") +
            " ersetzen: lumivora-katalog ersetzen ALT NEU FOTO " + std::to_string(group);
    return text;
}

std::string TooFewOtherPicturesText(int group, std::string_view asked, int others, int needed,
                                    int linked) {
    const std::string name = Quoted(asked);
    std::string text = "Fragt eine Runde der Gruppe " + std::to_string(group) + " nach " + name;
    if (others == 0)
        text += ", gibt es keine andere Frucht, die nicht wie " + name + " aussieht";
    else
        text +=
            ", gibt es nur " + Count(others, "andere Frucht, die nicht wie " + name + " aussieht",
                                     "andere Früchte, die nicht wie " + name + " aussehen");
    text += "; eine Frage braucht " + std::to_string(needed) +
            " solche Früchte, sonst bleiben Bildplätze leer.";
    // Without links, the group is too small; its own message says what to do.
    if (linked == 0)
        return text;
    // Each deleted link gives back one fruit, so the number is capped by the shortfall as well as
    // by the links there are: with 3 needed, 1 available and 5 linked it asks for 2 deletions,
    // with only 1 linked for 1.
    return text + " Bitte bei " + Count(std::min(linked, needed - others), "Frucht", "Früchten") +
           " den Verweis " + Quoted("*" + std::string(asked)) + " löschen.";
}

std::string PictureCountTooHighText(std::string_view fruit, int pictures, int existing,
                                    std::string_view lastShown, std::string_view firstMissing) {
    // The existing pictures run from the first without a gap, so the next one to add is existing +
    // 1. A count of 5 with 3 pictures there gives 2 missing and the advice "--bild 4".
    const int missing = pictures - existing;
    std::string text = "Die Bildanzahl ist " + std::to_string(pictures) + ", es gibt aber nur " +
                       Count(existing, "Bild", "Bilder") + (existing == 1 ? " (" : " (bis ") +
                       Quoted(lastShown) + "): ";
    text += missing == 1 ? Quoted(firstMissing) + " fehlt."
                         : "es fehlen " + Count(missing, "Bild", "Bilder") + " ab " +
                               Quoted(firstMissing) + ".";
    // The name passes through CommandWord so that one with a blank stays a single argument when
    // the command is pasted into a shell.
    return text + " Bitte in Spalte " + std::to_string(PicturesColumn) + " die Bildanzahl auf " +
           std::to_string(existing) + " setzen, oder " +
           (missing == 1 ? "das Bild" : "die Bilder") +
           " ergänzen: lumivora-katalog hinzufuegen FOTO " + CommandWord(fruit) + " --bild " +
           std::to_string(existing + 1);
}

std::string ShiftedDigitText(std::size_t fileColumn, std::size_t shift, bool early) {
    // The noun is "Zeichen" in singular and plural, so only the verb depends on the shift: 2 early
    // gives "davor fehlen 2 Zeichen", 1 late gives "steht" and the ending "zu viel".
    const auto n = static_cast<long long>(shift);
    return "Die Ziffer steht in Spalte " + std::to_string(fileColumn) + ": davor " +
           (early ? (shift == 1 ? "fehlt " : "fehlen ") + Count(n, "Zeichen", "Zeichen")
                  : (shift == 1 ? "steht " : "stehen ") + Count(n, "Zeichen", "Zeichen") +
                        " zu viel") +
           ".";
}

std::string GroupDigitsUpTo(int group, std::string_view conjunction) {
    // The conjunction goes before the last digit only: for 3 the text grows from "1" to "1, 2" to
    // "1, 2 oder 3". For group 1 the loop does not run and "1" stays alone.
    std::string text = "1";
    for (int digit = 2; digit <= group; ++digit)
        text +=
            (digit == group ? " " + std::string(conjunction) + " " : ", ") + std::to_string(digit);
    return text;
}

std::string CheckSummaryText(int fruits, int pictures, int errors, int warnings) {
    std::string text =
        Count(fruits, "Frucht", "Früchte") + ", " + Count(pictures, "Bild", "Bilder") + "; ";
    // Errors are tested first, so warnings beside them are still counted but do not soften the
    // verdict.
    if (errors > 0)
        return text + Count(errors, "Fehler", "Fehler") + ", " +
               (warnings == 0 ? std::string("keine Warnungen")
                              : Count(warnings, "Warnung", "Warnungen")) +
               " – so läuft das Quiz nicht fehlerfrei.";
    if (warnings > 0)
        return text + "keine Fehler, " + Count(warnings, "Warnung", "Warnungen") +
               " – das Quiz läuft.";
    return text + "alles in Ordnung – das Quiz läuft.";
}

std::string CommandWord(std::string_view text) {
    // A control character or a byte that is no UTF-8 would reach the terminal
    // raw; in $'...' the shell reads back the escapes every message shows.
    if (Printable(text) != text) {
        // Backslashes and single quotes are escaped before Printable adds escapes of its own. The
        // other way round, the backslash of its "\t" would be doubled and the shell would read a
        // backslash and a t instead of a tab.
        std::string escaped;
        for (const char c : text) {
            if (c == '\\' || c == '\'')
                escaped += '\\';
            escaped += c;
        }
        return "$'" + Printable(escaped) + "'";
    }
    // An empty text must not return bare, since the word would vanish from the command line; it
    // falls through and becomes "".
    if (!text.empty() && text.find_first_of(" \t\"'\\$`!*?&;|<>()#~") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // These four keep a special meaning inside double quotes, so a$b is written as "a\$b".
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace quizfolder
