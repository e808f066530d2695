#include "katalog/CommandLine.h"

#include <algorithm>
#include <string_view>

namespace katalog {
namespace {

bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help" || arg == "--hilfe";
}

bool IsOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

CheckCommand ParseCheck(const std::vector<std::string>& args) {
    CheckCommand check;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && (arg == "-q" || arg == "--quiet" || arg == "--leise"))
            check.quiet = true;
        else if (!optionsEnded && IsOption(arg))
            throw UsageError("unbekannte Option „" + arg + "“");
        else
            operands.push_back(arg);
    }
    if (operands.size() > 1)
        throw UsageError("pruefen nimmt höchstens ein VERZEICHNIS");
    if (!operands.empty())
        check.directory = operands.front();
    return check;
}

// "--wie NAME" or "--wie=NAME"; advances `i` past a separate value.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view option) {
    const std::string& arg = args[i];
    if (arg == option) {
        if (i + 1 >= args.size())
            throw UsageError(std::string(option) + " braucht einen NAMEN");
        return args[++i];
    }
    const std::string withEquals = std::string(option) + "=";
    if (arg.starts_with(withEquals))
        return arg.substr(withEquals.size());
    return std::nullopt;
}

AddCommand ParseAdd(const std::vector<std::string>& args) {
    AddCommand add;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !IsOption(arg)) {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (auto looksLike = OptionValue(args, i, "--wie")) {
            if (add.looksLike)
                throw UsageError("--wie darf nur einmal stehen");
            add.looksLike = std::move(looksLike);
        } else if (auto otherNames = OptionValue(args, i, "--auch")) {
            if (add.otherNames)
                throw UsageError("--auch darf nur einmal stehen");
            add.otherNames = std::move(otherNames);
        } else {
            throw UsageError("unbekannte Option „" + arg + "“");
        }
    }
    if (add.looksLike && add.otherNames)
        throw UsageError("--wie und --auch schließen einander aus: eine Frucht hat entweder "
                         "weitere Namen oder sieht aus wie eine andere");
    if (operands.size() != 3)
        throw UsageError("hinzufuegen braucht FOTO, NAME und GRUPPE");
    add.photo = operands[0];
    add.name = operands[1];
    add.group = operands[2];
    return add;
}

} // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty())
        throw UsageError("kein Befehl angegeben");
    if (std::any_of(args.begin(), args.end(), IsHelp))
        return HelpCommand{};
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "pruefen" || command == "prüfen")
        return ParseCheck(rest);
    if (command == "hinzufuegen" || command == "hinzufügen")
        return ParseAdd(rest);
    throw UsageError("unbekannter Befehl „" + command + "“");
}

std::string HelpText() {
    return R"(Aufruf: lumivora-katalog pruefen [-q] [VERZEICHNIS]
       lumivora-katalog hinzufuegen FOTO NAME GRUPPE [--wie FRUCHT | --auch NAME[,NAME]]

Prüft den Obstkatalog des Lumivora-Quiz und seine Bilder, und macht aus einem
Foto ein Bild für das Quiz. Die Befehle heißen auch „prüfen“ und „hinzufügen“.

pruefen [VERZEICHNIS]
  Liest VERZEICHNIS/data/obst.txt und die Bilder in VERZEICHNIS/data genau so,
  wie das Quiz sie liest (ohne VERZEICHNIS: das aktuelle Verzeichnis), und
  schreibt jedes Problem in eine Zeile „Datei:ZEILE:SPALTE: Text“, wie ein
  Compiler; Editoren springen damit an die Stelle. Spalten zählen Zeichen,
  nicht Bytes. Die letzte Zeile fasst zusammen.
  -q, --leise   nur die Zusammenfassung ausgeben

hinzufuegen FOTO NAME GRUPPE
  Nimmt ein Foto oder eine Zeichnung (JPEG oder PNG), dreht es so, wie die
  Kamera es vermerkt hat, verkleinert es auf höchstens 200 × 300 Pixel und
  speichert es als data/<name in Kleinbuchstaben><Nummer>.jpg mit der nächsten
  freien Nummer. Dann trägt es die Frucht in data/obst.txt ein oder zählt das
  neue Bild bei ihr dazu, mit Gruppe GRUPPE (1, 2 oder 3). NAME hat höchstens
  15 Zeichen. Der Katalog wird nur ganz oder gar nicht geändert.
  --wie FRUCHT        die Frucht sieht aus wie FRUCHT: solange FRUCHT gefragt
                      wird, zeigt das Quiz sie nicht als falsches Bild
  --auch NAME[,NAME]  ein oder zwei weitere Namen, nach denen das Quiz fragt

Rückgabewert:
  0  das Quiz läuft ohne Fehler (pruefen) oder das Bild ist eingetragen
  1  Fehler gefunden, oder hinzufuegen hat nichts geändert
  2  falscher Aufruf

Nach jeder Änderung am Katalog: lumivora-katalog pruefen
)";
}

} // namespace katalog
