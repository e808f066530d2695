/*
 * Builds the German texts the tool shows about itself: the usage lines after a wrong call, the
 * version line and the --help page. The parts on commands and options are drawn from the command
 * tables, so a command added there appears here without a change. Longer text goes through one
 * wrapping function that measures in characters, because the descriptions contain umlauts. Nothing
 * is printed here; each public function returns a string ending in a newline.
 */
#include "katalog/CommandLine.h"
#include "katalog/CommandTable.h"
#include "quiz/CatalogueRules.h"
#include "quizfolder/CountedMessages.h"

#include <algorithm>

namespace katalog {
namespace {

// Keeps the order of the table: the folder option becomes "-o, --ordner ORDNER". The value name is
// added once, after the last name; a switch has none.
std::string OptionNames(const OptionSpec& option) {
    std::string text;
    for (const std::string& name : option.names)
        text += (text.empty() ? "" : ", ") + Dashed(name);
    if (!option.valueName.empty())
        text += " " + option.valueName;
    return text;
}

// Characters, not bytes: UTF-8 continuation bytes take no column.
std::size_t Columns(std::string_view text) {
    // A byte counts unless its top two bits are 10, so "prüfen" has 7 bytes but 6 columns.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// `lead` and then `words`, broken at blanks into lines of at most 80 columns;
// the lines after the first start with `hanging`.
std::string Wrapped(const std::string& lead, const std::string& words, const std::string& hanging) {
    constexpr std::size_t Width = 80;
    std::string text = lead;
    std::size_t lineColumns = Columns(lead);
    // True while no word stands on the current line, even if the lead or the hanging blanks do. It
    // keeps a blank from being added before the first word, and it lets a word wider than the
    // limit stand on a line of its own.
    bool lineEmpty = true;
    for (std::size_t start = 0; start < words.size();) {
        // After the last blank, find returns npos; min turns that into the end of the text, and
        // start = end + 1 then ends the loop.
        const std::size_t end = std::min(words.find(' ', start), words.size());
        const std::string_view word = std::string_view(words).substr(start, end - start);
        // The 1 is the blank before the word: at 74 columns a word of 5 still fits (74 + 1 + 5 =
        // 80), a word of 6 moves to the next line.
        if (!lineEmpty && lineColumns + 1 + Columns(word) > Width) {
            text += "\n" + hanging;
            // Bytes equal columns here because the callers pass plain blanks as `hanging`.
            lineColumns = hanging.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            text += ' ';
            ++lineColumns;
        }
        text += word;
        lineColumns += Columns(word);
        lineEmpty = false;
        start = end + 1;
    }
    return text + "\n";
}

// "  -q, --leise, --quiet    text", the text in a column of its own.
std::string OptionHelp(const OptionSpec& option) {
    constexpr std::size_t Column = 26;
    const std::string names = "  " + OptionNames(option);
    const std::string hanging(Column, ' ');
    // At least two blanks must separate names and text. The names of --quiet take 22 with their
    // indent, so 4 blanks follow; from 25 on, the names get a line of their own. The test also
    // keeps the subtraction below from going under zero.
    if (names.size() + 2 > Column)
        return names + "\n" + Wrapped(hanging, option.description, hanging);
    return Wrapped(names + std::string(Column - names.size(), ' '), option.description, hanging);
}

// A row of the table of catalogue columns: the column, then what it holds.
std::string ColumnRow(const std::string& column, const std::string& meaning) {
    constexpr std::size_t Width = 11;
    // `column` may have at most 11 bytes, since the subtraction is unsigned. An empty one gives a
    // continuation row whose text lines up with the row above.
    return "  " + column + std::string(Width - column.size(), ' ') + meaning + "\n";
}

} // namespace

std::string UsageText(const std::string& name) {
    std::string text;
    // nullptr for an empty or unknown name, which makes the loop print every command. Comparing
    // addresses works because FindCommand points into the same static table that Commands()
    // returns.
    const CommandSpec* only = FindCommand(name);
    for (const CommandSpec& command : Commands())
        if (!only || only == &command)
            text += Wrapped(text.empty() ? "Aufruf: " : "        ", Synopsis(command),
                            std::string(12, ' '));
    return text + "Mehr: lumivora-katalog --help\n";
}

std::string VersionText() {
    return std::string(Program) + " " + LUMIVORA_VERSION + "\n";
}

std::string HelpText() {
    std::string text = "Aufruf: lumivora-katalog BEFEHL [ARGUMENTE] [OPTIONEN]\n\n"
                       "Prüft den Obstkatalog des Lumivora-Quiz und seine Bilder, legt eigene "
                       "Quiz an\nund macht aus Fotos Bilder für das Quiz.\n\n"
                       "Befehle:\n";
    // An option that several commands share, such as --ordner, is explained again under each of
    // them, so each section is complete by itself.
    for (const CommandSpec& command : Commands()) {
        text += "\n" + Wrapped("", Synopsis(command), "      ");
        if (!command.alias.empty())
            text += "  (auch: " + command.alias + ")\n";
        text += Wrapped("  ", command.description, "  ");
        for (const OptionChoice& choice : command.options) {
            text += OptionHelp(Option(choice.option));
            if (choice.orElse)
                text += OptionHelp(Option(*choice.orElse));
        }
    }
    // No command lists these two options, so the loop above does not reach them.
    text += "\nAllgemein:\n" + OptionHelp(Option(OptionId::Help)) +
            OptionHelp(Option(OptionId::Version));
    // Columns and limits are inserted from the constants of the catalogue rules, so these rows
    // follow when a constant changes.
    text += "\nDer Katalog data/obst.txt hat eine Frucht je Zeile, in festen Spalten (Zeichen):\n" +
            ColumnRow("1 bis " + std::to_string(NameColumns),
                      "der Name der Frucht, mit Leerzeichen auf " + std::to_string(NameColumns) +
                          " Zeichen aufgefüllt") +
            ColumnRow(std::to_string(PicturesColumn),
                      "die Zahl ihrer Bilder, 1 bis " + std::to_string(MaxPictures)) +
            ColumnRow(std::to_string(GroupColumn),
                      "ihre Gruppe: " + quizfolder::GroupDigitsUpTo(QuizGroups)) +
            ColumnRow("ab " + std::to_string(ExtrasColumn),
                      "wahlweise weitere Namen, durch ein Komma getrennt, oder *FRUCHT,") +
            ColumnRow("", "wenn die Frucht dieser Zeile aussieht wie FRUCHT") +
            "Die Bilder heißen wie die Frucht in Kleinbuchstaben, ab dem zweiten mit Nummer:\n"
            "apfel.jpg, apfel2.jpg, apfel3.jpg.\n\n" +
            QuotesHint +
            "\n\n"
            "Rückgabewert:\n"
            "  0  erledigt; bei pruefen: das Quiz läuft ohne Fehler\n"
            "  1  Fehler gefunden oder nichts geändert\n"
            "  2  falscher Aufruf\n\n"
            "Nach jeder Änderung am Katalog: lumivora-katalog pruefen\n";
    return text;
}
} // namespace katalog
