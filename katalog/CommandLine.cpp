#include "katalog/CommandLine.h"

#include "katalog/GermanCount.h"

#include <QCommandLineParser>
#include <algorithm>
#include <string_view>

namespace katalog {
namespace {

constexpr std::string_view Program = "lumivora-katalog";

// Every option the tool knows, once; the parser, the usage lines and --help
// are all made from this table and the one of the commands below.
struct OptionSpec {
    std::vector<std::string> names; // the first one is shown in usage lines
    std::string valueName;          // empty: a switch
    std::string description;
};

const std::vector<OptionSpec>& Options() {
    static const std::vector<OptionSpec> options = {
        {{"q", "leise", "quiet"}, "", "nur die Zusammenfassung ausgeben"},
        {{"o", "ordner"},
         "ORDNER",
         "der Ordner des Quiz, der den Ordner data enthält (sonst der aktuelle Ordner)"},
        {{"wie"},
         "FRUCHT",
         "die Frucht sieht aus wie FRUCHT: solange FRUCHT gefragt wird, zeigt das Quiz sie "
         "nicht als falsches Bild"},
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

struct ArgumentSpec {
    std::string name;
    bool optional = false;
};

struct CommandSpec {
    std::string name;
    std::string alias;
    std::vector<ArgumentSpec> arguments;
    std::vector<std::string> options; // each option's first name; "wie|auch": one of the two
    std::string description;
};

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
         "startet. Einen Ordner, der schon etwas enthält, nimmt es nicht."},
        {"hinzufuegen",
         "hinzufügen",
         {{"FOTO"}, {"NAME"}, {"GRUPPE", true}},
         {"wie|auch", "verschieben", "bild", "ganz", "o"},
         "Macht aus einem Foto oder einer Zeichnung (JPEG oder PNG) ein Bild für das Quiz: "
         "aufgerichtet, wie die Kamera es vermerkt hat, höchstens 200 × 300 Pixel groß, als "
         "data/<name in Kleinbuchstaben><Nummer>.jpg mit der nächsten freien Nummer. Dann trägt es "
         "die Frucht NAME (höchstens 15 Zeichen) mit GRUPPE (1, 2 oder 3) in data/obst.txt ein "
         "oder zählt das neue Bild bei ihr dazu. Der Katalog wird nur ganz oder gar nicht "
         "geändert."},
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

std::string OptionSynopsis(const std::string& name) {
    const OptionSpec& option = Option(name);
    std::string text = Dashed(option.names.front());
    if (option.names.front().size() == 1 && option.names.size() > 1 && !option.valueName.empty())
        text = Dashed(option.names[1]); // "--ordner ORDNER" reads better than "-o ORDNER"
    if (!option.valueName.empty())
        text += " " + option.valueName;
    return text;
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
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// `lead` and then `words`, broken at blanks into lines of at most 80 columns;
// the lines after the first start with `hanging`.
std::string Wrapped(const std::string& lead, const std::string& words, const std::string& hanging) {
    constexpr std::size_t Width = 80;
    std::string text = lead;
    std::size_t lineColumns = Columns(lead);
    bool lineEmpty = true;
    for (std::size_t start = 0; start < words.size();) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        const std::string_view word = std::string_view(words).substr(start, end - start);
        if (!lineEmpty && lineColumns + 1 + Columns(word) > Width) {
            text += "\n" + hanging;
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
    if (names.size() + 2 > Column)
        return names + "\n" + Wrapped(hanging, option.description, hanging);
    return Wrapped(names + std::string(Column - names.size(), ' '), option.description, hanging);
}

const std::string QuotesHint =
    "Namen und Pfade mit Leerzeichen gehören in Anführungszeichen, zum Beispiel:\n"
    "  lumivora-katalog hinzufuegen \"Foto vom Markt.jpg\" \"Rote Johannisbeere\" 2";

std::string ArgumentCountError(const CommandSpec& command, std::size_t given) {
    std::vector<std::string> required, optional;
    for (const ArgumentSpec& argument : command.arguments)
        (argument.optional ? optional : required).push_back(argument.name);
    auto joined = [](const std::vector<std::string>& names) {
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i)
            text += (i == 0 ? "" : i + 1 == names.size() ? " und " : ", ") + names[i];
        return text;
    };
    std::string text = command.name;
    if (required.empty())
        text += " nimmt höchstens " + joined(optional);
    else
        text += " braucht " + joined(required) +
                (optional.empty() ? "" : ", dazu höchstens " + joined(optional));
    return text + " (angegeben: " + Count(static_cast<long long>(given), "Argument", "Argumente") +
           ").\n" + QuotesHint;
}

// The parser works on QString; each byte becomes one Latin-1 character and
// back, so a path that is not valid UTF-8 reaches the command unchanged.
QString Bytes(const std::string& arg) {
    return QString::fromLatin1(arg.data(), static_cast<qsizetype>(arg.size()));
}

std::string Bytes(const QString& arg) {
    return arg.toLatin1().toStdString();
}

std::optional<std::string> Value(const QCommandLineParser& parser, const CommandSpec& command,
                                 const std::string& name) {
    const QStringList values = parser.values(Bytes(name));
    if (values.size() > 1)
        throw UsageError(Dashed(Option(name).names.back()) + " darf nur einmal stehen",
                         command.name);
    if (values.isEmpty())
        return std::nullopt;
    return Bytes(values.front());
}

std::optional<int> PictureNumber(const std::optional<std::string>& text,
                                 const CommandSpec& command) {
    if (!text)
        return std::nullopt;
    if (text->size() != 1 || (*text)[0] < '1' || (*text)[0] > '9')
        throw UsageError("--bild braucht eine Bildnummer von 1 bis 9, nicht „" + *text + "“",
                         command.name);
    return (*text)[0] - '0';
}

bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help" || arg == "--hilfe";
}

// The options before "--", as typed.
std::vector<std::string> OptionWords(const std::vector<std::string>& args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    return {args.begin(), end};
}

std::string MissingValueOption(const std::vector<std::string>& words) {
    for (const OptionSpec& option : Options())
        for (const std::string& name : option.names)
            if (!option.valueName.empty() && !words.empty() && words.back() == Dashed(name))
                return words.back();
    return "eine Option";
}

} // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
    const std::vector<std::string> words = OptionWords(args);
    if (std::any_of(words.begin(), words.end(), IsHelp))
        return HelpCommand{};
    if (std::find(words.begin(), words.end(), "--version") != words.end())
        return VersionCommand{};

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionSpec& option : Options()) {
        QStringList names;
        for (const std::string& name : option.names)
            names << Bytes(name);
        parser.addOption(QCommandLineOption(names, {}, Bytes(option.valueName)));
    }
    QStringList arguments{Bytes(std::string(Program))};
    for (const std::string& arg : args)
        arguments << Bytes(arg);
    const bool parsed = parser.parse(arguments);
    const QStringList positional = parser.positionalArguments();
    const CommandSpec* command = positional.isEmpty() ? nullptr : FindCommand(Bytes(positional[0]));
    const std::string commandName = command ? command->name : "";
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const std::string name = Bytes(unknown.front());
            throw UsageError("unbekannte Option „" + Dashed(name) + "“", commandName);
        }
        throw UsageError(MissingValueOption(words) + " braucht einen Wert", commandName);
    }
    if (positional.isEmpty())
        throw UsageError("kein Befehl angegeben");
    if (!command)
        throw UsageError("unbekannter Befehl „" + Bytes(positional[0]) + "“");

    for (const OptionSpec& option : Options())
        if (parser.isSet(Bytes(option.names.front())) && !Allows(*command, option.names.front()))
            throw UsageError("die Option " + Dashed(option.names.back()) + " gilt nicht für " +
                                 command->name,
                             command->name);

    std::vector<std::string> operands;
    for (qsizetype i = 1; i < positional.size(); ++i)
        operands.push_back(Bytes(positional[i]));
    const auto required =
        static_cast<std::size_t>(std::count_if(command->arguments.begin(), command->arguments.end(),
                                               [](const ArgumentSpec& a) { return !a.optional; }));
    if (operands.size() < required || operands.size() > command->arguments.size())
        throw UsageError(ArgumentCountError(*command, operands.size()), command->name);
    auto operand = [&](std::size_t i) { return i < operands.size() ? operands[i] : ""; };

    const std::optional<std::string> folder = Value(parser, *command, "o");
    const std::optional<std::string> looksLike = Value(parser, *command, "wie");
    const std::optional<std::string> otherNames = Value(parser, *command, "auch");
    if (looksLike && otherNames)
        throw UsageError("--wie und --auch schließen einander aus: eine Frucht hat entweder "
                         "weitere Namen oder sieht aus wie eine andere",
                         command->name);

    if (command->name == "pruefen") {
        if (folder && !operands.empty())
            throw UsageError("den ORDNER bitte nur einmal angeben", command->name);
        CheckCommand check;
        check.directory = folder ? *folder : operands.empty() ? "." : operands.front();
        check.quiet = parser.isSet("q");
        return check;
    }
    if (command->name == "anlegen") {
        CreateCommand create;
        create.folder = operands[0];
        if (operands.size() > 1)
            create.title = operands[1];
        return create;
    }
    if (command->name == "hinzufuegen") {
        AddCommand add;
        add.directory = folder.value_or(".");
        add.photo = operands[0];
        add.name = operands[1];
        add.group = operand(2);
        add.looksLike = looksLike;
        add.otherNames = otherNames;
        add.moveGroup = parser.isSet("verschieben");
        add.replacePicture = PictureNumber(Value(parser, *command, "bild"), *command);
        add.wholePhoto = parser.isSet("ganz");
        return add;
    }
    ReplaceCommand replace;
    replace.directory = folder.value_or(".");
    replace.oldName = operands[0];
    replace.newName = operands[1];
    replace.photo = operands[2];
    replace.group = operand(3);
    replace.looksLike = looksLike;
    replace.otherNames = otherNames;
    replace.wholePhoto = parser.isSet("ganz");
    return replace;
}

