/*
 * Holds the command-line tool's endings for messages about a refused change, naming the command or
 * option that helps. Some are fixed sentences, the others functions that build one from the names
 * and groups at hand. The two about limits choose their advice by whether the group changes.
 */
#include "quizfolder/Advice.h"

#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"

namespace quizfolder {

// The values are matched to the fields of Advice by position, so their order must follow the
// struct; two swapped strings would still compile. The object is built on the first call and kept,
// so the reference stays valid.
const Advice& ToolAdvice() {
    static const Advice advice{
        "Bitte einen kürzeren Namen wählen (mit --auch lässt sich ein längerer dazuschreiben).",
        "Ein Name nach --auch",
        "Ein vorhandenes Bild ersetzt --bild N.",
        [](const std::string& existing, const std::string& wanted) {
            return "Eine Frucht " + Quoted(existing) +
                   " gibt es schon im Katalog. Ein weiteres Bild für sie: lumivora-katalog "
                   "hinzufuegen FOTO " +
                   CommandWord(wanted);
        },
        [](const std::string& old) {
            return "Ein neues Bild für sie: lumivora-katalog hinzufuegen FOTO " + CommandWord(old) +
                   " --bild 1";
        },
        [](const std::string& broken, const TFruit& was, const TFruit& now) {
            // An empty old name means a new fruit, which has no former group to stay in, so it
            // gets the sentence about --wie, as does an unchanged group.
            return broken + (!was.Name.empty() && was.Group != now.Group
                                 ? " Ohne --verschieben und GRUPPE bleibt " + Quoted(now.Name) +
                                       " in Gruppe " + std::to_string(was.Group) + "."
                                 : " Bitte ohne --wie eintragen, oder mit --wie auf eine andere "
                                   "Frucht.");
        },
        [](const std::string& broken, const TFruit& old, const TFruit& now) {
            // Moving from group 1 to 2 suggests leaving the group out or replacing a fruit of
            // group 2; with equal groups only look-alike links are left to change.
            return "Wenn " + Quoted(now.Name) + " an die Stelle von " + Quoted(old.Name) +
                   " in Gruppe " + std::to_string(now.Group) + " tritt: " + broken +
                   (now.Group != old.Group
                        ? " Ohne GRUPPE kommt " + Quoted(now.Name) + " in Gruppe " +
                              std::to_string(old.Group) + " wie " + Quoted(old.Name) +
                              "; für Gruppe " + std::to_string(now.Group) +
                              " bitte eine Frucht der Gruppe " + std::to_string(now.Group) +
                              " ersetzen."
                        : " Bitte ohne --wie ersetzen, oder mit --wie auf eine andere Frucht; "
                          "verweisen andere Zeilen mit *" +
                              now.Name + " auf die neue Frucht, auch diese Zeilen ansehen.");
        },
    };
    return advice;
}

} // namespace quizfolder
