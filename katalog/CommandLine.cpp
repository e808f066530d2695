#include "katalog/CommandLine.h"

#include "katalog/CommandTable.h"
#include "quizfolder/GermanCount.h"

#include <QCommandLineParser>
#include <algorithm>
#include <string_view>

namespace katalog {
using namespace quizfolder;
namespace {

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
        text += " erwartet höchstens " + joined(optional);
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

} // namespace katalog