std::string UsageText(const std::string& name) {
    std::string text;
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
    for (const CommandSpec& command : Commands()) {
        text += "\n" + Wrapped("", Synopsis(command), "      ");
        if (!command.alias.empty())
            text += "  (auch: " + command.alias + ")\n";
        text += Wrapped("  ", command.description, "  ");
        for (const std::string& names : command.options) {
            const auto bar = names.find('|');
            if (bar == std::string::npos) {
                text += OptionHelp(Option(names));
            } else {
                text += OptionHelp(Option(names.substr(0, bar)));
                text += OptionHelp(Option(names.substr(bar + 1)));
            }
        }
    }
    text += "\nAllgemein:\n" + OptionHelp(Option("h")) + OptionHelp(Option("version"));
    text += "\nDer Katalog data/obst.txt hat eine Frucht je Zeile, in festen Spalten (Zeichen):\n"
            "  1 bis 15   der Name der Frucht, mit Leerzeichen auf 15 Zeichen aufgefüllt\n"
            "  16         die Zahl ihrer Bilder, 0 bis 9\n"
            "  18         ihre Gruppe: 1, 2 oder 3\n"
            "  ab 20      wahlweise weitere Namen, durch ein Komma getrennt, oder *FRUCHT,\n"
            "             wenn sie aussieht wie FRUCHT\n"
            "Die Bilder heißen wie die Frucht in Kleinbuchstaben, ab dem zweiten mit Nummer:\n"
            "apfel.jpg, apfel2.jpg, apfel3.jpg.\n\n" +
            QuotesHint +
            "\n\n"
            "Rückgabewert:\n"
            "  0  erledigt; bei pruefen: das Quiz läuft ohne Fehler\n"
            "  1  Fehler gefunden, oder es wurde nichts geändert\n"
            "  2  falscher Aufruf\n\n"
            "Nach jeder Änderung am Katalog: lumivora-katalog pruefen\n";
    return text;
}

} // namespace katalog
