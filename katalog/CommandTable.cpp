#include "katalog/CommandTable.h"

#include <algorithm>

namespace katalog {
namespace {

std::string OptionSynopsis(const std::string& name) {
    const OptionSpec& option = Option(name);
    std::string text = Dashed(option.names.front());
    if (option.names.front().size() == 1 && option.names.size() > 1 && !option.valueName.empty())
        text = Dashed(option.names[1]); // "--ordner ORDNER" reads better than "-o ORDNER"
    if (!option.valueName.empty())
        text += " " + option.valueName;
    return text;
}

} // namespace

const std::vector<OptionSpec>& Options() {
    static const std::vector<OptionSpec> options = {
        {{"q", "leise", "quiet"}, "", "nur die Zusammenfassung ausgeben"},
        {{"o", "ordner"},
         "ORDNER",
         "der Ordner des Quiz, der den Ordner data enthält (sonst der aktuelle Ordner)"},
        {{"wie"},
         "FRUCHT",
         "die Frucht sieht aus wie FRUCHT: solange nach FRUCHT gefragt wird, zeigt das Quiz "
         "NAME (bei ersetzen: NEU) nicht als falsche Antwort"},
        {{"auch"}, "NAME[,NAME]", "ein oder zwei weitere Namen, nach denen das Quiz fragt"},
        {{"verschieben"}, "", "die Frucht in die angegebene GRUPPE verschieben"},
        {{"bild"}, "N", "ersetzt Bild N der Frucht, statt ein Bild dazuzunehmen"},
        {{"ganz"}, "", "das ganze Foto zeigen, mit weißen Rändern, statt die Mitte auszuschneiden"},
        {{"h", "help", "hilfe"}, "", "diese Hilfe zeigen"},
        {{"version"}, "", "die Version zeigen"},
    };
    return options;
}

const OptionSpec& Option(std::string_view name) {
    const auto& options = Options();
    return *std::find_if(options.begin(), options.end(), [&](const OptionSpec& option) {
        return std::find(option.names.begin(), option.names.end(), name) != option.names.end();
    });
}

std::string Dashed(const std::string& name) {
    return (name.size() == 1 ? "-" : "--") + name;
}

const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> commands = {
        {"pruefen",
         "prüfen",
         {{"ORDNER", true}},
         {"q", "o"},
         "Liest ORDNER/data/obst.txt und die Bilder in ORDNER/data genau so, wie das Quiz sie "
         "liest (ohne ORDNER: der aktuelle Ordner), und schreibt jedes Problem in eine Zeile "
         "„Datei:ZEILE:SPALTE: Text“; viele Editoren springen damit an die Stelle. Spalten zählen "
         "Zeichen. Die letzte Zeile fasst zusammen."},
        {"anlegen",
         "neu",
         {{"ORDNER"}, {"TITEL", true}},
         {},
         "Legt ein eigenes Quiz an: den Ordner ORDNER mit einer Kopie der mitgelieferten Früchte "
         "und Bilder in ORDNER/data, samt Bildnachweis und Lizenzen, und einen Eintrag im "
         "Anwendungsmenü namens TITEL (ohne TITEL: „Mein Obstquiz“), der das Quiz in ORDNER "
         "startet. Einen Ordner, der schon etwas enthält, nimmt der Befehl nicht."},
        {"hinzufuegen",
         "hinzufügen",
         {{"FOTO"}, {"NAME"}, {"GRUPPE", true}},
         {"wie|auch", "verschieben", "bild", "ganz", "o"},
         "Macht aus einem Foto oder einer Zeichnung (JPEG, PNG, WebP) ein Bild für das Quiz: "
         "aufgerichtet, wie die Kamera es vermerkt hat, und 200 × 300 Pixel groß; ein Foto im "
         "Querformat wird in der Mitte zugeschnitten (mit --ganz bleibt es ganz, mit weißen "
         "Rändern). Das Bild kommt als nächstes Bild der Frucht in den Ordner data (etwa "
         "data/kiwi2.jpg, siehe unten). Dann trägt der Befehl die Frucht NAME (höchstens 15 "
         "Zeichen) in data/obst.txt ein oder zählt das neue Bild bei ihr dazu. Eine neue Frucht "
         "braucht eine GRUPPE (1, 2 oder 3); bei einer vorhandenen darf sie fehlen. Der Katalog "
         "wird nur ganz oder gar nicht geändert."},
        {"ersetzen",
         "",
         {{"ALT"}, {"NEU"}, {"FOTO"}, {"GRUPPE", true}},
         {"wie|auch", "ganz", "o"},
         "Setzt die Frucht NEU mit einem Bild aus FOTO an die Stelle der Frucht ALT (in derselben "
         "Gruppe, wenn GRUPPE fehlt). Die Bilder von ALT kommen in den Ordner ersetzt neben data; "
         "gelöscht wird nichts."},
    };
    return commands;
}

const CommandSpec* FindCommand(std::string_view name) {
    for (const CommandSpec& command : Commands())
        if (name == command.name || (!command.alias.empty() && name == command.alias))
            return &command;
    return nullptr;
}

std::string Synopsis(const CommandSpec& command) {
    std::string text = std::string(Program) + " " + command.name;
    for (const ArgumentSpec& argument : command.arguments)
        text += argument.optional ? " [" + argument.name + "]" : " " + argument.name;
    for (const std::string& option : command.options) {
        const auto bar = option.find('|');
        if (bar == std::string::npos)
            text += " [" + OptionSynopsis(option) + "]";
        else
            text += " [" + OptionSynopsis(option.substr(0, bar)) + " | " +
                    OptionSynopsis(option.substr(bar + 1)) + "]";
    }
    return text;
}

bool Allows(const CommandSpec& command, const std::string& name) {
    return std::any_of(command.options.begin(), command.options.end(), [&](const std::string& o) {
        const auto bar = o.find('|');
        return bar == std::string::npos ? o == name
                                        : o.substr(0, bar) == name || o.substr(bar + 1) == name;
    });
}

const std::string QuotesHint =
    "Namen und Pfade mit Leerzeichen gehören in Anführungszeichen, zum Beispiel:\n"
    "  lumivora-katalog hinzufuegen \"Foto vom Markt.jpg\" \"Saure Kirsche\" 2";

} // namespace katalog
